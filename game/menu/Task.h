#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
struct Sprite;
class Text;
}  // namespace engine

namespace game {

/// One daily task definition: what to do, how often, and the coins it pays.
struct Tasks {
    /// Each type reads its progress from a saved counter that play raises.
    enum class Type : std::int32_t {
        killAny = 0,
        killByName = 1,
        winStreak = 2,
        earnCoins = 3,
        softPurchase_any = 4,
        softPurchase_upgrade = 5,
    };

    Type type = Type::killAny;
    /// The enemy kind's internal name, for `killByName`: its object name and its counter's key.
    std::string targetName;
    int targetCount = 0;
    int rewardAmount = 0;
};

/// The menu's daily task panel: always exactly one current task, drawn from `tasks`, with a
/// single action button that claims it once its counter reaches the target, or otherwise
/// takes the player to where it can be done.
class Task : public engine::Component {
public:
    engine::Ref<engine::Text> taskTxt;
    engine::Ref<engine::Text> rewardTxt;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Object> highlighter;
    /// Found on creation: the first button among the panel's children.
    engine::Ref<engine::Button> actionButton;
    /// Found on creation: the first text among the button's children.
    engine::Ref<engine::Text> buttonTxt;
    std::shared_ptr<const engine::Sprite> claimSprite, notAvailableSprite;
    /// At least one.
    std::vector<Tasks> tasks;
    int targetCompleted = 0;
    bool isCompleted = false;

    /// The saved index of the current definition in `tasks`.
    static int currentTask();
    static void SetcurrentTask(int value);

    void OnCreate() override;
    /// Reads the counter again each time the panel shows: a purchase in the park may have
    /// finished the task since it was last read.
    void OnActivate() override;

    void SetTask();
    void CheckIfCompleted();
    int GetTargetProgress();
    void ResetTargets();
    void ClaimReward();
    void GO_NotCompleted();

    /// Whether the current task's counter has reached its target now. It reads only the
    /// definitions and the saved game, so it answers before the panel is first opened.
    bool IsClaimable();

private:
    /// The current definition; null only when there are none.
    const Tasks* Current() const;
};

}  // namespace game
