// The direct network's manager over the simulated network: what it loads and when, what it
// shows, the one-interstitial rule, app-open, banners, attribution of paid events, and an SDK
// that throws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "game/ads/DirectFixture.h"
#include "game/analytics/AttributionCallScript.h"

namespace game::directtest {
namespace {

using sdk::AdFormat;
using sdk::AdSize;
using ::testing::Contains;
using ::testing::Not;

// Start-up loads are staggered, and each row of the table holds running totals at one moment. The
// interstitial is absent at 0.1 s and there at 0.3 s; the rewarded video is absent at 5.0 s and
// there at 5.4 s. The row at 30 s proves that nothing is requested a second time while the first
// ads lie unused.
TEST_F(DirectTest, StartUpLoadsTheBannerThenAnInterstitialThenARewardedVideoOnly) {
    Start("latency=0");
    struct Checkpoint {
        double at;  // seconds since the first frame
        int banner, interstitial, rewarded;
    };
    // Initialisation answers at the next tick and its completion runs a frame later.
    const Checkpoint checkpoints[] = {
        {0.1, 1, 0, 0}, {0.3, 1, 1, 0}, {5.0, 1, 1, 0}, {5.4, 1, 1, 1}, {30.0, 1, 1, 1},
    };
    double now = 0.0;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.at);
        // Only the gap since the previous row is run, for example 4.7 s between 0.3 and 5.0, so
        // the rows must stay in ascending order of time.
        RunSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(Counts(AdFormat::Banner).loadsRequested, c.banner);
        EXPECT_EQ(Counts(AdFormat::Interstitial).loadsRequested, c.interstitial);
        EXPECT_EQ(Counts(AdFormat::Rewarded).loadsRequested, c.rewarded);
        // These formats are loaded on request only, so their counts are checked at each row and
        // not just at the end.
        for (AdFormat lazy : {AdFormat::MRec, AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
            EXPECT_EQ(Counts(lazy).loadsRequested, 0) << sdk::FormatWord(lazy);
        }
    }
    EXPECT_TRUE(Logged("Initialization complete."));
    EXPECT_TRUE(sim->iosAppPauseOnBackground());
    // The counters above tell only that loads were requested; this tells that the manager kept the
    // ads that came back.
    EXPECT_TRUE(manager->interstitialAds && manager->rewardedAd && manager->bannerView_Simple);
}

// Every unit the network was asked for, as the ad objects it answered with tell.
class TestAdsSwitch : public DirectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TestAdsSwitch, EveryFormatUsesThePublishedTestUnitWhenSwitchedOn) {
    const bool testAds = GetParam();
    // The switch is set in Start's callback because start-up itself already requests the banner,
    // interstitial and rewarded units; setting it after Start would risk missing them.
    Start("latency=0", [&](AdsManager_Direct& m) { m.testAds = testAds; });
    RunSeconds(kStartUp);
    manager->ShowBanner(AdSize::MediumRectangle);
    manager->ShowAdoptiveBanner();
    manager->LoadRI();
    manager->LoadAppOpen();
    RunFrames(3);
    const AdsManager_Direct& m = *manager;
    // An assertion and not an expectation, since the set below dereferences all seven pointers.
    ASSERT_TRUE(m.bannerView_Simple && m.bannerView_MidRec && m.bannerView_adoptive &&
                m.interstitialAds && m.rewardedAd && m.rewardedInterAd && m.appOpenAd);
    const std::set<std::string> units = {m.bannerView_Simple->adUnitId(),
                                         m.bannerView_MidRec->adUnitId(),
                                         m.bannerView_adoptive->adUnitId(),
                                         m.interstitialAds->adUnitId(),
                                         m.rewardedAd->adUnitId(),
                                         m.rewardedInterAd->adUnitId(),
                                         m.appOpenAd->adUnitId()};

    using D = sdk::DirectAdSdk;
    // With the switch on, seven ad objects give only five ids: the medium rectangle and the
    // adaptive banner share the plain banner's test unit, and a set drops the repeats. With it
    // off, each object has its own configured unit, so all seven names must appear.
    const std::set<std::string> expected =
        testAds
            ? std::set<std::string>{std::string(D::TestAdUnitId(AdFormat::Banner)),
                                    std::string(D::TestAdUnitId(AdFormat::Interstitial)),
                                    std::string(D::TestAdUnitId(AdFormat::Rewarded)),
                                    std::string(D::TestAdUnitId(AdFormat::RewardedInterstitial)),
                                    std::string(D::TestAdUnitId(AdFormat::AppOpen))}
            : std::set<std::string>{"banner", "mrec", "adaptive", "inter", "rv", "ri", "app"};
    EXPECT_EQ(units, expected);
}

