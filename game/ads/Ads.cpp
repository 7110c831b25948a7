/*
 * Sets up the mediated ad formats, keeps full-screen ads loaded and shows them, turning to the
 * direct network when an interstitial or rewarded video cannot be shown. OnFirstFrame starts the
 * service, whose answer leads through OnSdkInitialized to SetUpFormats: banners, then the splash's
 * loading, then interstitials. Rewarded ads wait for their own InitializeRewardedAds call.
 * Handlers added through Listen stay on the service until OnDestroy, and the load, show and hide
 * calls go through Guarded, whose result tells whether the call went through.
 */
#include "game/ads/Ads.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/ads/AppOpenManager.h"
#include "game/ads/Guarded.h"
#include "game/analytics/AttributionCallScript.h"

namespace game {

engine::Ref<Ads> Ads::ins;

namespace {

using sdk::AdFormat;
using sdk::ImpressionData;
using sdk::MediationError;
using sdk::MediationSdk;

// A function-local static is built on first use, so SetSdk works however early it is called. It
// holds null until then.
std::shared_ptr<MediationSdk>& InstalledSdk() {
    static std::shared_ptr<MediationSdk> service;
    return service;
}

bool gLogAlways = false;

constexpr int kMaxBackOffExponent = 6;
constexpr double kSetUpPauseSeconds = 0.5;

std::string CodeName(const MediationError& error) {
    return MediationSdk::ErrorCodeName(error.code);
}

constexpr std::string_view kService = "Mediation service";

}  // namespace

void Ads::SetSdk(std::shared_ptr<sdk::MediationSdk> service) {
    InstalledSdk() = std::move(service);
}

sdk::MediationSdk* Ads::Sdk() {
    return InstalledSdk().get();
}

std::shared_ptr<sdk::MediationSdk> Ads::SharedSdk() {
    return InstalledSdk();
}

void Ads::SetLogAlways(bool always) {
    gLogAlways = always;
}

bool Ads::LogAlways() {
    return gLogAlways;
}

// Seconds to wait before load attempt number `attempt` is repeated: 2, 4, 8, 16, 32, then 64 from
// the sixth failure on, because the exponent stops at 6.
double Ads::RetryDelay(int attempt) {
    return std::pow(2.0, std::min(kMaxBackOffExponent, attempt));
}

// Adds a handler and files its removal in unlisten_. The handler reaches the manager through a
// Ref, so an event raised after the manager is gone does nothing.
template <class... Args, class Handler>
void Ads::Listen(sdk::Event<Args...>& event, Handler handler) {
    engine::Ref<Ads> self(this);
    auto token = event.Add([self, handler](Args... args) {
        if (Ads* ads = self.get()) handler(*ads, args...);
    });
    // The event is captured by reference, so the service that owns it must still exist when this
    // runs; OnDestroy keeps to that order.
    unlisten_.push_back([&event, token] { event.Remove(token); });
}

// --- Start-up -------------------------------------------------------------------------------

void Ads::OnCreate() {
    // The first manager takes the place here, ahead of OnFirstFrame, where each copy compares
    // itself with `ins`.
    if (!ins) ins = this;
}

void Ads::OnFirstFrame() {
    // A second copy (the survivors made twice) would register every handler again and report
    // each paid impression twice; only the registered manager talks to the service.
    if (ins.get() != this) return;
    engine::KeepAcrossLoads(&object());
    if (!gLogAlways) engine::Log::SetEnabled(false);
    // A shared copy keeps the service these handlers sit on alive until OnDestroy, even if SetSdk
    // installs another one meanwhile.
    sdk_ = InstalledSdk();
    // With no service nothing will ever finish setting up: the splash must not wait for it.
    if (!sdk_) {
        EnableLoading();
        return;
    }
    // Nor may a service that throws or never answers hold the splash for ever.
    if (loading) StartRoutine(LoadingDeadline());
    // Registered before Initialize, so an answer raised during that call is heard.
    Listen(sdk_->onInitialized, [](Ads& ads) { ads.OnSdkInitialized(); });
    const bool started = Guarded(kService, [&] {
        sdk_->SetSdkKey(MediationSdkKey);
        sdk_->Initialize();
    });
    // A service that was initialised before this manager existed will not say so again.
    if (started && sdk_->IsInitialized()) OnSdkInitialized();
}

void Ads::OnSdkInitialized() {
    // Both the event and the IsInitialized check in OnFirstFrame can lead here; only the first
    // arrival may go on, or the formats would be set up and their handlers added twice.
    if (setUpStarted_) return;
    setUpStarted_ = true;
    Listen(sdk_->events(AdFormat::AppOpen).onHidden,
           [](Ads& ads, const ImpressionData&) { ads.LoadAppOpen(); });
    if (AppOpenManager::Instance) AppOpenManager::Instance->ShowAdIfReady();
    StartRoutine(SetUpFormats());
}

// Spreads the work over two pauses of 0.5 s, so loading is enabled about 1 s after the service is
// ready, unless the deadline got there first. The order matters: the banner is created before
// ShowBanner asks for it.
engine::Routine Ads::SetUpFormats() {
    InitializeBannerAds();
    co_await engine::Wait(kSetUpPauseSeconds);
    InitializeMRecAds();
    co_await engine::Wait(kSetUpPauseSeconds);
    ShowBanner();
    // The splash screen's loading bar starts only now, so the first scene finds ads set up.
    EnableLoading();
    InitializeInterstitialAds();
}

engine::Routine Ads::LoadingDeadline() {
    // Counted in real time, unlike the pauses in SetUpFormats, so the splash is freed even if game
    // time stands still. It is not cancelled when set-up finishes first.
    co_await engine::WaitRealtime(kLoadingDeadlineSeconds);
    EnableLoading();
}

void Ads::EnableLoading() {
    // Set-up and the deadline can both get here, in either order, so `loading` is checked each
    // time.
    if (loading) loading->SetEnabled(true);
}

// --- Format set-up --------------------------------------------------------------------------

void Ads::InitializeBannerAds() {
    // The handlers go on before CreateBanner, so whatever it raises while it runs is heard. The
    // other formats keep the same order with their first load.
    MediationSdk::FormatEvents& on = sdk_->events(AdFormat::Banner);
    Listen(on.onLoaded, [](Ads&, const ImpressionData&) { engine::Log::Info("Banner ad loaded"); });
    Listen(on.onLoadFailed, [](Ads&, const std::string&, const MediationError& error) {
        engine::Log::Info("Banner ad failed to load with error code: " + CodeName(error));
    });
    Listen(on.onClicked,
           [](Ads&, const ImpressionData&) { engine::Log::Info("Banner ad clicked"); });
    Listen(on.onRevenuePaid, [](Ads&, const ImpressionData& info) {
        ReportImpression(AdType::Banner, info);
        engine::Log::Info("Banner ad revenue paid");
    });
    Guarded(kService, [&] {
        sdk_->CreateBanner(AdFormat::Banner, BannerAdUnitId, sdk::AdPosition::TopRight);
    });
}

void Ads::InitializeMRecAds() {
    MediationSdk::FormatEvents& on = sdk_->events(AdFormat::MRec);
    Listen(on.onLoaded, [](Ads&, const ImpressionData&) { engine::Log::Info("MRec ad loaded"); });
    Listen(on.onLoadFailed, [](Ads&, const std::string&, const MediationError& error) {
        engine::Log::Info("MRec ad failed to load with error code: " + CodeName(error));
    });
    Listen(on.onClicked, [](Ads&, const ImpressionData&) { engine::Log::Info("MRec ad clicked"); });
    Listen(on.onRevenuePaid, [](Ads&, const ImpressionData& info) {
        // Reported as AdType::Banner, like the plain banner, so attribution cannot tell the two
        // apart by type.
        ReportImpression(AdType::Banner, info);
        engine::Log::Info("MRec ad revenue paid");
    });
    Guarded(kService,
            [&] { sdk_->CreateBanner(AdFormat::MRec, MRecAdUnitId, sdk::AdPosition::BottomLeft); });
}

void Ads::InitializeInterstitialAds() {
    MediationSdk::FormatEvents& on = sdk_->events(AdFormat::Interstitial);
    Listen(on.onLoaded, [](Ads& ads, const ImpressionData&) {
        // A successful load ends the back-off: the next failure waits 2 s again, however many came
        // before.
        ads.interstitialRetryAttempt = 0;
        engine::Log::Info("Interstitial loaded");
    });
    Listen(on.onLoadFailed, [](Ads& ads, const std::string&, const MediationError& error) {
        ads.OnInterstitialLoadFailed(error);
    });
    Listen(on.onDisplayFailed, [](Ads& ads, const ImpressionData&, const MediationError& error) {
        // A failed display is followed by a new load at once, without back-off; only a failed load
        // counts as an attempt.
        ads.LoadInterstitial();
        engine::Log::Info("Interstitial failed to display with error code: " + CodeName(error));
    });
    Listen(on.onHidden, [](Ads& ads, const ImpressionData&) {
        ads.LoadInterstitial();
        engine::Log::Info("Interstitial dismissed");
    });
    Listen(on.onRevenuePaid, [](Ads&, const ImpressionData& info) {
        ReportImpression(AdType::Interstitial, info);
        engine::Log::Info("Interstitial revenue paid");
    });
    // From here the cycle runs by itself: hidden or failed to display leads to a load, and a
    // failed load to a delayed one.
    LoadInterstitial();
}

void Ads::InitializeRewardedAds() {
    // The menu calls this on every visit: the handlers go on once, a load goes out each time.
    if (!rewardedHandlersSet_ && (sdk_ || InstalledSdk())) {
        // OnFirstFrame normally fills sdk_; a call that comes before it takes the installed
        // service here. With no service the flag stays false, so a later visit can still add the
        // handlers.
        if (!sdk_) sdk_ = InstalledSdk();
        rewardedHandlersSet_ = true;
        MediationSdk::FormatEvents& on = sdk_->events(AdFormat::Rewarded);
        Listen(on.onLoaded, [](Ads& ads, const ImpressionData&) {
            ads.rewardedRetryAttempt = 0;
            engine::Log::Info("Rewarded ad loaded");
        });
        Listen(on.onLoadFailed, [](Ads& ads, const std::string&, const MediationError& error) {
            ads.OnRewardedLoadFailed(error);
        });
        Listen(on.onDisplayFailed, [](Ads& ads, const ImpressionData&,
                                      const MediationError& error) {
            ads.LoadRV();
            engine::Log::Info("Rewarded ad failed to display with error code: " + CodeName(error));
        });
        Listen(on.onDisplayed,
               [](Ads&, const ImpressionData&) { engine::Log::Info("Rewarded ad displayed"); });
        Listen(on.onClicked,
               [](Ads&, const ImpressionData&) { engine::Log::Info("Rewarded ad clicked"); });
        Listen(on.onHidden, [](Ads& ads, const ImpressionData&) {
            ads.LoadRV();
            engine::Log::Info("Rewarded ad dismissed");
        });
        // The reward was paid when the video started; watching it to the end adds nothing.
        Listen(on.onReceivedReward, [](Ads&, const ImpressionData&, const sdk::MediationReward&) {
            engine::Log::Info("Rewarded ad received reward");
        });
        Listen(on.onRevenuePaid, [](Ads&, const ImpressionData& info) {
            ReportImpression(AdType::Reward, info);
            engine::Log::Info("Rewarded ad revenue paid");
        });
    }
    LoadRV();
}

// --- Loads and back-off ---------------------------------------------------------------------

void Ads::LoadInterstitial() {
    // Asks for the service installed now, not sdk_, and does nothing without one. The outcome of
    // the load arrives later, through onLoaded or onLoadFailed.
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->Load(AdFormat::Interstitial, InterstitialAdUnitId); });
    }
}

