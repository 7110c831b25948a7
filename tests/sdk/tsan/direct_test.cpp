// The simulated direct network: callbacks from its own thread, ad objects that show once, the
// app paused around them, paid events in millionths, banner views, the app-state notifier, the
// inspector, and operations set to throw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "support/Stage.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the simulated network frame by frame and checks which callbacks arrive, in what order and
// at which frame. A test calls Start to build the network and attach it to the stage's engine,
// gets ads through Loaded, then runs frames, since callbacks are delivered as frames run. Listen
// and Earn write events into one shared list, so their relative order can be compared. The
// network's history and the engine's pause state serve as a second record beside the callbacks.
SimulationSettings Settings(std::string_view text) {
    SimulationSettings settings;
    auto error = settings.Apply(text);
    // EXPECT, not ASSERT, because gtest's fatal assertions cannot be used in a function that
    // returns a value. Bad text fails the test but still yields a settings object.
    EXPECT_EQ(error, std::nullopt) << text;
    return settings;
}

class Direct : public ::testing::Test {
public:
    // Start may be called again within one test. The assignment builds the new network before it
    // destroys the old one, so the looping tests reset sdk first and never have two attached at
    // once.
    void Start(std::string_view settings) {
        sdk = std::make_unique<SimulatedDirectAdSdk>(Settings(settings));
        sdk->Attach(stage.engine());
    }

    // Loads one ad of a kind and waits out the latency; null when it did not fill.
    template <class Ad>
    std::shared_ptr<Ad> Loaded(void (SimulatedDirectAdSdk::*load)(std::string_view,
                                                                  const AdRequest&,
                                                                  LoadCallback<Ad>),
                               std::optional<AdError>* error = nullptr) {
        // The callback writes to this local by reference from the network's thread, so it must
        // have answered before Loaded returns; the wait below sees to that.
        std::shared_ptr<Ad> loaded;
        (sdk.get()->*load)("unit", AdRequest{},
                           [&](std::shared_ptr<Ad> ad, const std::optional<AdError>& e) {
                               loaded = std::move(ad);
                               if (error) *error = e;
                           });
        // Latency is set per format, so the wait has to use the format that belongs to Ad.
        // Interstitial is what remains when none of the three checks match.
        AdFormat format = AdFormat::Interstitial;
        if constexpr (std::is_same_v<Ad, RewardedAd>) format = AdFormat::Rewarded;
        if constexpr (std::is_same_v<Ad, AppOpenAd>) format = AdFormat::AppOpen;
        if constexpr (std::is_same_v<Ad, RewardedInterstitialAd>) {
            format = AdFormat::RewardedInterstitial;
        }
        // The extra frame matters most at latency 0, where the wait would otherwise be empty and
        // no tick would deliver the answer.
        stage.RunSeconds(sdk->settings()[format].latency + stage::kFrame);
        return loaded;
    }