INSTANTIATE_TEST_SUITE_P(Direct, TestAdsSwitch, ::testing::Bool());

// The first call shows the ad loaded at start-up and a replacement is fetched after it. The second
// call finds that replacement ready yet must leave it unshown, so the shown count stays at 1.
TEST_F(DirectTest, OnlyTheFirstInterstitialIsShownLaterCallsOnlyLoad) {
    Start("latency=0,fullScreen=0");
    RunSeconds(kStartUp);
    manager->ShowInterstitial();
    RunSeconds(1.0);  // closed, and the replacement requested 0.75 s after the show has loaded
    EXPECT_EQ(Counts(AdFormat::Interstitial).shown, 1);
    // One load from start-up plus the replacement.
    EXPECT_EQ(Counts(AdFormat::Interstitial).loadsRequested, 2);
    ASSERT_TRUE(manager->interstitialAds && manager->interstitialAds->CanShowAd());

    // Taking the lines empties the capture, so the match at the end can come only from the second
    // call.
    TakeLines();
    manager->ShowInterstitial();
    RunSeconds(1.0);
    EXPECT_EQ(Counts(AdFormat::Interstitial).shown, 1);
    EXPECT_TRUE(manager->interstitialAds->CanShowAd()) << "the held one is kept, unshown";
    // The line is written although no ad appears, so it marks that the call was made and says
    // nothing about a show.
    EXPECT_THAT(TakeLines(), Contains("Show_Interstitial"));
}

TEST_F(DirectTest, AShowableAppOpenAdIsShownAndAnInterstitialAttemptedInTheSameCall) {
    // A full-screen time of 2 keeps the app-open ad up while the interstitial is tried. With 0, as
    // in the test above, it could be gone too early to get in the way.
    Start("latency=0,fullScreen=2");
    RunSeconds(kStartUp);
    TakeLines();
    manager->ShowAppOpenAd();  // nothing held: only a load
    EXPECT_THAT(TakeLines(), ::testing::ElementsAre("Requesting App Open ad.",
                                                    "No AppOpen is available to destroy"));
    RunFrames(3);
    EXPECT_TRUE(Logged("App Open ad loaded. Please background the app and return."));
    EXPECT_EQ(Counts(AdFormat::AppOpen).shown, 0);

    manager->ShowAppOpenAd();
    // Read before another frame runs, which is what proves that the interstitial attempt belongs
    // to this call and not to a later callback.
    EXPECT_TRUE(manager->isAdTimeComplete) << "the interstitial was tried in the same call";
    RunFrames(3);
    EXPECT_EQ(Counts(AdFormat::AppOpen).shown, 1);
    EXPECT_EQ(Counts(AdFormat::Interstitial).showsFailed, 1) << "the app-open ad holds the screen";
    EXPECT_TRUE(Logged("Showing OpenAd number:with ID: app"));
    EXPECT_TRUE(Logged("Interstitial ad failed to show with error: Another ad is on screen."));
    EXPECT_TRUE(Logged("App open ad recorded an impression."));
    EXPECT_TRUE(manager->wasShowingAd);
}

TEST_F(DirectTest, AnAppOpenAdPastItsExpiryIsReplacedNotShown) {
    Start("latency=0");
    RunSeconds(kStartUp);
    manager->LoadAppOpen();
    RunFrames(3);
    ASSERT_TRUE(manager->appOpenAd);
    // A second handle to the old ad, kept so that it can still be queried and compared after the
    // manager has moved on to a new one.
    const auto stale = manager->appOpenAd;
    // The expiry is moved to one second ago on the manager's own clock, so the test need not wait
    // for a real ad to age.
    manager->appOpenExpireTime = AdsManager_Direct::Clock::now() - std::chrono::seconds(1);
    manager->ShowAppOpenAd();
    RunFrames(3);
    EXPECT_EQ(Counts(AdFormat::AppOpen).shown, 0);
    EXPECT_FALSE(stale->CanShowAd()) << "destroyed before the new load";
    ASSERT_TRUE(manager->appOpenAd);
    EXPECT_NE(manager->appOpenAd, stale);
}

