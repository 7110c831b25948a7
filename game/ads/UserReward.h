#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Pays a finished rewarded video to the component that asked for it.
class UserReward : public engine::Component {
public:
    enum class RewardType : std::int32_t {
        freeCoins = 0,
        playerPurchase = 1,
        doubleCoins = 2,
        addAttacks = 3,
        playerOffer = 4,
    };

    static engine::Ref<UserReward> ins;
    /// The pending reward: the last type asked for, never cleared.
    static RewardType rewardType;

    void OnFirstFrame() override;

    /// Pays the pending reward once, to the component that owns that kind of reward.
    static void RewardUser();
};

}  // namespace game