    // Notes each event of `ad` as it is raised, on whichever thread raises it. The tick waits
    // for the callback thread, so reading between frames is safe.
    void Listen(FullScreenAd& ad) {
        ad.onOpened.Add([this] { heard.push_back("opened"); });
        ad.onImpressionRecorded.Add([this] { heard.push_back("impression"); });
        // The amount is written in millionths as delivered, so a revenue of 0.001 reads "paid 1000
        // USD".
        ad.onPaid.Add([this](const AdValue& v) {
            heard.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
        ad.onClicked.Add([this] { heard.push_back("clicked"); });
        ad.onFailedToShow.Add([this](const AdError& e) {
            heard.push_back("failed to show " + std::to_string(e.code));
        });
        ad.onClosed.Add([this] { heard.push_back("closed"); });
    }
    RewardCallback Earn() {
        return [this](const Reward&) { heard.push_back("earned"); };
    }

    // Declared before sdk, and therefore destroyed after it: the engine must outlive the network
    // attached to it.
    stage::Stage stage;
    std::unique_ptr<SimulatedDirectAdSdk> sdk;
    std::vector<std::string> heard;
};

TEST_F(Direct, CallbacksComeOffTheMainThreadAndWhatTheyPostRunsAtTheNextFrame) {
    Start("latency=0,fullScreen=0");
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::pair<std::string, std::thread::id>> raisedOn;
    std::vector<std::pair<std::string, std::uint64_t>> ranOnMain;
    // Records each event twice: at once with the raising thread, and through a posted job with the
    // frame it ran in. The job copies the name because it runs after this call has returned.
    auto note = [&](std::string what) {
        raisedOn.emplace_back(what, std::this_thread::get_id());
        engine::MainThread::Post([&ranOnMain, what, main] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            ranOnMain.emplace_back(what, engine::Time::frameCount());
        });
    };

    sdk->Initialize([&](const InitializationStatus&) { note("initialised"); });
    std::shared_ptr<RewardedAd> held;
    sdk->LoadRewarded("unit", {}, [&](std::shared_ptr<RewardedAd> ad, const auto&) {
        note("loaded");
        // Keeps the ad alive beyond the callback, so that the main thread can show it later.
        held = ad;
        ad->onPaid.Add([&](const AdValue&) { note("paid"); });
        ad->onClosed.Add([&] { note("closed"); });
    });
    stage.RunFrames(1);
    // Both callbacks were raised during frame 1, but what they posted has to wait for frame 2.
    EXPECT_THAT(ranOnMain, IsEmpty());
    stage.RunFrames(1);
    EXPECT_THAT(ranOnMain, ElementsAre(std::pair<std::string, std::uint64_t>{"initialised", 2},
                                       std::pair<std::string, std::uint64_t>{"loaded", 2}));

    ASSERT_TRUE(held);
    held->Show([&](const Reward&) { note("earned"); });
    stage.RunFrames(3);
    // Five notes: initialised, loaded, paid, earned and closed. Checking the count first keeps the
    // loop from passing on an empty or short list.
    ASSERT_EQ(raisedOn.size(), 5u);
    for (const auto& [what, thread] : raisedOn) {
        SCOPED_TRACE(what);
        EXPECT_NE(thread, main);
        EXPECT_EQ(thread, sdk->callbackThreadId());
    }
    // Opened at frame 3 (posted work at 4), closed at frame 4 (posted work at 5).
    EXPECT_THAT(ranOnMain, ElementsAre(std::pair<std::string, std::uint64_t>{"initialised", 2},
                                       std::pair<std::string, std::uint64_t>{"loaded", 2},
                                       std::pair<std::string, std::uint64_t>{"paid", 4},
                                       std::pair<std::string, std::uint64_t>{"earned", 5},
                                       std::pair<std::string, std::uint64_t>{"closed", 5}));
}

TEST_F(Direct, PaidEventsCarryMillionthsAndTheResponseNamesTheServingSource) {
    Start("latency=0.25,interstitial.revenue=0.0125,mrec.revenue=0.025");
    auto ad = Loaded(&SimulatedDirectAdSdk::LoadInterstitial);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show();
    // No fullScreen length is given, and the ad opens in the first frame and closes in the second.
    // Its 0.0125 revenue becomes 0.0125 * 1000000 = 12500 millionths.
    stage.RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("opened", "impression", "paid 12500 USD", "closed"));
    ResponseInfo response = ad->GetResponseInfo();
    ASSERT_TRUE(response.loadedAdapter.has_value());
    EXPECT_EQ(response.loadedAdapter->adSourceName, SimulatedDirectAdSdk::kAdSourceName);
    EXPECT_FALSE(response.loadedAdapter->adSourceId.empty());
    EXPECT_FALSE(response.loadedAdapter->adSourceInstanceId.empty());

    std::vector<AdValue> bannerPaid;
    auto mrec = sdk->CreateBannerView("mrec", AdSize::MediumRectangle, AdPosition::BottomLeft);
    mrec->onPaid.Add([&](const AdValue& v) { bannerPaid.push_back(v); });
    mrec->LoadAd({});
    mrec->Hide();  // loaded out of sight: it pays once shown
    stage.RunSeconds(1);
    EXPECT_THAT(bannerPaid, IsEmpty());
    // A response is available as soon as the ad has loaded, though nothing has been paid yet:
    // loading and being seen are separate steps.
    EXPECT_TRUE(mrec->GetResponseInfo().loadedAdapter.has_value());
    mrec->Show();
    stage.RunFrames(1);
    ASSERT_EQ(bannerPaid.size(), 1u);
    EXPECT_EQ(bannerPaid[0].valueMicros, 25000);
    EXPECT_EQ(bannerPaid[0].currencyCode, "USD");
    EXPECT_NE(mrec->GetResponseInfo().responseId, response.responseId);
    // The history keeps revenue in whole currency units, while the callback carried the same 0.025
    // as 25000 millionths.
    EXPECT_DOUBLE_EQ(sdk->history().Revenue(AdFormat::MRec), 0.025);
}

