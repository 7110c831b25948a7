#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace game {

/// An unlock panel outside the dino park: on the completion screen it sells the next locked
/// dinosaur for its coin price; on the rate-us panel it gives a random locked one for free.
class UnlockPlayer : public engine::Component {
public:
    enum class UnlockType : std::int32_t { questComplete = 0, rateUs = 1 };

    UnlockType unlockType = UnlockType::questComplete;
    engine::Ref<engine::Image> playerImg;
    /// One per roster number; each sprite's own name is the dinosaur's name in the message.
    std::vector<std::shared_ptr<const engine::Sprite>> playerSprites;
    engine::Ref<engine::Text> playerPriceTxt;
    std::vector<int> playerPrice;
    int playerIndex = 0;

    /// The saved "Car" + `playerIndex` flag, shared with the dino park's entry.
    int unlocked() const;
    void Setunlocked(int value) const;

    void OnActivate() override;

    /// Finds the dinosaur to offer and stores it in `playerIndex`; -1 when none is left.
    int GetLockedPlayerIndex();
    bool CheckIfYouCanUnlock();
    void Unlock();
};

}  // namespace game