// Two pause and resume rounds are needed to see both outcomes. The first resume holds no app-open
// ad and only starts a load; the second finds that ad ready and shows it.
TEST_F(DirectTest, EveryResumeTriesAnAppOpenAdSoTheReturnFromAnAdLoadsOrShowsOne) {
    Start("latency=0,fullScreen=0");
    RunSeconds(kStartUp);
    engine.QueueAppPause(true);
    engine.QueueAppPause(false);
    RunFrames(3);
    EXPECT_TRUE(Logged("appopen in pause func"));
    EXPECT_TRUE(Logged("appopen in resume func"));
    EXPECT_EQ(Counts(AdFormat::AppOpen).loadsRequested, 1);
    EXPECT_EQ(Counts(AdFormat::AppOpen).shown, 0);

    engine.QueueAppPause(true);
    engine.QueueAppPause(false);
    RunFrames(3);
    EXPECT_EQ(Counts(AdFormat::AppOpen).shown, 1);
}

TEST_F(DirectTest, TheNetworksAppStateIsReportedAndItsReturnToForegroundTriesAnAppOpenAd) {
    Start("latency=0");
    RunSeconds(kStartUp);
    // The network's state events are subscribed to explicitly here; the pause and resume below
    // then go through the application itself and not through the engine's queue as in the test
    // above.
    manager->SubscribeState();
    engine::Application::Pause();
    RunFrames(3);
    EXPECT_TRUE(Logged("App State is Background"));
    // Taken after the switch to the background, so that only loads started by the return to the
    // foreground count towards the increase.
    const int before = Counts(AdFormat::AppOpen).loadsRequested;
    engine::Application::Resume();
    RunFrames(3);
    EXPECT_TRUE(Logged("App State is Foreground"));
    EXPECT_GT(Counts(AdFormat::AppOpen).loadsRequested, before);
    EXPECT_THAT(OffMainLines(), ::testing::IsEmpty());
}

// The first request would fall due at 2 s. The second, made at 1 s, moves that to 3 s. Nothing may
// be requested by 2.5 s, and exactly one request must be out by 3.5 s; two would mean that the
// first wait had survived.
TEST_F(DirectTest, ADelayedAppOpenRequestRestartsTheWaitOfTheOneBefore) {
    Start("latency=0");
    RunSeconds(kStartUp);
    // Each call drains the captured lines, so it counts only the requests made since the previous
    // call. The bare call below throws away what start-up logged.
    auto requests = [&] {
        const auto lines = TakeLines();
        return std::count(lines.begin(), lines.end(), "Requesting App Open ad.");
    };
    requests();
    manager->ShowAppOpenAd_withDelay(2.0f);
    RunSeconds(1.0);
    manager->ShowAppOpenAd_withDelay(2.0f);
    RunSeconds(1.5);
    EXPECT_EQ(requests(), 0);
    RunSeconds(1.0);
    EXPECT_EQ(requests(), 1);
}

// The parameter is the manager's printLogs flag. The loads and rewards must be the same either
// way; only the log lines may differ.
class NothingHeld : public DirectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NothingHeld, ARewardedRequestWithNoAdPaysNothingAndStartsOneLoad) {
    const bool printLogs = GetParam();
    Start("latency=0,rewarded.fill=0", [&](AdsManager_Direct& m) { m.printLogs = printLogs; });
    RunSeconds(kStartUp);
    ASSERT_FALSE(manager->rewardedAd);
    // The flag is the expected value itself: the failure line must be there when logging is on and
    // absent when it is off.
    EXPECT_EQ(Logged("Rewarded ad failed to load with error: No ad to show (error 204)."),
              printLogs);
    TakeLines();

