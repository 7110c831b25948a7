#include "game/ads/Ads.h"

namespace game {

engine::Ref<Ads> Ads::ins;

void Ads::OnCreate() {
    if (!ins) ins = this;
}

// The mediation service is not wired in yet: banners and interstitials are accepted and nothing
// is shown, as when no ad has loaded.
void Ads::ShowBanner() {}
void Ads::HideBanner() {}
void Ads::ShowRectBanner() {}
void Ads::HideRectBanner() {}
void Ads::ShowInterstitial() {}

// A rewarded request takes the path of a ready video: the type is recorded and paid in the
// same call, when the video would start, not when it ends.
void Ads::ShowRVideo(UserReward::RewardType type) {
    UserReward::rewardType = type;
    UserReward::RewardUser();
}

}  // namespace game
