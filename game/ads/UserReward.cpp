#include "game/ads/UserReward.h"

namespace game {

engine::Ref<UserReward> UserReward::ins;
UserReward::RewardType UserReward::rewardType = UserReward::RewardType::freeCoins;

void UserReward::OnFirstFrame() {
    if (!ins) ins = this;
}

}  // namespace game