    manager->ShowRVideo(UserReward::RewardType::doubleCoins);
    RunFrames(3);
    // The reward type is stored even though there is no ad to show, so it can't be read as a sign
    // that a video was played or paid.
    EXPECT_EQ(UserReward::rewardType, UserReward::RewardType::doubleCoins);
    // The start-up load that found no fill, plus the single one this request starts.
    EXPECT_EQ(Counts(AdFormat::Rewarded).loadsRequested, 2);
    EXPECT_EQ(Counts(AdFormat::Rewarded).rewards, 0);
    const std::vector<std::string> lines = TakeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Rewarded ad is not ready yet."),
              printLogs ? 1 : 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Requesting Rewarded ad."), printLogs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Direct, NothingHeld, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "logging" : "quiet"; });

// Follows the medium rectangle through its whole life: asked for, loaded, asked for again, hidden,
// destroyed, and asked for once more.
TEST_F(DirectTest, TheMRecAskedForBeforeItLoadedArrivesHiddenAndShowsOnTheNextAsk) {
    Start("latency=0");
    RunSeconds(kStartUp);
    // Asks the simulated network what is on screen instead of the manager, so a view that the
    // manager has lost track of would still be found.
    auto mrecUp = [&] {
        for (const sdk::BannerState& b : sim->visibleBanners()) {
            if (b.format == AdFormat::MRec) return true;
        }
        return false;
    };
    TakeLines();
    manager->ShowBanner(AdSize::MediumRectangle);
    EXPECT_THAT(TakeLines(), ::testing::ElementsAre("NO MRec banner is available to show",
                                                    "Requesting Banner ad."));
    RunFrames(3);
    EXPECT_TRUE(Logged("MRec Banner ad loaded."));
    EXPECT_FALSE(mrecUp());
    // The first ask does not carry over to the ad it loads: the caller has to ask again once the
    // banner has arrived.
    EXPECT_EQ(Counts(AdFormat::MRec).shown, 0);

    manager->ShowBanner(AdSize::MediumRectangle);
    RunFrames(3);
    EXPECT_TRUE(mrecUp());
    EXPECT_TRUE(Logged("Showing MRec banner number:1"));
    EXPECT_TRUE(Logged("MRec Banner ad received a paid event. (currency: USD, value: 1000"));

    manager->HideBanner(AdSize::MediumRectangle);
    EXPECT_FALSE(mrecUp());
    EXPECT_TRUE(Logged("Hide MRec banner called"));

    // Once destroyed it must not be "shown" again as if it were there: the next ask loads anew.
    manager->DestroyBanner(AdSize::MediumRectangle);
    TakeLines();
    manager->ShowBanner(AdSize::MediumRectangle);
    EXPECT_THAT(TakeLines(), Contains("NO MRec banner is available to show"));
    // The start of the test made the first load, and the ask after the destroy makes the second.
    EXPECT_EQ(Counts(AdFormat::MRec).loadsRequested, 2);
}

// Each show replaces the view with a newly loaded one, so three shows on top of the start-up load
// give four requests. The old view has to go each time, or the single hide at the end would leave
// some on screen.
TEST_F(DirectTest, ShowingTheSimpleBannerReloadsItAndAHideStillTakesItOffScreen) {
    Start("latency=0");
    RunSeconds(kStartUp);
    ASSERT_EQ(sim->visibleBanners().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        manager->ShowBanner(AdSize::Banner);
        RunFrames(3);
    }
    EXPECT_EQ(Counts(AdFormat::Banner).loadsRequested, 4);
    EXPECT_EQ(sim->visibleBanners().size(), 1u) << "a replaced view must not stay on screen";
    manager->HideBanner(AdSize::Banner);
    EXPECT_TRUE(sim->visibleBanners().empty());
}

// Each paid impression is reported with its format's attribution type (none for two kinds).
struct PaidCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; all they need comes in
    // through the manager argument.
    void (*show)(AdsManager_Direct&);
    int adType;  // -1: nothing reported
};

class PaidEvents : public DirectTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(PaidEvents, ArePassedToAttributionWithTheFormatsType) {
    const PaidCase& c = GetParam();
    Start("latency=0,fullScreen=0,revenue=0.025");
    RunSeconds(kStartUp);
    // Start-up loads neither of these two formats, so they are fetched here to give every case of
    // the table an ad to show.
    manager->LoadRI();
    manager->LoadAppOpen();
    RunFrames(3);
    // The start-up banner may already have reported an impression; clearing the list leaves only
    // what the case's own call brings about.
    AttributionCallScript::ClearSentImpressions();
    c.show(*manager);
    RunFrames(3);
    const auto sent = AttributionCallScript::SentImpressions();
    if (c.adType < 0) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // Asserted because sent[0] is read next. It also catches a paid event that is reported twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ad_type, c.adType);
    // The record holds revenue per thousand impressions: 0.025 for one impression times 1000 gives
    // 25.
    EXPECT_DOUBLE_EQ(sent[0].ad_ecpm, 25.0);
    EXPECT_EQ(sent[0].currency_type, "USD");
    EXPECT_EQ(sent[0].ad_platform, sdk::SimulatedDirectAdSdk::kAdSourceName);
}