void Ads::LoadRV() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->Load(AdFormat::Rewarded, RewardedAdUnitId); });
    }
}

void Ads::LoadAppOpen() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->Load(AdFormat::AppOpen, AppOpenAdUnitId); });
    }
}

void Ads::OnInterstitialLoadFailed(const MediationError& error) {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1.
    ++interstitialRetryAttempt;
    engine::Log::Info("Interstitial load retry in " +
                      std::to_string(static_cast<int>(RetryDelay(interstitialRetryAttempt))) +
                      " s");
    Invoke(&Ads::LoadInterstitial, RetryDelay(interstitialRetryAttempt));
    engine::Log::Info("Interstitial failed to load with error code: " + CodeName(error));
}

void Ads::OnRewardedLoadFailed(const MediationError& error) {
    // Rewarded ads keep their own count, so failing interstitials do not lengthen their wait.
    ++rewardedRetryAttempt;
    engine::Log::Info("Rewarded load retry in " +
                      std::to_string(static_cast<int>(RetryDelay(rewardedRetryAttempt))) + " s");
    Invoke(&Ads::LoadRV, RetryDelay(rewardedRetryAttempt));
    engine::Log::Info("Rewarded ad failed to load with error code: " + CodeName(error));
}

void Ads::ReportImpression(AdType type, const ImpressionData& info) {
    // The service reports what this one impression earned; attribution wants it per thousand.
    if (AttributionCallScript::instance) {
        // An impression that earned 0.002 is reported as 2.0.
        AttributionCallScript::instance->trackAdImpression(type, info.revenue * 1000.0);
    }
}

