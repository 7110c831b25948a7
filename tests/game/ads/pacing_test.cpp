#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "game/ads/PacingFixture.h"

namespace game {
namespace {

using pacingtest::AdsStage;
using pacingtest::kFrame;
using sdk::AdFormat;

struct Span {
    double at = 0.0;
    double length = 0.0;
};

struct PacingCase {
    const char* name;
    /// The game stands still (time scale 0) for this long, in real time.
    std::optional<Span> pause;
    /// Another screen (the pause menu) asks for an interstitial at this real time.
    std::optional<double> otherInterstitialAt;
    double runFor;
    /// Real times at which the notice goes up, and at which a mediated interstitial shows.
    std::vector<double> notices;
    std::vector<double> interstitials;
};

const PacingCase kPacing[] = {
    {"EveryFortySeconds", {}, {}, 125.0, {40.0, 80.0, 120.0}, {41.5, 81.5, 121.5}},
    {"PausedSixtySecondsMidPeriod", Span{20.0, 60.0}, {}, 125.0, {100.0}, {101.5}},
    // The notice's 1.5 s count game time too: the ad waits for the game to run again.
    {"PausedDuringTheNotice", Span{40.5, 10.0}, {}, 60.0, {40.0}, {51.5}},
    {"OtherInterstitialsDoNotMoveIt", {}, 30.0, 85.0, {40.0, 80.0}, {30.0, 41.5, 81.5}},
};

class Pacing : public AdsStage, public ::testing::WithParamInterface<PacingCase> {
protected:
    void SetUp() override {
        InstallMediated("latency=0");
        MakeAds();
        engine::Object* pacing = engine::Object::Create("ADDelay");
        panel = engine::Object::Create("Panel", pacing);
        panel->SetActive(false);
        delay = pacing->AddComponent<ADDelay>([this](ADDelay& d) { d.adDelayPanel = panel; });
    }

    engine::Object* panel = nullptr;
    ADDelay* delay = nullptr;
};

// Within a few frames: each period ends on the first frame past it, and the service answers on
// the frame after a request.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 0.1) << what << " #" << i;
    }
}

TEST_P(Pacing, AnnouncesThenShowsOnGameTimeOnly) {
    const PacingCase& c = GetParam();
    std::vector<double> notices, interstitials;
    bool wasUp = false;
    int shown = 0;
    const int frames = static_cast<int>(std::lround(c.runFor / kFrame));
    for (int frame = 1; frame <= frames; ++frame) {
        const double now = frame * kFrame;
        if (c.pause) {
            if (std::abs(now - c.pause->at) < kFrame / 2) engine::Time::SetTimeScale(0.0);
            if (std::abs(now - c.pause->at - c.pause->length) < kFrame / 2) {
                engine::Time::SetTimeScale(1.0);
            }
        }
        if (c.otherInterstitialAt && std::abs(now - *c.otherInterstitialAt) < kFrame / 2) {
            Ads::ins->ShowInterstitial();
        }
        engine.RunFrames(1, kFrame);
        if (panel->activeSelf() && !wasUp) notices.push_back(now);
        wasUp = panel->activeSelf();
        for (; shown < MediatedShown(AdFormat::Interstitial); ++shown) interstitials.push_back(now);
    }
    ExpectTimes(notices, c.notices, "notices");
    ExpectTimes(interstitials, c.interstitials, "interstitials");
    EXPECT_FALSE(panel->activeSelf()) << "the notice is down once the ad is asked for";
}

INSTANTIATE_TEST_SUITE_P(Ads, Pacing, ::testing::ValuesIn(kPacing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pacing, WithoutTheAdFrontTheNoticeStillGoesAndNothingIsAsked) {
    engine::Destroy(&Ads::ins->object());
    delay->adDelayTimer = 5.0f;
    RunSeconds(5.5);
    EXPECT_TRUE(panel->activeSelf());
    RunSeconds(1.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(MediatedLoads(AdFormat::Interstitial), 0);
}

}  // namespace
}  // namespace game
