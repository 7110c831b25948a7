/*
 * Runs the mediated ad manager against a simulated network and checks its staged set-up, retries,
 * fallback, rewards, app-open attempts and paid events. A test calls Start with a settings string,
 * lets frames or seconds pass, then compares the network's counters with expected totals.
 * Interstitials load as part of the set-up, but rewarded video needs InitializeRewardedAds first.
 * Requests that mediation cannot serve go to the direct network, which the fallback tests start
 * alongside. Most checks need a few frames after a call, because loads and shows finish later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MediatedFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenManager.h"
#include "game/ads/UserReward.h"
#include "game/hud/RewardPanel.h"
#include "game/save/GlobalData.h"

namespace game::mediatedtest {
namespace {

using sdk::AdFormat;
using Type = UserReward::RewardType;

/// Stands in for the splash screen's loading bar, which must wait for the ad set-up.
struct LoadingBar : engine::Component {};

TEST_F(MediatedTest, SetUpRunsBannerThenMRecThenShowsTheBannerAndStartsLoadingAndInterstitials) {
    LoadingBar* bar = engine::Object::Create("Loading")->AddComponent<LoadingBar>();
    // Disabled beforehand, so that finding it enabled later can only be the work of the set-up.
    bar->SetEnabled(false);
    Start().loading = bar;
    RunFrames(3);
    EXPECT_EQ(Mediated(AdFormat::Banner).loadsRequested, 1);
    EXPECT_EQ(Mediated(AdFormat::MRec).loadsRequested, 0);
    // The set-up moves in steps of about half a second: the banner is requested at once, the
    // medium rectangle by 0.5 s, and by 1 s the banner is shown, the loading bar released and the
    // first interstitial requested.
    RunSeconds(0.5);
    EXPECT_EQ(Mediated(AdFormat::MRec).loadsRequested, 1);
    EXPECT_TRUE(mediated->visibleBanners().empty()) << "created hidden";
    EXPECT_FALSE(bar->enabled());
    EXPECT_EQ(Mediated(AdFormat::Interstitial).loadsRequested, 0);
    RunSeconds(0.5);
    auto banners = mediated->visibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].format, AdFormat::Banner);
    EXPECT_EQ(banners[0].position, sdk::AdPosition::TopRight);
    EXPECT_TRUE(bar->enabled());
    EXPECT_EQ(Mediated(AdFormat::Interstitial).loadsRequested, 1);
    EXPECT_EQ(Mediated(AdFormat::Rewarded).loadsRequested, 0) << "the menu sets that up";

    ads->ShowRectBanner();
    RunFrames(1);
    banners = mediated->visibleBanners();
    // Asserted before banners[1] is read; the list keeps the plain banner first and the rectangle
    // after it.
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1].position, sdk::AdPosition::BottomLeft);
    ads->HideRectBanner();
    EXPECT_EQ(mediated->visibleBanners().size(), 1u);
}

TEST_F(MediatedTest, TheLogGoesOffOnTheFirstFrameUnlessQaKeepsItOn) {
    for (bool always : {false, true}) {
        SCOPED_TRACE(always);
        Ads::SetLogAlways(always);
        // Turned on again for each pass, because the log switch outlives the manager and the first
        // pass leaves it off.
        engine::Log::SetEnabled(true);
        Ads& manager = Start();
        RunFrames(1);
        EXPECT_EQ(engine::Log::IsEnabled(), always);
        // Removes this manager and lets a frame pass, so that the next pass starts without an
        // earlier one in the scene.
        engine::Destroy(&manager.object());
        RunFrames(1);
    }
}

/// Failed loads wait 2^min(6, n) s; a fill in between starts the table again.
TEST(MediatedBackOff, DoublesUpToSixtyFourSeconds) {
    // Indexed by attempt number, so entry 0 is only a filler and is not checked. Attempt 5 gives
    // 32, attempt 6 gives 64, and attempts 7 and 8 stay at that limit.
    const double expected[] = {2, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt < 9; ++attempt) {
        EXPECT_EQ(Ads::RetryDelay(attempt), expected[attempt]) << attempt;
    }
}

struct BackOffCase {
    const char* name;
    AdFormat format;
};

class MediatedLoadFailures : public MediatedTest,
                             public ::testing::WithParamInterface<BackOffCase> {
protected:
    /// Runs frame by frame until the format's next load goes out; the seconds it took.
    double UntilNextLoad(AdFormat format) {
        // Waits for the counter to move past its present value. The loop has no time limit, so
        // call this only when a load is sure to follow.
        const int before = Mediated(format).loadsRequested;
        const double start = engine::Time::time();
        while (Mediated(format).loadsRequested == before) RunFrames(1);
        return engine::Time::time() - start;
    }
    void SetFill(AdFormat format, double fill) {
        // Settings are read, changed for one format and put back as a whole, which leaves the
        // other formats as they were.
        sdk::SimulationSettings settings = mediated->settings();
        settings[format].fill = fill;
        mediated->SetSettings(settings);
    }
};

TEST_P(MediatedLoadFailures, RetryAfterTheBackOffAndStartAgainAfterAFill) {
    const AdFormat format = GetParam().format;
    Start("latency=0,fill=0");
    // The set-up never loads rewarded video, so it is started here. The interstitial's first load
    // comes from the set-up itself and is waited for, so both formats begin the table with one
    // failed load behind them.
    if (format == AdFormat::Rewarded) {
        RunSeconds(kSetUp);
        ads->InitializeRewardedAds();
    } else {
        UntilNextLoad(format);  // the set-up's own
    }
    // The second 64 is the point of the last entry: it shows that the wait stops growing.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (double wait : waits) EXPECT_NEAR(UntilNextLoad(format), wait, 0.05);

    // The fill is restored while a 64 s wait is still running; the load at the end of that wait
    // succeeds and must set the attempt counter back to 0.
    SetFill(format, 1.0);
    UntilNextLoad(format);
    RunFrames(2);
    EXPECT_TRUE(mediated->IsReady(format, format == AdFormat::Rewarded ? "rv" : "inter"));
    EXPECT_EQ(
        format == AdFormat::Rewarded ? ads->rewardedRetryAttempt : ads->interstitialRetryAttempt,
        0);
    // No fill again before the show, so that the reload after closing is the first failure of a
    // new series. Its wait must be 2 s and not 64.
    SetFill(format, 0.0);
    if (format == AdFormat::Rewarded) {
        ads->ShowRVideo(Type::freeCoins);
    } else {
        ads->ShowInterstitial();
    }
    RunFrames(3);  // shown, closed, and the reload after closing fails
    // The tolerance is wider than above because part of the wait may already have passed in the
    // three frames before the measurement.
    EXPECT_NEAR(UntilNextLoad(format), 2.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Formats, MediatedLoadFailures,
                         ::testing::Values(BackOffCase{"Interstitial", AdFormat::Interstitial},
                                           BackOffCase{"Rewarded", AdFormat::Rewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a full-screen request should do, by what the mediation service holds.
struct FallbackCase {
    const char* name;
    const char* mediatedSettings;
    bool mediatedShows;
};

// Four states of the mediation service: an ad ready, no ad, an ad whose show throws, and a service
// that throws when asked whether it has one. The last three must all end with the direct network
// showing.
const FallbackCase kFallbacks[] = {
    {"MediatedReady", "latency=0", true},
    {"NothingMediated", "latency=0,fill=0", false},
    {"MediatedShowThrows", "latency=0,throw=show.interstitial,throw=show.rewarded", false},
    {"MediatedQueriesThrow", "latency=0,throw=isReady.interstitial,throw=isReady.rewarded", false},
};

class MediatedFallbacks : public MediatedTest,
                          public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(MediatedFallbacks, InterstitialAndRewardedGoToTheDirectNetworkWhenMediationHasNone) {
    const FallbackCase& c = GetParam();
    Start(c.mediatedSettings);
    StartDirect();
    RunSeconds(5.5);  // the direct network has loaded its interstitial and rewarded video
    ads->InitializeRewardedAds();
    RunFrames(2);
    const int interstitialLoads = Mediated(AdFormat::Interstitial).loadsRequested;

    ads->ShowInterstitial();
    RunFrames(3);
    EXPECT_EQ(Mediated(AdFormat::Interstitial).shown, c.mediatedShows ? 1 : 0);
    EXPECT_EQ(DirectShown(AdFormat::Interstitial), c.mediatedShows ? 0 : 1);
    // Applies only where mediation had no fill. In the two throwing cases its ad did load, so no
    // extra request is expected.
    if (!c.mediatedShows && Mediated(AdFormat::Interstitial).loadsFailed > 0) {
        EXPECT_GT(Mediated(AdFormat::Interstitial).loadsRequested, interstitialLoads)
            << "a mediated load is started too";
    }

    // Set to another type first, so the check below proves that ShowRVideo stored its own
    // argument.
    UserReward::rewardType = Type::freeCoins;
    ads->ShowRVideo(Type::addAttacks);
    EXPECT_EQ(UserReward::rewardType, Type::addAttacks);
    RunFrames(3);
    EXPECT_EQ(Mediated(AdFormat::Rewarded).shown, c.mediatedShows ? 1 : 0);
    EXPECT_EQ(DirectShown(AdFormat::Rewarded), c.mediatedShows ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Services, MediatedFallbacks, ::testing::ValuesIn(kFallbacks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediatedTest, EveryReadyInterstitialIsShownAndAClosedOneIsReloaded) {
    Start();
    RunSeconds(kSetUp);
    for (int shown = 1; shown <= 3; ++shown) {
        ads->ShowInterstitial();
        // Covers the show, the close and the reload. The next pass depends on all three, since it
        // needs another ad to be ready.
        RunFrames(3);
        EXPECT_EQ(Mediated(AdFormat::Interstitial).shown, shown);
    }
    EXPECT_TRUE(Logged("Interstitial dismissed"));
}

TEST_F(MediatedTest, AReadyRewardedVideoPaysInTheSameCallAndItsEndPaysNothingMore) {
    engine::Object* popUp = engine::Object::Create("PopUp");
    // Hidden at the start, so that the pop-up becoming active is the sign of a payment.
    popUp->SetActive(false);
    engine::Object::Create("Reward")->AddComponent<RewardPanel>([&](RewardPanel& r) {
        r.rewardPanel = popUp;
        r.rewardTxt = engine::Object::Create("Amount")->AddComponent<engine::Text>();
    });
    GlobalData::SetCoins(0);
    Start();
    RunSeconds(kSetUp);
    ads->InitializeRewardedAds();
    RunFrames(2);

    ads->ShowRVideo(Type::freeCoins);
    EXPECT_TRUE(popUp->activeSelf()) << "paid before the video even opened";
    // No frame has run since the request, so the network has not opened the video yet although the
    // reward is already on offer.
    EXPECT_EQ(Mediated(AdFormat::Rewarded).shown, 0);
    RewardPanel::ins->ConfirmReward();
    // Closed again so that a second payment at the end of the video would be noticed by its
    // reopening.
    popUp->SetActive(false);  // as the panel's confirm button does
    RunFrames(4);
    EXPECT_EQ(Mediated(AdFormat::Rewarded).rewards, 1) << "watched to the end";
    EXPECT_TRUE(Logged("Rewarded ad received reward"));
    EXPECT_FALSE(popUp->activeSelf()) << "the end of the video pays nothing more";
    // The coins were set to 0 above, so 200 is the whole amount of one confirmed reward.
    EXPECT_EQ(GlobalData::Coins(), 200);
    EXPECT_TRUE(mediated->IsReady(AdFormat::Rewarded, "rv")) << "reloaded after closing";
}

/// The app-open attempt of a resume, counted as the mediated app-open loads it starts (none is
/// ever ready, so each attempt asks for one).
class MediatedResumes : public MediatedTest,
                        public ::testing::WithParamInterface<std::pair<double, int>> {};

TEST_P(MediatedResumes, AResumeWithinFiveSecondsOfTheLastOneTriesNoAppOpenAd) {
    const auto [gap, attempts] = GetParam();
    Start("latency=0,appOpen.fill=0");
    engine::Object::Create("AppOpen")->AddComponent<AppOpenManager>();
    // The extra five seconds put the first resume well clear of the start, so that only the gap
    // between the two resumes decides the result.
    RunSeconds(kSetUp + 5.0);
    const int before = Mediated(AdFormat::AppOpen).loadsRequested;
    for (int resume = 0; resume < 2; ++resume) {
        engine::Application::Pause();
        RunFrames(1);
        engine::Application::Resume();
        RunFrames(1);
        // The gap runs after the first resume only. With 3 s the second resume is ignored, leaving
        // one attempt; with 6 s both count.
        if (resume == 0) RunSeconds(gap);
    }
    EXPECT_EQ(Mediated(AdFormat::AppOpen).loadsRequested - before, attempts);
}

INSTANTIATE_TEST_SUITE_P(Gaps, MediatedResumes,
                         ::testing::Values(std::pair{3.0, 1}, std::pair{6.0, 2}));

TEST_F(MediatedTest, ASecondManagerStaysQuietAndTheMenuSetsUpRewardedHandlersOnce) {
    StartAttribution();
    Start("latency=0,rewarded.revenue=0.0125");
    engine::Object::Create("Ads2")->AddComponent<Ads>();
    RunSeconds(kSetUp);
    // Three visits to the menu. Handlers attached on each one would report the same video three
    // times, and a second active manager would add its own report.
    for (int visit = 0; visit < 3; ++visit) ads->InitializeRewardedAds();
    RunFrames(2);
    // Drops what the set-up's banners have reported, so that only the video's impression is left
    // to count.
    AttributionCallScript::ClearSentImpressions();

    ads->ShowRVideo(Type::freeCoins);
    RunFrames(4);
    auto records = AttributionCallScript::SentImpressions();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ad_type, 1);
    // Revenue of 0.0125 for one impression times 1000 gives 12.5.
    EXPECT_DOUBLE_EQ(records[0].ad_ecpm, 12.5);
    EXPECT_EQ(records[0].currency_type, "USD");
    EXPECT_EQ(records[0].ad_id, "product_id");
    EXPECT_TRUE(records[0].is_rendered);
}

/// Which attribution type each mediated format reports, or none without the attribution
/// component.
TEST_F(MediatedTest, PaidImpressionsOfEachFormatReachAttributionWithTheirType) {
    Start("latency=0");
    RunSeconds(kSetUp);
    ads->ShowRectBanner();
    ads->InitializeRewardedAds();
    RunFrames(2);
    // Ads were already seen during the set-up; without the component their impressions are not
    // sent.
    EXPECT_TRUE(AttributionCallScript::SentImpressions().empty()) << "no attribution component";

    StartAttribution();
    RunFrames(1);
    ads->ShowInterstitial();
    RunFrames(3);
    ads->ShowRVideo(Type::freeCoins);
    RunFrames(3);
    ads->HideRectBanner();
    ads->ShowRectBanner();  // already seen: a banner pays once for each ad it loads
    RunFrames(2);
    std::vector<int> types;
    for (const auto& record : AttributionCallScript::SentImpressions())
        types.push_back(record.ad_type);
    // In the order of the shows: the interstitial with type 3, then the rewarded video with type
    // 1. The rectangle shown again adds no entry.
    EXPECT_EQ(types, (std::vector<int>{3, 1}));
}

}  // namespace
}  // namespace game::mediatedtest
