// The in-world ads' set-up: its first frame, its audio-ad period on game time, the random
// subset of its boards, its log lines, and the consent it waits for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/InWorldAdsInit.h"
#include "game/save/GlobalData.h"
#include "sdk/InWorldPlacement.h"
#include "support/Stage.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Notes every operation asked of it, with the game time it was asked at.
class RecordingSdk final : public sdk::InWorldAdSdk {
public:
    void SetCamera(engine::Camera* camera) override {
        // A null camera is written down as "none", so a missing camera shows up as a failed
        // comparison and not as a crash.
        calls.push_back(camera ? "SetCamera " + camera->object().name : "SetCamera none");
    }
    void Initialize() override {
        calls.push_back("Initialize");
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    void SetMaxActiveAdContents(int count) override {
        calls.push_back("SetMaxActiveAdContents " + std::to_string(count));
    }
    void PreloadAudioAd() override { calls.push_back("PreloadAudioAd"); }
    void PlayAudioAd() override {
        // Both clocks are noted for each request. Game time stands still at time scale 0 and real
        // time does not, so the difference between the two lists is the length of the pause.
        calls.push_back("PlayAudioAd");
        plays.push_back(engine::Time::time());
        playsReal.push_back(engine::Time::realtimeSinceStartup());
    }

    // Adds up the handlers over all the events, so one figure shows both that the component has
    // subscribed and that it has left nothing behind.
    std::size_t Handlers() const {
        return onPlacementLoaded.size() + onPlacementVisible.size() + onPlacementViewable.size() +
               onPlacementClicked.size() + onPlacementFailed.size() + onAdContentLoaded.size() +
               onAdContentVisible.size() + onAdContentViewable.size() + onAdContentClicked.size() +
               onAdContentFailed.size() + onAudioAdLoad.size() + onAudioAdCancel.size() +
               onAudioAdReadyToPlay.size() + onAudioAdPlay.size() +
               onAudioAdIncompletePlaythrough.size() + onAudioAdFinish.size();
    }

    std::vector<std::string> calls;
    std::vector<float> plays;
    std::vector<float> playsReal;
    bool initialized = false;
};

class InWorldAds : public ::testing::Test {
protected:
    // The in-memory store goes in first because the consent is saved after it. The service is set
    // before any test can create the component that looks for it. Consent is given by default;
    // tests that need it withheld set it to 0 themselves.
    InWorldAds() {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        GlobalData::SetUserConsent(1);
        InWorldAdsInit::SetSdk(service);
        lines_ = engine::Log::AddListener(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    // The order matters. The stage goes first, so its components are torn down while the service
    // and the log listener still exist. The listener captures this fixture and must be removed
    // before the log vector is destroyed.
    ~InWorldAds() override {
        stage_.reset();
        engine::Log::RemoveListener(lines_);
        InWorldAdsInit::SetSdk(nullptr);
    }

    // The set-up with `children` boards below it, and the world camera beside it.
    InWorldAdsInit& Make(int children = 0) {
        engine::Object* camera = engine::Object::Create("World Camera");
        auto* lens = camera->AddComponent<engine::Camera>();
        engine::Object* root = engine::Object::Create("InWorldAds");
        for (int i = 0; i < children; ++i)
            engine::Object::Create("Board" + std::to_string(i), root);
        // The camera is assigned in the creation callback, so that it is in place before the
        // component's first frame hands it to the service.
        return *root->AddComponent<InWorldAdsInit>(
            [lens](InWorldAdsInit& a) { a.mainCamera = lens; });
    }

    // Copies the lines from index first to the end; first must not be greater than the size of the
    // log.
    std::vector<std::string> LogFrom(std::size_t first) const {
        return {log.begin() + static_cast<std::ptrdiff_t>(first), log.end()};
    }

    /// A new engine in place of the last one, for each case of a table.
    stage::Stage& Fresh() {
        // The old engine is destroyed before the new one is built. Assigning alone would construct
        // the second while the first was still alive.
        stage_.reset();
        stage_ = std::make_unique<stage::Stage>();
        // Table tests work through this returned reference, since the stage member is bound once,
        // to the first engine.
        return *stage_;
    }

    // Declared before the reference below, because members are initialised in order of declaration
    // and the reference dereferences this pointer.
    std::unique_ptr<stage::Stage> stage_ = std::make_unique<stage::Stage>();
    stage::Stage& stage = *stage_;
    std::shared_ptr<RecordingSdk> service = std::make_shared<RecordingSdk>();
    std::vector<std::string> log;

private:
    std::size_t lines_ = 0;
};

TEST_F(InWorldAds, TheFirstFrameHandsOverTheCameraListensThenStartsTheService) {
    InWorldAdsInit& ads = Make();
    EXPECT_TRUE(service->calls.empty()) << "nothing before the first frame";
    stage.RunFrames(1);
    EXPECT_EQ(InWorldAdsInit::instance.get(), &ads);
    // ElementsAre demands exactly these calls in exactly this order, so an extra call fails as
    // well.
    EXPECT_THAT(service->calls, ElementsAre("SetCamera World Camera", "Initialize",
                                            "SetMaxActiveAdContents 10", "PreloadAudioAd"));
    EXPECT_EQ(service->Handlers(), 16u) << "one handler on each of the sixteen events";

    engine::Destroy(&ads.object());
    // The frame gives the destruction time to take effect before the handlers are counted.
    stage.RunFrames(1);
    EXPECT_EQ(service->Handlers(), 0u) << "the scene's component leaves the service with it";
    EXPECT_FALSE(InWorldAdsInit::instance);
}

TEST_F(InWorldAds, WithoutConsentNothingOfTheServiceRuns) {
    GlobalData::SetUserConsent(0);
    InWorldAdsInit& ads = Make(1);
    // Twelve seconds go past the first audio request, due at 10 s, so the timer is covered along
    // with the first frame. The phase change is then called by hand to cover that way in too.
    stage.RunSeconds(12.0);
    ads.OnGamePhaseChange(nullptr);
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(service->Handlers(), 0u);
}

TEST_F(InWorldAds, AudioAdsAreAskedForOnGameTimeAt10And50And90Seconds) {
    struct Case {
        const char* what;
        double pauseAt;   // game seconds; negative for no pause
        double pauseFor;  // real seconds at time scale 0
    };
    const Case cases[] = {
        {"no pause", -1.0, 0.0},
        {"paused between the first and the second", 30.0, 20.0},
        {"paused between the second and the third", 70.0, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Stage& run = Fresh();
        // A new recorder for each case starts with empty lists, and it has to be installed before
        // Make creates the component.
        auto recording = std::make_shared<RecordingSdk>();
        InWorldAdsInit::SetSdk(recording);
        Make();
        if (c.pauseAt >= 0.0) {
            run.RunSeconds(c.pauseAt);
            engine::Time::SetTimeScale(0.0);
            run.RunSeconds(c.pauseFor);
            engine::Time::SetTimeScale(1.0);
            // Brings the game time to 95 s whatever the pause: in the second case 30 s before it
            // and 65 s after it, with 20 real seconds in between that must not count.
            run.RunSeconds(95.0 - c.pauseAt);
        } else {
            run.RunSeconds(95.0);
        }
        ASSERT_EQ(recording->plays.size(), 3u);
        // The timer is a float summed frame by frame and set back to 0 when it falls due, so a
        // request may come a frame or two after its second.
        constexpr double kFrames = 4.0 / 60.0;
        const double expected[] = {10.0, 50.0, 90.0};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(recording->plays[i], expected[i], kFrames) << i;
            // Only requests due after the pause are late in real time. With 20 s of pause at 30 s,
            // the real times are 10, 70 and 110; with 7.5 s at 70 s they are 10, 50 and 97.5.
            const double paused = c.pauseAt >= 0.0 && expected[i] > c.pauseAt ? c.pauseFor : 0.0;
            EXPECT_NEAR(recording->playsReal[i], expected[i] + paused, kFrames) << i;
        }
    }
}

TEST_F(InWorldAds, ActivateRandomChildrenClampsTheCountIntoTheFieldAndShowsThatMany) {
    struct Case {
        int asked, kept;
    };
    // Five boards set the upper limit: -1 is raised to 0 and 9 is lowered to 5. The clamped number
    // is also written back to the component's field, which the test reads afterwards.
    const Case cases[] = {{-1, 0}, {2, 2}, {9, 5}, {0, 0}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        stage::Stage& run = Fresh();
        InWorldAdsInit& ads = Make(5);
        ads.numberOfActiveChildren = c.asked;
        ads.ActivateRandomChildren();
        EXPECT_EQ(ads.numberOfActiveChildren, c.kept);
        int active = 0;
        for (engine::Transform* child : ads.transform().children()) {
            active += child->object().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, c.kept);
    }
}

TEST_F(InWorldAds, ActivateRandomChildrenDrawsEveryPairOfFiveAndKeepsTheSceneOrder) {
    InWorldAdsInit& ads = Make(5);
    std::set<std::string> pairs;
    // There are ten ways to pick two of five. If each is equally likely, the chance that 200 draws
    // miss one of them is below one in a hundred million.
    for (int draw = 0; draw < 200; ++draw) {
        ads.ActivateRandomChildren();
        std::string pair;
        for (engine::Transform* child : ads.transform().children()) {
            // The last character of the name is the board's number. The children are walked in
            // scene order, so boards 1 and 3 always give "13" and never "31", and a pair is
            // counted once.
            if (child->object().activeSelf()) pair += child->object().name.back();
        }
        // The test does not set the count, so this also pins the component's default of two active
        // boards.
        ASSERT_EQ(pair.size(), 2u);
        pairs.insert(pair);
    }
    EXPECT_EQ(pairs.size(), 10u) << "all ten pairs of five boards come up";
    std::vector<std::string> order;
    for (engine::Transform* child : ads.transform().children())
        order.push_back(child->object().name);
    EXPECT_THAT(order, ElementsAre("Board0", "Board1", "Board2", "Board3", "Board4"));
}

TEST_F(InWorldAds, EveryEventIsLoggedInItsOwnWords) {
    InWorldAdsInit& ads = Make(1);
    // The handlers are attached on the first frame; events raised before it would reach nobody.
    stage.RunFrames(1);
    engine::Object* board = engine::Object::Create("Board");
    auto* placement = board->AddComponent<sdk::InWorldPlacement>();
    const sdk::AudioAdInfo ad{"a-7", "Tide Cola", 6.5};
    const std::string details = ad.ToString();
    // Marks where the log stands, so that lines from the set-up stay out of the comparison.
    const std::size_t first = log.size();

    RecordingSdk& s = *service;
    s.onPlacementLoaded.Raise(*placement, "p1");
    s.onPlacementVisible.Raise(*placement, "p1");
    s.onPlacementViewable.Raise(*placement, "p1");
    s.onPlacementClicked.Raise(*placement, "p1");
    s.onPlacementFailed.Raise(*placement, "p2");
    const sdk::AdContentInfo content{"c1", "p1", "Tide Cola"};
    // The five ad content events leave no line: the expected list goes straight from the failed
    // placement to the first audio line.
    s.onAdContentLoaded.Raise(content);
    s.onAdContentVisible.Raise(content);
    s.onAdContentViewable.Raise(content);
    s.onAdContentClicked.Raise(content);
    s.onAdContentFailed.Raise(content);
    s.onAudioAdLoad.Raise(&ad);
    s.onAudioAdCancel.Raise(&ad, sdk::AudioAdCancelReason::PlaybackError);
    // A cancel can come without an ad. Its details are then empty, which leaves two spaces in the
    // expected line.
    s.onAudioAdCancel.Raise(nullptr, sdk::AudioAdCancelReason::NoFill);
    s.onAudioAdReadyToPlay.Raise(&ad);
    s.onAudioAdPlay.Raise(&ad);
    s.onAudioAdIncompletePlaythrough.Raise(&ad);
    s.onAudioAdFinish.Raise(&ad, false);
    s.onAudioAdFinish.Raise(&ad, true);
    ads.PlayAudioAd();

    EXPECT_THAT(
        LogFrom(first),
        ElementsAre(
            "Placement Loaded (p1)", "Placement Visible (p1)", "Placement Viewable (p1)",
            "Placement Clicked (p1)", "Placement Failed (p2)", "Audio: load audio ad " + details,
            "Audio: cancel audio ad " + details + " (reason: PlaybackError)",
            "Audio: cancel audio ad  (reason: NoFill)", "Audio: audio ad ready to play " + details,
            "Audio: play audio ad " + details, "Audio: incomplete playthrough " + details,
            "Audio: finish audio ad " + details + " (complete: False)",
            "Audio: finish audio ad " + details + " (complete: True)", "CalllPlayeAudioAd"));
    // Pins the text of the details themselves, since the list above only compares them with the
    // same function's output.
    EXPECT_EQ(details, "AudioAd(id: a-7, advertiser: Tide Cola, duration: 6.5 s)");
}

TEST_F(InWorldAds, ACustomInteractionReachesTheBoardOnlyWithConsent) {
    for (int consent : {1, 0}) {
        SCOPED_TRACE(consent);
        stage::Stage& run = Fresh();
        GlobalData::SetUserConsent(consent);
        InWorldAdsInit& ads = Make();
        run.RunFrames(1);
        auto* placement = engine::Object::Create("Board")->AddComponent<sdk::InWorldPlacement>();
        ads.TriggerCustomInteraction(*placement);
        // With consent the registry holds one interaction for the board; without it the trigger
        // must leave none.
        EXPECT_EQ(sdk::PlacementRegistry::Get().TakeInteractions().size(), consent == 1 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace game
