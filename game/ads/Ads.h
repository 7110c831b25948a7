#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/UserReward.h"

namespace game {

/// The game's front door to advertising: every screen that shows a banner, an interstitial or
/// a rewarded video asks `Ads::ins`.
class Ads : public engine::Component {
public:
    static engine::Ref<Ads> ins;

    void OnCreate() override;

    void ShowBanner();
    void HideBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void ShowInterstitial();
    void ShowRVideo(UserReward::RewardType type);
};

}  // namespace game
