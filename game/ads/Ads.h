#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/UserReward.h"
#include "sdk/MediationSdk.h"

namespace game {

enum class AdType : std::int32_t;

/// The game's front door to advertising: every screen that shows a banner, an interstitial or
/// a rewarded video asks `Ads::ins`. It serves each request from the mediation service and
/// hands full-screen requests on to the direct network when mediation has nothing ready.
class Ads : public engine::Component {
public:
    std::string MediationSdkKey = "ENTER_MEDIATION_SDK_KEY_HERE";
    std::string InterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";
    std::string AppOpenAdUnitId;
    static engine::Ref<Ads> ins;
    float timerAppopen = 0.0f;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool wasShowingAd = false;
    /// The splash screen's loading component; switched on once the formats are set up, so the
    /// loading bar waits for them.
    engine::Ref<engine::Component> loading;

    /// A resume less than this long after the last one that tried an app-open ad tries none
    /// (the return from that ad is itself a resume).
    static constexpr float kResumeGuardSeconds = 5.0f;
    /// The splash's loading bar starts at the latest this many real seconds after this
    /// manager's first frame, whatever the service has answered by then.
    static constexpr float kLoadingDeadlineSeconds = 5.0f;

    /// The mediation service this game talks to; the app installs it at start, tests a
    /// simulation of their own. With none installed there is nothing to load or show, and a
    /// rewarded request pays at once, as a ready video would (builds and tests without ads).
    static void SetSdk(std::shared_ptr<sdk::MediationSdk> service);
    static sdk::MediationSdk* Sdk();
    /// The same service, shared: for a listener that must outlive a later `SetSdk`.
    static std::shared_ptr<sdk::MediationSdk> SharedSdk();

    /// QA runs (`--log-always`, the console) keep the engine's log on, which this manager
    /// otherwise switches off on its first frame for the rest of the run.
    static void SetLogAlways(bool always);
    static bool LogAlways();

    /// Seconds to wait before the next load after `attempt` failures in a row: 2^min(6, n).
    static double RetryDelay(int attempt);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void ShowInterstitial();
    void ShowRVideo(UserReward::RewardType type);
    void InitializeRewardedAds();
    /// Whether the rewarded format has been set up (the menu does it on its first frame).
    bool rewardedSetUp() const { return rewardedHandlersSet_; }
    void LoadInterstitial();
    void LoadRV();

private:
    void OnSdkInitialized();
    engine::Routine SetUpFormats();
    engine::Routine LoadingDeadline();
    void EnableLoading();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void LoadAppOpen();

    void OnInterstitialLoadFailed(const sdk::MediationError& error);
    void OnRewardedLoadFailed(const sdk::MediationError& error);
    static void ReportImpression(AdType type, const sdk::ImpressionData& info);

    /// Registers `handler` on `event` of the service in use, guarded so that it does nothing
    /// once this manager is gone, and remembers it so it can be taken off again.
    template <class... Args, class Handler>
    void Listen(sdk::Event<Args...>& event, Handler handler);

    std::shared_ptr<sdk::MediationSdk> sdk_;
    std::vector<std::function<void()>> unlisten_;
    bool rewardedHandlersSet_ = false;
    bool setUpStarted_ = false;
};

}  // namespace game
