// The simulated mediation service: seeded fill, latency on the frame's own clock, one show per
// loaded ad, the app paused around full-screen ads, revenue, and operations set to throw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "sdk/sim/SimulatedMediationSdk.h"
#include "support/Stage.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;

// Text that is refused fails the calling test rather than letting it run on half-set values
// unnoticed.
SimulationSettings Settings(std::string_view text) {
    SimulationSettings settings;
    auto error = settings.Apply(text);
    EXPECT_EQ(error, std::nullopt) << text;
    return settings;
}

// A headless engine whose frames drive the simulation.
class Mediation : public ::testing::Test {
public:
    // Replaces any earlier service but leaves `heard` alone, so tests that loop clear it
    // themselves.
    void Start(std::string_view settings) {
        sdk = std::make_unique<SimulatedMediationSdk>(Settings(settings));
        sdk->Attach(stage.engine());
    }
    // What the events of `format` said, one line each.
    std::vector<std::string>& Listen(AdFormat format) {
        // The lines name neither the format nor the unit, so a test can tell its events apart only
        // by listening to one format. Calling this twice on one service would write every line
        // twice.
        MediationSdk::FormatEvents& on = sdk->events(format);
        on.onLoaded.Add([this](const ImpressionData&) { heard.push_back("loaded"); });
        on.onLoadFailed.Add([this](const std::string&, const MediationError& e) {
            heard.push_back("load failed " + MediationSdk::ErrorCodeName(e.code));
        });
        on.onDisplayed.Add([this](const ImpressionData&) { heard.push_back("displayed"); });
        on.onDisplayFailed.Add([this](const ImpressionData&, const MediationError& e) {
            heard.push_back("display failed " + MediationSdk::ErrorCodeName(e.code));
        });
        on.onRevenuePaid.Add([this](const ImpressionData& d) {
            // to_string writes six decimals, so a revenue of 0.001 reads "0.001000".
            heard.push_back("paid " + std::to_string(d.revenue));
        });
        on.onReceivedReward.Add(
            [this](const ImpressionData&, const MediationReward&) { heard.push_back("reward"); });
        on.onHidden.Add([this](const ImpressionData&) { heard.push_back("hidden"); });
        return heard;
    }
    void LoadAndWait(AdFormat format, const std::string& unit) {
        sdk->Load(format, unit);
        // One frame more than the latency, so that the answer has arrived even when the latency is
        // 0. A failed ASSERT leaves only this helper; the calling test goes on.
        stage.RunSeconds(sdk->settings()[format].latency + stage::kFrame);
        ASSERT_TRUE(sdk->IsReady(format, unit));
    }

    stage::Stage stage;
    // Declared after `stage` and so destroyed before it, while the engine it is attached to still
    // exists.
    std::unique_ptr<SimulatedMediationSdk> sdk;
    std::vector<std::string> heard;
};

// Loads one interstitial per unit and notes which filled.
std::vector<bool> Fills(SimulatedMediationSdk& sdk, int count, bool bannersBetween) {
    // Works without a stage: with a latency of 0, a Tick of no length is enough to deliver the
    // answer. Each round uses a new unit, because a unit with an ad waiting would start no load.
    std::vector<bool> filled;
    for (int i = 0; i < count; ++i) {
        std::string unit = "inter-" + std::to_string(i);
        // The banner is created before the interstitial loads, so a shared random stream would
        // shift every later interstitial draw.
        if (bannersBetween) sdk.CreateBanner(AdFormat::Banner, unit, AdPosition::TopRight);
        sdk.Load(AdFormat::Interstitial, unit);
        sdk.Tick(0.0);
        filled.push_back(sdk.IsReady(AdFormat::Interstitial, unit));
    }
    return filled;
}

TEST(MediationFill, FollowsTheSeedAndIsHeldApartPerFormat) {
    SimulatedMediationSdk a(Settings("seed=7,fill=0.5,latency=0"));
    SimulatedMediationSdk b(Settings("seed=7,fill=0.5,latency=0"));
    SimulatedMediationSdk other(Settings("seed=8,fill=0.5,latency=0"));
    std::vector<bool> first = Fills(a, 200, false);
    // Banner loads in between draw from their own stream, so interstitials fill the same.
    EXPECT_EQ(Fills(b, 200, true), first);
    EXPECT_NE(Fills(other, 200, false), first);
    auto count = std::count(first.begin(), first.end(), true);
    // 200 draws at 0.5 give about 100 fills with a deviation of about 7, so the bounds lie some
    // four deviations out. The seed is fixed, so the result is the same on every run.
    EXPECT_GT(count, 70);
    EXPECT_LT(count, 130);
}

