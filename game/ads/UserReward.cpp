#include "game/ads/UserReward.h"

#include "game/hud/InGamePlayerOffers.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UIManager.h"
#include "game/menu/PlayerSelection.h"
#include "game/quest/GameManager.h"

namespace game {

engine::Ref<UserReward> UserReward::ins;
UserReward::RewardType UserReward::rewardType = UserReward::RewardType::freeCoins;

namespace {

constexpr int kFreeCoins = 200;

}  // namespace

void UserReward::OnFirstFrame() {
    if (!ins) ins = this;
}

// Each reward belongs to a screen of one scene; with that scene not loaded the reward is lost,
// and nothing tells the player.
void UserReward::RewardUser() {
    switch (rewardType) {
        case RewardType::freeCoins:
            // Only opens the pop-up: the coins are credited when the player confirms it.
            if (RewardPanel::ins) RewardPanel::ins->ShowConfirmReward(kFreeCoins);
            break;
        case RewardType::playerPurchase:
            if (PlayerSelection::ins) PlayerSelection::ins->OnVideo_Watched();
            break;
        case RewardType::doubleCoins:
            if (GameManager::ins) GameManager::ins->OnDoubleRewardClaimed();
            break;
        case RewardType::addAttacks:
            if (UIManager::ins) UIManager::ins->OnFreezAttacksAdded();
            break;
        case RewardType::playerOffer:
            if (InGamePlayerOffers::ins) InGamePlayerOffers::ins->UnlockOnRV();
            break;
    }
}

}  // namespace game