TEST_F(Direct, AnAdObjectShowsOnceAndOnlyWhenTheScreenIsFree) {
    Start("latency=0,fullScreen=1");
    auto first = Loaded(&SimulatedDirectAdSdk::LoadInterstitial);
    auto second = Loaded(&SimulatedDirectAdSdk::LoadAppOpen);
    auto destroyed = Loaded(&SimulatedDirectAdSdk::LoadRewarded);
    ASSERT_TRUE(first && second && destroyed);
    for (FullScreenAd* ad :
         std::initializer_list<FullScreenAd*>{first.get(), second.get(), destroyed.get()}) {
        Listen(*ad);
    }
    destroyed->Destroy();
    EXPECT_FALSE(destroyed->CanShowAd());
    // A refused show is reported through onFailedToShow and does not throw. This one gives code
    // 100, the first entry in the list below.
    destroyed->Show(Earn());
    EXPECT_TRUE(first->CanShowAd());
    first->Show();
    // Show uses the ad up at the call, before any frame has opened it, so the second Show is
    // refused with 101 even though nothing is on screen yet.
    EXPECT_FALSE(first->CanShowAd());
    first->Show();
    stage.RunFrames(1);
    // The frame before this one opened the first ad, so this show gets 102. It lands between
    // "paid" and "closed" because the first ad stays up for one second.
    second->Show();  // the first is still up
    stage.RunSeconds(1);
    EXPECT_THAT(heard, ElementsAre("failed to show 100", "failed to show 101", "opened",
                                   "impression", "paid 1000 USD", "failed to show 102", "closed"));
    // Being refused for a busy screen does not use the ad up; it can be shown again now.
    EXPECT_TRUE(second->CanShowAd());
    EXPECT_EQ(sdk->history()[AdFormat::Interstitial].shown, 1);
    // Just the repeated show counts against the interstitial. The refusals of the destroyed
    // rewarded ad and the app open ad are not charged to this format.
    EXPECT_EQ(sdk->history()[AdFormat::Interstitial].showsFailed, 1);
}

TEST_F(Direct, AFullScreenAdPausesTheAppAndPaysTheRewardOnlyWhenWatched) {
    struct Case {
        const char* settings;
        bool closeEarly;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"latency=0,fullScreen=0", false, {"opened", "earned", "closed"}},
        {"latency=0,fullScreen=1.5", false, {"opened", "earned", "closed"}},
        {"latency=0,fullScreen=1.5", true, {"opened", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.closeEarly ? " closed early" : ""));
        Start(c.settings);
        // The list belongs to the fixture and carries over between cases, so each case starts by
        // emptying it.
        heard.clear();
        auto ad = Loaded(&SimulatedDirectAdSdk::LoadRewardedInterstitial);
        ASSERT_TRUE(ad);
        // Listen is not used here, since it would add impression and paid entries that the
        // expected lists leave out.
        ad->onOpened.Add([this] { heard.push_back("opened"); });
        ad->onClosed.Add([this] { heard.push_back("closed"); });
        ad->Show(Earn());
        stage.RunFrames(1);
        EXPECT_TRUE(engine::Application::isPaused());
        const double seconds = sdk->settings().fullScreenSeconds;
        ASSERT_TRUE(sdk->fullScreenAd().has_value());
        EXPECT_EQ(sdk->fullScreenAd()->format, AdFormat::RewardedInterstitial);
        // The frame that opens the ad takes nothing off its time: a 1.5 second ad still has 1.5
        // seconds left.
        EXPECT_NEAR(sdk->fullScreenAd()->remainingSeconds, seconds, 1e-9);
        if (c.closeEarly) {
            // A third of 1.5 is 0.5 seconds, well short of the end, so closing now must bring
            // "closed" without "earned".
            stage.RunSeconds(seconds / 3);
            EXPECT_TRUE(sdk->CloseFullScreenAd());
        } else if (seconds > 0) {
            // Stops one frame short of the end to show that the app is still paused; the single
            // frame below then closes the ad. At length 0 that frame alone is enough.
            stage.RunSeconds(seconds - stage::kFrame);
            EXPECT_TRUE(engine::Application::isPaused());
        }
        stage.RunFrames(1);
        EXPECT_FALSE(engine::Application::isPaused());
        EXPECT_FALSE(sdk->fullScreenAd().has_value());
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(sdk->history()[AdFormat::RewardedInterstitial].rewards, c.closeEarly ? 0 : 1);
        // Gives the next case a new network with an empty history, so its reward count starts from
        // zero.
        sdk.reset();
    }
}

