#include <gtest/gtest.h>

#include "game/ads/PacingFixture.h"

namespace game {
namespace {

using pacingtest::AdsStage;
using sdk::AdFormat;

struct AppOpenCase {
    const char* name;
    /// How the mediation service answers app-open loads and shows.
    const char* mediated;
    bool withDirect;
    bool mediatedShows;
    /// A new mediated load starts (none while one waits to be shown, or when loads throw).
    bool mediatedLoads;
    bool directShows;
};

const AppOpenCase kAppOpen[] = {
    {"MediatedReady", "latency=0", true, true, false, false},
    {"MediatedEmptyDirectShows", "latency=0,appOpen.fill=0", true, false, true, true},
    {"MediatedEmptyNoDirect", "latency=0,appOpen.fill=0", false, false, true, false},
    // A service that throws while showing has shown nothing: the direct side still gets its go.
    {"MediatedThrowsOnShow", "latency=0,throw=show.appOpen", true, false, false, true},
    {"MediatedThrowsOnLoad", "latency=0,appOpen.fill=0,throw=load", true, false, false, true},
};

class AppOpen : public AdsStage, public ::testing::WithParamInterface<AppOpenCase> {
protected:
    // Both services up, with the direct network holding an app-open ad it could show.
    void Start(const char* mediatedWords, bool withDirect) {
        InstallMediated(mediatedWords);
        InstallDirect("latency=0");
        MakeAds();
        if (withDirect) MakeDirect();
        manager = &MakeAppOpen();
        RunSeconds(1.0);
    }

    AppOpenManager* manager = nullptr;
};

TEST_F(AppOpen, TheServiceComingUpTriesOnceAndLetsTheDirectSideLoad) {
    Start("latency=0,appOpen.latency=5", true);
    EXPECT_EQ(AppOpenManager::Instance.get(), manager);
    EXPECT_EQ(MediatedLoads(AdFormat::AppOpen), 1);
    EXPECT_EQ(MediatedShown(AdFormat::AppOpen), 0);
    EXPECT_EQ(DirectLoads(AdFormat::AppOpen), 1) << "the direct network loads on first demand";
    EXPECT_EQ(DirectShown(AdFormat::AppOpen), 0);
}

TEST_P(AppOpen, ShowsTheMediatedAdOrFallsBackToTheDirectOne) {
    const AppOpenCase& c = GetParam();
    Start(c.mediated, c.withDirect);
    const int mediatedLoads = MediatedLoads(AdFormat::AppOpen);
    const int mediatedShown = MediatedShown(AdFormat::AppOpen);
    ASSERT_EQ(DirectShown(AdFormat::AppOpen), 0);

    AppOpenManager::Instance->ShowAdIfReady();
    // One frame lets each service open what it was asked to show, and no more: the resume
    // after a full-screen ad comes a frame later and would try again.
    engine.RunFrames(1, pacingtest::kFrame);

    EXPECT_EQ(MediatedShown(AdFormat::AppOpen) - mediatedShown, c.mediatedShows ? 1 : 0);
    EXPECT_EQ(MediatedLoads(AdFormat::AppOpen) - mediatedLoads, c.mediatedLoads ? 1 : 0);
    EXPECT_EQ(DirectShown(AdFormat::AppOpen), c.directShows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, AppOpen, ::testing::ValuesIn(kAppOpen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpen, TheLatestManagerTakesOver) {
    Start("latency=0", false);
    AppOpenManager& later = MakeAppOpen();
    RunSeconds(0.1);
    EXPECT_EQ(AppOpenManager::Instance.get(), &later);
    engine::Destroy(&later.object());
    RunSeconds(0.1);
    EXPECT_FALSE(AppOpenManager::Instance) << "no stale manager is left behind";
}

TEST_F(AppOpen, WithoutTheMediatedManagerOnlyTheDirectSideTries) {
    Start("latency=0", true);
    engine::Destroy(&Ads::ins->object());
    RunSeconds(0.1);

    manager->ShowAdIfReady();
    engine.RunFrames(1, pacingtest::kFrame);
    EXPECT_EQ(DirectShown(AdFormat::AppOpen), 1);
}

}  // namespace
}  // namespace game