// --- Banners --------------------------------------------------------------------------------

void Ads::ShowBanner() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->ShowBanner(AdFormat::Banner, BannerAdUnitId); });
    }
}

void Ads::HideBanner() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->HideBanner(AdFormat::Banner, BannerAdUnitId); });
    }
    // The direct network's banner is hidden too, even when no mediation service is installed.
    if (AdsManager_Direct::ins) AdsManager_Direct::ins->HideBanner(sdk::AdSize::Banner);
}

void Ads::ShowRectBanner() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->ShowBanner(AdFormat::MRec, MRecAdUnitId); });
    }
}

void Ads::HideRectBanner() {
    if (MediationSdk* service = Sdk()) {
        Guarded(kService, [&] { service->HideBanner(AdFormat::MRec, MRecAdUnitId); });
    }
    if (AdsManager_Direct::ins) AdsManager_Direct::ins->HideBanner(sdk::AdSize::MediumRectangle);
}

// --- Full-screen ads ------------------------------------------------------------------------

void Ads::ShowInterstitial() {
    MediationSdk* service = Sdk();
    // Stays false when there is no service or the question itself fails; both cases then go the
    // way of an ad that is not ready.
    bool ready = false;
    if (service)
        Guarded(kService,
                [&] { ready = service->IsReady(AdFormat::Interstitial, InterstitialAdUnitId); });
    // Show is tried only when an ad is ready, and only a show that went through returns here.
    // Anything else falls to the load and the direct network below.
    if (ready &&
        Guarded(kService, [&] { service->Show(AdFormat::Interstitial, InterstitialAdUnitId); }))
        return;
    LoadInterstitial();
    if (AdsManager_Direct::ins) {
        engine::Log::Info("No mediated interstitial ready: the direct network tries");
        AdsManager_Direct::ins->ShowInterstitial();
    }
}