TEST_F(Mediation, LoadsAnswerAfterExactlyTheLatencyOfTheFramesClock) {
    struct Case {
        const char* settings;
        double frame;
        int framesToAnswer;  // the frame at which the answer is heard
        const char* answer;
    };
    // The frame to answer is the latency divided by the frame length: 0.5 / 0.1 = 5, 1.5 × 60 =
    // 90, 0.2 / 0.05 = 4. A latency of 0 still waits for the first frame and does not answer
    // inside Load. In the last case the error is given for interstitials alone.
    const Case cases[] = {
        {"fill=1,latency=0", 1.0 / 60.0, 1, "loaded"},
        {"fill=1,latency=0.5", 0.1, 5, "loaded"},
        {"fill=1,latency=1.5", 1.0 / 60.0, 90, "loaded"},
        {"fill=0,latency=1.5,error=204", 1.0 / 60.0, 90, "load failed NoFill"},
        {"fill=0,latency=0.2,interstitial.error=3", 0.05, 4, "load failed NetworkTimeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        heard.clear();
        Start(c.settings);
        Listen(AdFormat::Interstitial);
        // Game time stands still; the answer comes all the same.
        engine::Time::SetTimeScale(0.0);
        sdk->Load(AdFormat::Interstitial, "inter");
        // All frames but the last must be silent, which pins the answer to one exact frame.
        stage.RunFrames(c.framesToAnswer - 1, c.frame);
        EXPECT_TRUE(heard.empty());
        stage.RunFrames(1, c.frame);
        EXPECT_THAT(heard, ElementsAre(c.answer));
        // The time scale belongs to the engine and not to the service, so it would otherwise stay
        // at 0 for the next case.
        engine::Time::SetTimeScale(1.0);
        sdk.reset();
    }
}

TEST_F(Mediation, FillZeroNeverFillsAndFillOneAlwaysDoes) {
    for (const char* settings : {"fill=0,latency=0", "fill=1,latency=0"}) {
        SCOPED_TRACE(settings);
        Start(settings);
        for (int i = 0; i < 50; ++i) {
            sdk->Load(AdFormat::Rewarded, "rv-" + std::to_string(i));
            // Creating a banner starts a load by itself: 50 requests are counted for MRec below
            // although Load is called for Rewarded only.
            sdk->CreateBanner(AdFormat::MRec, "mrec-" + std::to_string(i), AdPosition::BottomLeft);
        }
        stage.RunFrames(1);
        const bool fills = sdk->settings()[AdFormat::Rewarded].fill == 1.0;
        for (AdFormat format : {AdFormat::Rewarded, AdFormat::MRec}) {
            EXPECT_EQ(sdk->history()[format].loadsRequested, 50);
            EXPECT_EQ(sdk->history()[format].loadsFilled, fills ? 50 : 0);
            EXPECT_EQ(sdk->history()[format].loadsFailed, fills ? 0 : 50);
        }
        sdk.reset();
    }
}

TEST_F(Mediation, ALoadedAdShowsOnce) {
    Start("fill=1,latency=0,fullScreen=1");
    Listen(AdFormat::Interstitial);
    LoadAndWait(AdFormat::Interstitial, "inter");
    sdk->Load(AdFormat::Interstitial, "inter");  // one is waiting: starts nothing
    sdk->Show(AdFormat::Interstitial, "inter");
    // The ad is used up by Show itself, before any frame runs, so the second Show finds none and
    // is heard as "display failed AdNotReady".
    EXPECT_FALSE(sdk->IsReady(AdFormat::Interstitial, "inter"));
    sdk->Show(AdFormat::Interstitial, "inter");
    stage.RunFrames(1);
    // Another unit's ad cannot open over the first.
    LoadAndWait(AdFormat::Rewarded, "rv");
    // Only interstitials are listened to, so this failure appears in the history alone. The
    // refused ad is not used up and is still ready at the end.
    sdk->Show(AdFormat::Rewarded, "rv");
    stage.RunSeconds(1.0);
    EXPECT_THAT(heard, ElementsAre("loaded", "displayed", "paid 0.001000",
                                   "display failed AdNotReady", "hidden"));
    EXPECT_EQ(sdk->history()[AdFormat::Interstitial].loadsRequested, 1);
    EXPECT_EQ(sdk->history()[AdFormat::Interstitial].shown, 1);
    EXPECT_EQ(sdk->history()[AdFormat::Rewarded].showsFailed, 1);
    EXPECT_TRUE(sdk->IsReady(AdFormat::Rewarded, "rv"));
}

TEST_F(Mediation, AFullScreenAdPausesTheAppUntilItCloses) {
    for (double seconds : {0.0, 2.0}) {
        SCOPED_TRACE(seconds);
        Start("fill=1,latency=0,fullScreen=" + std::to_string(seconds));
        // Drops the calls recorded in the round before, so that each round sees one pause and one
        // resume.
        stage.TakeCalls();
        stage::Spawn("App");
        Listen(AdFormat::Rewarded);
        LoadAndWait(AdFormat::Rewarded, "rv");
        heard.clear();
        sdk->Show(AdFormat::Rewarded, "rv");
        ASSERT_TRUE(sdk->fullScreenAd().has_value());
        EXPECT_DOUBLE_EQ(sdk->fullScreenAd()->remainingSeconds, seconds);
        // The pause arrives with the next frame, not inside Show, and it comes even for an ad of 0
        // seconds.
        stage.RunFrames(1);
        EXPECT_TRUE(engine::Application::isPaused());
        if (seconds > 0.0) {
            stage.RunSeconds(seconds / 2);
            // Exactly half is left although a frame ran before: the frame that brings the pause
            // does not count towards the ad's time.
            EXPECT_NEAR(sdk->fullScreenAd()->remainingSeconds, seconds / 2, 1e-6);
            EXPECT_TRUE(engine::Application::isPaused());
            stage.RunSeconds(seconds / 2);
        }
        stage.RunFrames(2);
        EXPECT_FALSE(engine::Application::isPaused());
        EXPECT_FALSE(sdk->fullScreenAd().has_value());
        EXPECT_THAT(stage.CallsOf({"OnAppPause(true)", "OnAppPause(false)"}),
                    ElementsAre("App.OnAppPause(true)", "App.OnAppPause(false)"));
        // Revenue is paid as the ad opens and the reward comes before "hidden", so a listener to
        // onHidden already knows whether a reward was earned.
        EXPECT_THAT(heard, ElementsAre("displayed", "paid 0.001000", "reward", "hidden"));
        sdk.reset();
        engine::Destroy(stage.Find("App"));
        stage.RunFrames(1);
    }
}

TEST_F(Mediation, ARewardedAdClosedEarlyPaysNoReward) {
    Start("fill=1,latency=0,fullScreen=30");
    Listen(AdFormat::Rewarded);
    LoadAndWait(AdFormat::Rewarded, "rv");
    heard.clear();
    // With nothing on screen there is nothing to close, and the answer is false.
    EXPECT_FALSE(sdk->CloseFullScreenAd());
    sdk->Show(AdFormat::Rewarded, "rv");
    stage.RunSeconds(5);
    EXPECT_TRUE(sdk->Click(AdFormat::Rewarded));
    EXPECT_TRUE(sdk->CloseFullScreenAd());
    // Runs past the ad's full 30 s, so a reward still pending after the early close would be heard
    // here.
    stage.RunSeconds(30);
    EXPECT_THAT(heard, ElementsAre("displayed", "paid 0.001000", "hidden"));
    EXPECT_EQ(sdk->history()[AdFormat::Rewarded].rewards, 0);
    EXPECT_EQ(sdk->history()[AdFormat::Rewarded].clicks, 1);
    stage.RunFrames(1);
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(Mediation, RevenueEventsCarryTheImpressionData) {
    // The general revenue of 0.001 applies to banners, while interstitials have their own 0.0125.
    Start("fill=1,latency=0.5,revenue=0.001,interstitial.revenue=0.0125,refresh=10");
    std::vector<ImpressionData> paid;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Banner}) {
        sdk->events(format).onRevenuePaid.Add(
            [&](const ImpressionData& data) { paid.push_back(data); });
    }
    LoadAndWait(AdFormat::Interstitial, "inter-unit");
    sdk->Show(AdFormat::Interstitial, "inter-unit", "pause-menu", {});
    sdk->CreateBanner(AdFormat::Banner, "banner-unit", AdPosition::TopRight);
    stage.RunSeconds(5);  // loaded, hidden: pays nothing yet
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].networkName, SimulatedMediationSdk::kNetworkName);
    EXPECT_EQ(paid[0].adUnitId, "inter-unit");
    EXPECT_EQ(paid[0].format, "INTERSTITIAL");
    EXPECT_EQ(paid[0].placement, "pause-menu");
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.0125);

    sdk->ShowBanner(AdFormat::Banner, "banner-unit");
    // Showing a banner that is already up adds neither a second payment nor a second visible
    // banner.
    sdk->ShowBanner(AdFormat::Banner, "banner-unit");
    stage.RunSeconds(1);
    ASSERT_EQ(paid.size(), 2u);
    ASSERT_EQ(sdk->visibleBanners().size(), 1u);
    EXPECT_EQ(sdk->visibleBanners()[0].position, AdPosition::TopRight);
    EXPECT_EQ(paid[1].format, "BANNER");
    EXPECT_DOUBLE_EQ(paid[1].revenue, 0.001);
    // Each refresh brings a new ad, which pays once more while the banner is up.
    stage.RunSeconds(10);
    EXPECT_EQ(paid.size(), 3u);
    sdk->HideBanner(AdFormat::Banner, "banner-unit");
    // Three refresh periods pass while the banner is hidden, and none of them pays.
    stage.RunSeconds(30);
    EXPECT_EQ(paid.size(), 3u);
    EXPECT_TRUE(sdk->visibleBanners().empty());
    // Two paid banner ads at 0.001 each; the interstitial's 0.0125 is counted under its own
    // format.
    EXPECT_DOUBLE_EQ(sdk->history().Revenue(AdFormat::Banner), 0.002);
}

