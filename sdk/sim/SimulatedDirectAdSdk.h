#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/DirectAdSdk.h"
#include "sdk/sim/AdHistory.h"
#include "sdk/sim/CallbackThread.h"
#include "sdk/sim/OnScreen.h"
#include "sdk/sim/SimulatedService.h"
#include "sdk/sim/SimulationSettings.h"

namespace sdk {

namespace sim {
class DirectNetwork;
}

/// The direct ad network as it behaves on a phone, without a network. Loads answer after the
/// format's latency with an ad object or a load error; an ad object shows once, pausing the
/// app while it is up, and pays in millionths when it opens; a visible banner view pays once
/// for each ad it loads.
///
/// Every callback and event is raised on a thread of the simulation's own, never the main
/// thread, as the real network may. They are handed to that thread at each tick and the tick
/// waits for them, so what they post to the main thread arrives at the next frame, every run.
/// Operations may be called from any thread; what they start is answered at the next tick.
class SimulatedDirectAdSdk final : public DirectAdSdk, public SimulatedService {
public:
    /// The ad source named in every response.
    static constexpr std::string_view kAdSourceName = "SimulatedDirect";
    static constexpr std::string_view kErrorDomain = "sim.direct";
    /// Codes of the errors the simulation raises itself; a load that does not fill carries the
    /// format's configured error code.
    enum ErrorCode : int {
        kAdDestroyed = 100,
        kAdAlreadyUsed = 101,
        kAnotherAdShowing = 102,
        kNotInitialized = 200,
        kInspectorAlreadyOpen = 201,
    };

    explicit SimulatedDirectAdSdk(SimulationSettings settings = {});
    ~SimulatedDirectAdSdk() override;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetIosAppPauseOnBackground(bool pause) override;
    void RunOnMainThread(std::function<void()> action) override;

    void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewarded(std::string_view adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> onLoaded) override;
    void LoadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> onLoaded) override;
    void LoadAppOpen(std::string_view adUnitId, const AdRequest& request,
                     LoadCallback<AppOpenAd> onLoaded) override;

    std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size,
                                                 AdPosition position) override;
    /// The simulation's rule: 15 % of the width in portrait, of the screen's height in
    /// landscape, kept between 50 and 90.
    AdSize CurrentOrientationAnchoredAdaptiveSize(int width) const override;

    /// The inspector stays open for the full-screen time, then closes.
    void OpenAdInspector(InspectorCallback onClosed) override;

    void Tick(double realSeconds) override;

    // --- The simulation's own controls ----------------------------------------------------
    SimulationSettings settings() const;
    /// Applies to loads asked for from now on; a new seed starts the draws again.
    void SetSettings(SimulationSettings settings);
    AdHistory history() const;
    bool IsInitialized() const;
    bool iosAppPauseOnBackground() const;
    bool inspectorOpen() const;
    double now() const;
    std::thread::id callbackThreadId() const { return callbacks_.id(); }

    std::optional<FullScreenAdState> fullScreenAd() const;
    /// The player closes the ad on screen before its time: a rewarded one pays nothing. False
    /// when no ad has opened.
    bool CloseFullScreenAd();
    /// The player taps the full-screen ad of `format` on screen, or a visible banner of it.
    bool Click(AdFormat format);
    /// Banner views that are up with an ad in them, in the order they were created.
    std::vector<BannerState> visibleBanners() const;

private:
    std::shared_ptr<sim::DirectNetwork> network_;
    // Declared last, so it is joined before anything its callbacks might reach goes.
    sim::CallbackThread callbacks_;
};

}  // namespace sdk
