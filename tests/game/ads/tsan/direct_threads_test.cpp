// The direct network answers on a thread of its own. Whatever it tells the manager must be acted
// on the main thread: these run in the ordinary test build and again under ThreadSanitizer,
// which sees any field the manager would touch from the network's thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ads/DirectFixture.h"
#include "game/hud/InGamePlayerOffers.h"
#include "game/save/GlobalData.h"

namespace game::directtest {
namespace {

using sdk::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The in-quest offer owns the playerOffer reward: paying it closes the offer panel.
class RewardThreads : public DirectTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        engine::Object* panel = engine::Object::Create("OfferPanel");
        probe = panel->AddComponent<ThreadProbe>();
        engine::Object::Create("Offers")->AddComponent<InGamePlayerOffers>(
            [&](InGamePlayerOffers& o) {
                o.lockPanel = panel;
                o.unlockedPlayerID = 3;
            });
        GlobalData::SetPlayerID(0);
        Start("latency=0,fullScreen=1");
        RunSeconds(kStartUp);
        ASSERT_TRUE(manager->rewardedAd);
    }
    ThreadProbe* probe = nullptr;
};

TEST_P(RewardThreads, AWatchedVideoPaysOnTheMainThreadAnUnfinishedOneNeverPays) {
    const bool watched = GetParam();
    const auto shownFirst = manager->rewardedAd;
    manager->ShowRVideo(UserReward::RewardType::playerOffer);
    RunFrames(2);
    if (!watched) {
        ASSERT_TRUE(sim->CloseFullScreenAd());
    }
    RunSeconds(1.5);

    EXPECT_EQ(GlobalData::PlayerID(), watched ? 3 : 0);
    if (watched) {
        EXPECT_THAT(probe->deactivatedOn, ElementsAre(mainThread));
    } else {
        EXPECT_THAT(probe->deactivatedOn, IsEmpty());
    }
    EXPECT_EQ(manager->wasShowingAd, watched);
    // Only an earned reward loads the next video; otherwise the used one stays held.
    EXPECT_EQ(Counts(AdFormat::Rewarded).loadsRequested, watched ? 2 : 1);
    EXPECT_EQ(manager->rewardedAd == shownFirst, !watched);

    // The next request must not replay the used ad (it would fail for good): it loads anew,
    // and the one after that plays and pays.
    manager->ShowRVideo(UserReward::RewardType::playerOffer);
    RunFrames(3);
    EXPECT_EQ(Counts(AdFormat::Rewarded).showsFailed, 0);
    if (!watched) {
        EXPECT_EQ(Counts(AdFormat::Rewarded).loadsRequested, 2);
        manager->ShowRVideo(UserReward::RewardType::playerOffer);
        RunSeconds(1.5);
        EXPECT_EQ(GlobalData::PlayerID(), 3);
    }
    EXPECT_THAT(OffMainLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Direct, RewardThreads, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "watched" : "closedEarly"; });

TEST_F(DirectTest, EveryCallbackOfAFullSessionIsActedOnTheMainThread) {
    Start("latency=0.2,fullScreen=0.5,refresh=1");
    manager->SubscribeState();
    RunSeconds(kStartUp);
    manager->ShowBanner(sdk::AdSize::MediumRectangle);
    manager->ShowAdoptiveBanner();
    manager->LoadRI();
    manager->OpenAdInspector();
    RunSeconds(1.0);
    manager->ShowBanner(sdk::AdSize::MediumRectangle);
    manager->ShowInterstitial();  // its return resumes the app: an app-open load
    RunSeconds(2.0);
    manager->ShowRInter(UserReward::RewardType::freeCoins);
    RunSeconds(2.0);
    manager->ShowAppOpenAd();
    RunSeconds(2.0);
    manager->ShowRVideo(UserReward::RewardType::freeCoins);
    RunSeconds(2.0);

    for (const char* line : {"Initialization complete.", "Interstitial ad loaded.",
                             "Interstitial ad recorded an impression.", "Interstitial ad closed.",
                             "Rewarded interstitial ad closed.", "App open ad closed.",
                             "Rewarded ad closed.", "MRec Banner ad loaded.",
                             "Adoptive Banner ad loaded.", "Ad inspector opened successfully."}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    EXPECT_GE(Counts(AdFormat::AppOpen).shown, 1);
    EXPECT_THAT(OffMainLines(), IsEmpty());
}

TEST_F(DirectTest, AnswersArrivingAfterTheManagerIsGoneAreDropped) {
    Start("latency=0.5,fullScreen=0");
    RunSeconds(kStartUp);
    manager->ShowRVideo(UserReward::RewardType::freeCoins);
    manager->LoadRI();
    manager->LoadAppOpen();
    RunFrames(1);
    engine::Destroy(&manager->object());
    TakeLines();
    RunSeconds(2.0);
    EXPECT_FALSE(AdsManager_Direct::ins);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

}  // namespace
}  // namespace game::directtest