TEST_F(Direct, TheAppStateNotifierHearsTheAppLeaveButNotItsOwnAds) {
    Start("latency=0,fullScreen=1");
    std::vector<std::string> states;
    sdk->onAppStateChanged.Add([&](DirectAdSdk::AppState state) {
        states.emplace_back(DirectAdSdk::AppStateName(state));
    });
    auto ad = Loaded(&SimulatedDirectAdSdk::LoadAppOpen);
    ASSERT_TRUE(ad);
    ad->Show();
    // Two seconds cover the opening and closing of a one second ad. The app is paused and resumed
    // around it, yet the notifier must stay silent.
    stage.RunSeconds(2);
    EXPECT_THAT(states, IsEmpty());
    // Pausing the application directly stands for the user leaving. A frame runs after each
    // change, so both are reported and in order.
    engine::Application::Pause();
    stage.RunFrames(1);
    engine::Application::Resume();
    stage.RunFrames(1);
    EXPECT_THAT(states, ElementsAre("Background", "Foreground"));
}

TEST_F(Direct, LoadsThatDoNotFillAnswerWithTheConfiguredError) {
    Start("fill=0,latency=0.5,error=3");
    std::optional<AdError> error;
    // With fill=0 no load succeeds. The callback then gets a null ad together with the error,
    // which Loaded copies out through the pointer.
    EXPECT_EQ(Loaded(&SimulatedDirectAdSdk::LoadInterstitial, &error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 3);
    EXPECT_FALSE(error->message.empty());

    std::vector<int> bannerErrors;
    auto banner = sdk->CreateBannerView("banner", AdSize::Banner, AdPosition::TopRight);
    banner->onLoadFailed.Add([&](const AdError& e) { bannerErrors.push_back(e.code); });
    banner->LoadAd({});
    stage.RunSeconds(1);
    // One second is twice the latency, and there is exactly one answer: the view reports the
    // failure once through onLoadFailed.
    EXPECT_THAT(bannerErrors, ElementsAre(3));
    EXPECT_EQ(sdk->history()[AdFormat::Interstitial].loadsFailed, 1);
    EXPECT_EQ(sdk->history()[AdFormat::Banner].loadsFailed, 1);
}

TEST_F(Direct, BannerViewsPayForEachAdSeenAndStopWhenDestroyed) {
    Start("latency=0.5,refresh=10");
    int paid = 0;
    auto banner = sdk->CreateBannerView("banner", AdSize::Banner, AdPosition::TopRight);
    // A new view counts as visible before it has loaded anything; visibility follows Show and
    // Hide, not the presence of an ad.
    EXPECT_TRUE(banner->isVisible());
    banner->onPaid.Add([&](const AdValue&) { ++paid; });
    banner->LoadAd({});
    stage.RunSeconds(1);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(sdk->visibleBanners().size(), 1u);
    EXPECT_EQ(sdk->visibleBanners()[0].height, AdSize::Banner.height);
    banner->Hide();
    banner->Show();
    stage.RunSeconds(1);
    EXPECT_EQ(paid, 1);  // the same ad again
    // Twelve seconds have now run. One ten second refresh has come due and a second has not, so
    // the count goes from 1 to exactly 2.
    stage.RunSeconds(10);
    EXPECT_EQ(paid, 2);  // refreshed
    banner->Destroy();
    // Neither call may revive a destroyed view. The 30 seconds that follow would hold several
    // refreshes, and each would raise the count if it did.
    banner->LoadAd({});
    banner->Show();
    stage.RunSeconds(30);
    EXPECT_EQ(paid, 2);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(sdk->visibleBanners().empty());
}

TEST_F(Direct, TheInspectorOpensOnceInitialisedAndReportsWhenItCloses) {
    Start("fullScreen=2");
    std::vector<std::string> closes;
    auto onClosed = [&](const std::optional<AdError>& e) {
        closes.push_back(e ? std::to_string(e->code) : "ok");
    };
    // Opening before Initialize is refused through the same callback that reports closing, with an
    // error and at the next frame.
    sdk->OpenAdInspector(onClosed);
    stage.RunFrames(1);
    EXPECT_THAT(closes, ElementsAre(std::to_string(SimulatedDirectAdSdk::kNotInitialized)));
    sdk->Initialize({});
    stage.RunFrames(1);
    sdk->OpenAdInspector(onClosed);
    // The second request fails while the first is open, so its error arrives before the first
    // one's "ok", which waits for the inspector to close.
    sdk->OpenAdInspector(onClosed);
    stage.RunFrames(1);
    EXPECT_TRUE(sdk->inspectorOpen());
    stage.RunSeconds(2);
    EXPECT_FALSE(sdk->inspectorOpen());
    EXPECT_THAT(closes,
                ElementsAre(std::to_string(SimulatedDirectAdSdk::kNotInitialized),
                            std::to_string(SimulatedDirectAdSdk::kInspectorAlreadyOpen), "ok"));
}

TEST_F(Direct, AdsThatOutliveTheNetworkDoNothing) {
    Start("latency=0");
    auto ad = Loaded(&SimulatedDirectAdSdk::LoadInterstitial);
    auto banner = sdk->CreateBannerView("banner", AdSize::Banner, AdPosition::TopRight);
    ASSERT_TRUE(ad);
    // The shared pointers keep the ad and the view alive after their network is gone, so their
    // methods must cope without it.
    sdk.reset();
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    banner->LoadAd({});
    EXPECT_FALSE(banner->isVisible());
    stage.RunFrames(2);
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(Direct, OperationsSetToThrowThrowAndChangeNothing) {
    using Call = std::function<void(SimulatedDirectAdSdk&, Direct&)>;
    struct Case {
        const char* operation;
        Call call;
        // Counted because "show", "canShow" and "destroy" need a loaded ad first. A load that
        // itself throws must not be counted, hence 0 for the load cases.
        int loadsBefore;  // loads the call makes before it reaches the throwing operation
    };
    const Case cases[] = {
        {"initialize", [](SimulatedDirectAdSdk& s, Direct&) { s.Initialize({}); }, 0},
        {"load.interstitial",
         [](SimulatedDirectAdSdk& s, Direct&) { s.LoadInterstitial("i", {}, {}); }, 0},
        {"load.appOpen", [](SimulatedDirectAdSdk& s, Direct&) { s.LoadAppOpen("a", {}, {}); }, 0},
        {"create.mrec",
         [](SimulatedDirectAdSdk& s, Direct&) {
             s.CreateBannerView("m", AdSize::MediumRectangle, AdPosition::BottomLeft);
         },
         0},
        {"inspector", [](SimulatedDirectAdSdk& s, Direct&) { s.OpenAdInspector({}); }, 0},
        {"show.appOpen",
         [](SimulatedDirectAdSdk&, Direct& t) {
             t.Loaded(&SimulatedDirectAdSdk::LoadAppOpen)->Show();
         },
         1},
        {"canShow.rewarded",
         [](SimulatedDirectAdSdk&, Direct& t) {
             t.Loaded(&SimulatedDirectAdSdk::LoadRewarded)->CanShowAd();
         },
         1},
        {"destroy.interstitial",
         [](SimulatedDirectAdSdk&, Direct& t) {
             t.Loaded(&SimulatedDirectAdSdk::LoadInterstitial)->Destroy();
         },
         1},
        {"load.banner",
         [](SimulatedDirectAdSdk& s, Direct&) {
             s.CreateBannerView("b", AdSize::Banner, AdPosition::TopRight)->LoadAd({});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The joined string is a temporary that lives until Start returns, which is long enough
        // because the view is parsed inside that call.
        Start(std::string("latency=0,throw=") + c.operation);
        EXPECT_THROW(c.call(*sdk, *this), SimulatedFailure);
        // A frame runs before the checks, so anything the throwing call had queued would take
        // effect and be noticed.
        stage.RunFrames(1);
        EXPECT_FALSE(sdk->IsInitialized());
        EXPECT_FALSE(sdk->fullScreenAd().has_value());
        EXPECT_FALSE(engine::Application::isPaused());
        int loads = 0;
        // Summed over the formats, so a request recorded under the wrong one would show as well.
        for (AdFormat format : kAdFormats) loads += sdk->history()[format].loadsRequested;
        EXPECT_EQ(loads, c.loadsBefore);
        sdk.reset();
    }
}

}  // namespace
}  // namespace sdk
