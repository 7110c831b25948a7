#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/UserReward.h"
#include "sdk/DirectAdSdk.h"

namespace game {

/// The direct ad network, driven without mediation: the fallback of `Ads` for full-screen
/// formats, the owner of its own banners, and the app-open ad shown each time the app comes
/// back. Every callback of the network is brought to the main thread before it touches state:
/// the network raises them on a thread of its own.
class AdsManager_Direct : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static engine::Ref<AdsManager_Direct> ins;

    bool testAds = false;
    std::string appOpenID;
    std::string bannerID_simple;
    std::string bannerID_MedRec;
    std::string bannerID_Adoptive;
    std::string interstitialIDs;
    std::string rewardedID_Video;
    std::string rewardedID_Inter;
    bool printLogs = true;
    std::chrono::seconds APPOPEN_TIMEOUT = std::chrono::hours(4);
    Clock::time_point appOpenExpireTime{};
    std::shared_ptr<sdk::AppOpenAd> appOpenAd;
    std::shared_ptr<sdk::BannerView> bannerView_Simple;
    std::shared_ptr<sdk::BannerView> bannerView_MidRec;
    std::shared_ptr<sdk::BannerView> bannerView_adoptive;
    std::shared_ptr<sdk::InterstitialAd> interstitialAds;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    std::shared_ptr<sdk::RewardedInterstitialAd> rewardedInterAd;
    bool wasShowingAd = false;
    bool isAdTimeComplete = false;
    float timer = 0.0f;
    engine::RoutineHandle adLoad_Cor;
    engine::RoutineHandle appOpenDelay_Cor;

    /// The network this game talks to; the app installs it at start (tests install a fake).
    /// With none installed every request is dropped.
    static void SetSdk(std::shared_ptr<sdk::DirectAdSdk> service);
    static sdk::DirectAdSdk* Sdk();

    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

    void ShowInterstitial();
    void ShowRVideo(UserReward::RewardType type);
    void ShowAppOpenAd();
    void ShowBanner(sdk::AdSize size);
    void HideBanner(sdk::AdSize size);
    void DestroyBanner(sdk::AdSize size);
    void LoadMRecBanner();
    void LoadDirect_AdoptiveBanner();
    void ShowAdoptiveBanner();
    void HideAdoptiveBanner();
    void ShowRInter(UserReward::RewardType type);
    void LoadRI();
    void ShowAppOpenAd_withDelay(float delay);
    void SubscribeState();
    void OpenAdInspector();
    void PrintStatus(std::string_view text);

    void CheckIF_TestAds();
    void LoadInterstitialAds();
    void LoadRV();
    void LoadAppOpen();
    void LoadSimpleBanner();

private:
    engine::Routine LoadOnStart();
    engine::Routine WaitForLoad();
    engine::Routine AppOpenAfter(float delay);
    /// Kept empty: the rewarded notice it once hid is gone, but the delayed call stays.
    void HideRewardAdNot();
    void OnInitialized();
    void PostLoadInterstitial();
    /// The load behind `LoadAppOpen`, letting the network's exceptions through to the caller.
    void LoadAppOpenOrThrow();
    void OnAppStateChanged(sdk::DirectAdSdk::AppState state);

    void ListenInterstitial(sdk::InterstitialAd& ad);
    void ListenRewarded(sdk::RewardedAd& ad);
    void ListenRewardedInter(sdk::RewardedInterstitialAd& ad);
    void ListenAppOpen(sdk::AppOpenAd& ad);
    void ListenMRec(sdk::BannerView& view);
    void ListenAdoptive(sdk::BannerView& view);

    sdk::Event<sdk::DirectAdSdk::AppState>::Token stateToken_ = 0;
    sdk::DirectAdSdk* subscribedTo_ = nullptr;
};

}  // namespace game
