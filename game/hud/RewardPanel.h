#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
struct Sprite;
class Text;
}  // namespace engine

namespace game {

/// The reward pop-up: shows an amount (or a message) and credits the amount on confirmation.
class RewardPanel : public engine::Component {
public:
    static engine::Ref<RewardPanel> ins;
    engine::Ref<engine::Object> rewardPanel;
    engine::Ref<engine::Text> rewardTxt;
    engine::Ref<engine::Image> rewardIcon;
    std::shared_ptr<const engine::Sprite> defaultSprite;
    int rewardAmount = 0;

    void OnCreate() override;

    void ShowConfirmReward(int rewardAmount,
                           std::shared_ptr<const engine::Sprite> rewardSprite = nullptr);
    void ShowConfirmReward(std::string_view message,
                           std::shared_ptr<const engine::Sprite> rewardSprite = nullptr);
    void ConfirmReward();
};

}  // namespace game