void Ads::ShowRVideo(UserReward::RewardType type) {
    MediationSdk* service = Sdk();
    if (!service) {
        // With no service the reward is paid at once, without a video. RewardUser takes no
        // argument, so the type has to be set before it is called.
        UserReward::rewardType = type;
        UserReward::RewardUser();
        return;
    }
    bool ready = false;
    Guarded(kService, [&] { ready = service->IsReady(AdFormat::Rewarded, RewardedAdUnitId); });
    if (ready) {
        UserReward::rewardType = type;
        // Paid as the video starts, whether or not it is watched to the end. A show the
        // service refused pays nothing and goes the way of a video that was not ready.
        if (Guarded(kService, [&] { service->Show(AdFormat::Rewarded, RewardedAdUnitId); })) {
            UserReward::RewardUser();
            return;
        }
    }
    // Requests a mediated video for a later try; this request goes to the direct network, which is
    // handed the reward type.
    LoadRV();
    if (AdsManager_Direct::ins) {
        engine::Log::Info("No mediated rewarded ad ready: the direct network tries");
        AdsManager_Direct::ins->ShowRVideo(type);
    }
}

// --- App-open on resume ---------------------------------------------------------------------

void Ads::OnAppPause(bool paused) {
    // Only a resume counts, and only one per guard period. The flag below is set whether or not an
    // ad was shown, so quick switches in and out of the app do not ask for one each time.
    if (paused || wasShowingAd) return;
    if (AppOpenManager::Instance) AppOpenManager::Instance->ShowAdIfReady();
    wasShowingAd = true;
    timerAppopen = 0.0f;
}

void Ads::OnFrame() {
    // Counts game time since the last accepted resume. Past kResumeGuardSeconds the flag is
    // cleared, and the next resume may ask for an ad again.
    timerAppopen += static_cast<float>(engine::Time::deltaTime());
    if (timerAppopen > kResumeGuardSeconds) wasShowingAd = false;
}

void Ads::OnDestroy() {
    // Handlers come off before sdk_ is let go: the removals refer to events inside the service,
    // and this may be its last owner.
    for (auto& unlisten : unlisten_) unlisten();
    unlisten_.clear();
    sdk_.reset();
}

}  // namespace game
