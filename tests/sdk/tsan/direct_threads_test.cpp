// The direct network used from three threads at once, as the game will: the main thread runs
// frames, the network's own thread raises callbacks that call straight back into it, and a
// third thread asks for ads and looks at the record meanwhile. Built with ThreadSanitizer in
// trees without AddressSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "support/Stage.h"

namespace sdk {
namespace {

TEST(DirectThreads, CallbacksCallBackIntoTheNetworkWhileOtherThreadsUseIt) {
    stage::Stage stage;
    SimulationSettings settings;
    ASSERT_EQ(settings.Apply("seed=3,fill=0.7,latency=0.05,fullScreen=0.1,refresh=0.2"),
              std::nullopt);
    SimulatedDirectAdSdk sdk(settings);
    sdk.Attach(stage.engine());

    std::atomic<int> paidOnNetworkThread{0};
    int paidOnMain = 0;  // only the main thread touches it
    std::atomic<int> closed{0};
    std::atomic<bool> stopping{false};

    // Load, show from the completion callback, and load again when closed (or when another
    // ad held the screen): all on the network's thread, as a manager that does not post its
    // callbacks would.
    std::function<void()> loadNext = [&] {
        if (stopping) return;
        sdk.LoadInterstitial("inter", {}, [&](std::shared_ptr<InterstitialAd> ad, const auto&) {
            if (!ad) {
                loadNext();
                return;
            }
            ad->onPaid.Add([&](const AdValue&) {
                ++paidOnNetworkThread;
                sdk.RunOnMainThread([&] { ++paidOnMain; });
            });
            ad->onClosed.Add([&] {
                ++closed;
                loadNext();
            });
            ad->onFailedToShow.Add([&](const AdError&) { loadNext(); });
            if (ad->CanShowAd()) ad->Show();
        });
    };
    loadNext();

    std::shared_ptr<BannerView> banner =
        sdk.CreateBannerView("banner", AdSize::Banner, AdPosition::TopRight);
    banner->LoadAd({});

    std::thread other([&] {
        for (int i = 0; i < 300; ++i) {
            sdk.LoadRewarded("rv", {}, [](std::shared_ptr<RewardedAd> ad, const auto&) {
                if (ad) ad->Show([](const Reward&) {});
            });
            auto token = banner->onPaid.Add([](const AdValue&) {});
            if (i % 2)
                banner->Hide();
            else
                banner->Show();
            banner->onPaid.Remove(token);
            (void)sdk.history();
            (void)sdk.fullScreenAd();
            (void)banner->GetResponseInfo();
        }
    });
    for (int frame = 0; frame < 600; ++frame) stage.RunFrames(1);
    other.join();
    stopping = true;
    stage.RunFrames(60);  // the last answers, and what they posted
    EXPECT_GT(closed.load(), 10);
    EXPECT_EQ(paidOnMain, paidOnNetworkThread.load());
    AdHistory history = sdk.history();
    EXPECT_EQ(history[AdFormat::Interstitial].shown, paidOnNetworkThread.load());
    EXPECT_EQ(
        history[AdFormat::Interstitial].loadsRequested,
        history[AdFormat::Interstitial].loadsFilled + history[AdFormat::Interstitial].loadsFailed);
}

}  // namespace
}  // namespace sdk