TEST_F(Mediation, InitialisationIsAnsweredAtTheNextFrame) {
    Start("");
    int initialised = 0;
    sdk->onInitialized.Add([&] { ++initialised; });
    sdk->SetSdkKey("key-123");
    sdk->Initialize();
    // A second call before the answer is harmless: onInitialized is raised once for both.
    sdk->Initialize();
    EXPECT_FALSE(sdk->IsInitialized());
    stage.RunFrames(2);
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(sdk->sdkKey(), "key-123");
}

TEST_F(Mediation, OperationsSetToThrowThrowAndChangeNothing) {
    struct Case {
        const char* operation;
        std::function<void(SimulatedMediationSdk&)> call;
    };
    // The name is at once the word given to throw= and the label in failures, so it must match the
    // call beside it.
    const Case cases[] = {
        {"initialize", [](SimulatedMediationSdk& s) { s.Initialize(); }},
        {"setKey", [](SimulatedMediationSdk& s) { s.SetSdkKey("k"); }},
        {"create.banner",
         [](SimulatedMediationSdk& s) {
             s.CreateBanner(AdFormat::Banner, "b", AdPosition::TopRight);
         }},
        {"show.mrec", [](SimulatedMediationSdk& s) { s.ShowBanner(AdFormat::MRec, "m"); }},
        {"hide.banner", [](SimulatedMediationSdk& s) { s.HideBanner(AdFormat::Banner, "b"); }},
        {"load.interstitial",
         [](SimulatedMediationSdk& s) { s.Load(AdFormat::Interstitial, "i"); }},
        {"isReady.rewarded", [](SimulatedMediationSdk& s) { s.IsReady(AdFormat::Rewarded, "r"); }},
        {"show.appOpen", [](SimulatedMediationSdk& s) { s.Show(AdFormat::AppOpen, "a"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Start(std::string("latency=0,throw=") + c.operation);
        EXPECT_THROW(c.call(*sdk), SimulatedFailure);
        // The frame gives anything the failed call might have queued a chance to show up in the
        // counts below.
        stage.RunFrames(1);
        EXPECT_FALSE(sdk->IsInitialized());
        for (AdFormat format : kAdFormats) {
            EXPECT_EQ(sdk->history()[format].loadsRequested, 0);
            EXPECT_EQ(sdk->history()[format].showsFailed, 0);
        }
        // Every other operation still works.
        for (const Case& other : cases) {
            if (&other == &c) continue;
            // The others run without the one that throws. With create.banner set to throw,
            // hide.banner is asked for a banner that was never made and must still pass quietly,
            // as must showing an ad that was not loaded.
            EXPECT_NO_THROW(other.call(*sdk)) << other.operation;
        }
        sdk.reset();
    }
}

}  // namespace
}  // namespace sdk