// The last column is the attribution type expected in the record, or -1 where the format reports
// none. The appOpen case expects a single record although ShowAppOpenAd also attempts an
// interstitial in the same call.
const PaidCase kPaidCases[] = {
    {"interstitial", [](AdsManager_Direct& m) { m.ShowInterstitial(); }, 3},
    {"rewarded", [](AdsManager_Direct& m) { m.ShowRVideo(UserReward::RewardType::freeCoins); }, 1},
    {"appOpen", [](AdsManager_Direct& m) { m.ShowAppOpenAd(); }, 2},
    {"simpleBanner", [](AdsManager_Direct& m) { m.ShowBanner(AdSize::Banner); }, 5},
    {"rewardedInterstitial",
     [](AdsManager_Direct& m) { m.ShowRInter(UserReward::RewardType::freeCoins); }, -1},
    {"adaptiveBanner", [](AdsManager_Direct& m) { m.ShowAdoptiveBanner(); }, -1},
};

INSTANTIATE_TEST_SUITE_P(Direct, PaidEvents, ::testing::ValuesIn(kPaidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A misbehaving network throws; the game goes on, and only the app-open path says so.
struct ThrowCase {
    const char* name;
    const char* settings;
    // Set when an app-open ad must be loaded before the act. Without one, ShowAppOpenAd only
    // starts a load and would not reach the show that is meant to throw.
    bool appOpenHeld;
    void (*act)(AdsManager_Direct&);
    const char* reported;  // nullptr: dropped silently
};

class Throwing : public DirectTest, public ::testing::WithParamInterface<ThrowCase> {};

// An exception that got out of the manager would fail the test by itself, so the silent cases
// check two things: that the call returns, and that no report line is written.
TEST_P(Throwing, IsCaughtAndReportedOnlyByShowAppOpenAd) {
    const ThrowCase& c = GetParam();
    Start(c.settings);
    RunSeconds(kStartUp);
    if (c.appOpenHeld) {
        manager->LoadAppOpen();
        RunFrames(3);
        ASSERT_TRUE(manager->appOpenAd);
    }
    TakeLines();
    c.act(*manager);
    RunFrames(3);
    const std::vector<std::string> lines = TakeLines();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const auto isReport = [](const std::string& line) {
        return line.rfind("Exception in ShowAppOpenAd: ", 0) == 0;
    };
    if (c.reported) {
        EXPECT_THAT(lines, Contains(c.reported));
    } else {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isReport), 0);
    }
}

// The settings name the operation that throws. A bare "load" covers the load of every format used
// here, which is why loadForAppOpen reports "load.appOpen", while "show.appOpen" limits the
// failure to one format.
const ThrowCase kThrowCases[] = {
    {"initialize", "latency=0,throw=initialize", false,
     [](AdsManager_Direct& m) { m.ShowInterstitial(); }, nullptr},
    {"loadAtStart", "latency=0,throw=load", false, [](AdsManager_Direct& m) { m.ShowRVideo({}); },
     nullptr},
    {"loadForAppOpen", "latency=0,throw=load", false,
     [](AdsManager_Direct& m) { m.ShowAppOpenAd(); },
     "Exception in ShowAppOpenAd: simulated failure in load.appOpen"},
    {"showAppOpen", "latency=0,throw=show.appOpen", true,
     [](AdsManager_Direct& m) { m.ShowAppOpenAd(); },
     "Exception in ShowAppOpenAd: simulated failure in show.appOpen"},
    {"showInterstitial", "latency=0,throw=show.interstitial", false,
     [](AdsManager_Direct& m) { m.ShowInterstitial(); }, nullptr},
    {"inspector", "latency=0,throw=inspector", false,
     [](AdsManager_Direct& m) { m.OpenAdInspector(); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Direct, Throwing, ::testing::ValuesIn(kThrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::directtest
