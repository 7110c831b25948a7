#include "game/ads/Ads.h"

namespace game {

engine::Ref<Ads> Ads::ins;

void Ads::OnCreate() {
    if (!ins) ins = this;
}

// The mediation service is not wired in yet: requests are accepted and nothing is shown, as
// when no ad has loaded. A rewarded request still records what it would pay.
void Ads::ShowBanner() {}
void Ads::HideBanner() {}
void Ads::ShowRectBanner() {}
void Ads::HideRectBanner() {}
void Ads::ShowInterstitial() {}
void Ads::ShowRVideo(UserReward::RewardType type) { UserReward::rewardType = type; }

}  // namespace game
