#pragma once

#include "engine/core/Component.h"

namespace game {

/// What one collected coin is worth, in the balance and toward a bonus level's target.
inline constexpr int kCoinValue = 30;

/// The coin that flies from the middle of the screen into the coin counter, and credits the
/// coin when it arrives.
class CoinMover : public engine::Component {
public:
    float speed = 4.0f;
    float destroyTime = 0.8f;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
