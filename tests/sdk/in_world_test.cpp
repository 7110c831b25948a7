// The simulated in-world ad service: boards filled up to the maximum, seen through a camera
// (in view, behind a hill, too small to count), clicks, and audio ads from load to finish.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/InWorldPlacement.h"
#include "sdk/sim/SimulatedInWorldAdSdk.h"
#include "support/Stage.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;

// Text that is refused fails the calling test; empty text leaves the defaults.
InWorldSettings Settings(std::string_view text) {
    InWorldSettings settings;
    EXPECT_EQ(settings.Apply(text), std::nullopt) << text;
    return settings;
}

// A camera at the origin looking along +z, 60 degrees of view, on a 1920 × 1080 screen.
engine::Camera* Camera() {
    // The fixture's tests do not hand this camera to the service, which has to find it through the
    // engine.
    engine::Object* object = engine::Object::Create("Main Camera");
    object->tag = "MainCamera";
    return object->AddComponent<engine::Camera>([](engine::Camera& c) { c.fieldOfView = 60.0f; });
}

// A board of `width` × `height` metres at `position`, square to a camera looking along +z.
InWorldPlacement* Board(const std::string& id, glm::vec3 position, float width = 4.0f,
                        float height = 2.0f) {
    // The id doubles as the object's name, which is how a test finds a board again. The renderer
    // is added first because the placement keeps a pointer to it.
    engine::Object* object = engine::Object::Create(id);
    object->transform().SetPosition(position);
    auto* surface = object->AddComponent<engine::MeshRenderer>(
        [](engine::MeshRenderer& r) { r.material = engine::Material::Make("Unlit"); });
    return object->AddComponent<InWorldPlacement>([&](InWorldPlacement& p) {
        p.placementId = id;
        p.width = width;
        p.height = height;
        p.surface = surface;
    });
}

// A ridge across the view, `height` metres high, from z = 20 to z = 30.
void Ridge(float height) {
    engine::Object* ground = engine::Object::Create("Island");
    ground->AddComponent<engine::Terrain>([height](engine::Terrain& t) {
        t.width = 41;
        t.depth = 41;
        t.cellSize = 5.0f;
        t.origin = {-100.0f, -2.0f, -100.0f};
        // 41 samples 5 m apart span 200 m, from -100 to 100, stored row by row with x running
        // fastest. Rows 24, 25 and 26 lie at z = 20, 25 and 30 (-100 + 5 × 24 = 20) and form the
        // ridge.
        t.heights.assign(41 * 41, 0.0f);
        for (int z = 0; z < 41; ++z) {
            const float worldZ = -100.0f + 5.0f * static_cast<float>(z);
            if (worldZ >= 20.0f && worldZ <= 30.0f) {
                for (int x = 0; x < 41; ++x) t.heights[z * 41 + x] = height;
            }
        }
    });
}

// Turns the service's events into short lines of text, in three logs: one for placements, one for
// ad contents, one for audio ads. A test that loops over cases calls Start once per case, and has
// to clear the logs it reads and detach the old service itself.
class InWorld : public ::testing::Test {
public:
    void Start(std::string_view settings = "") {
        sdk = std::make_unique<SimulatedInWorldAdSdk>(Settings(settings));
        sdk->Attach(stage.engine());
        // Listening starts before the test can call Initialize or play an ad, so no event of
        // interest is missed.
        Listen();
    }
    ~InWorld() override {
        // Runs while the stage still exists, since members are destroyed after this body. Tests
        // that loop have already detached their last service, so this may be a second Detach on
        // the same one.
        if (sdk) sdk->Detach();
    }

    void Listen() {
        auto placement = [this](const char* what) {
            // `what` is kept as a bare pointer, which holds because the names passed in are string
            // literals.
            return [this, what](const InWorldPlacement&, const std::string& id) {
                heard.push_back(std::string(what) + " " + id);
            };
        };
        sdk->onPlacementLoaded.Add(placement("loaded"));
        sdk->onPlacementVisible.Add(placement("visible"));
        sdk->onPlacementViewable.Add(placement("viewable"));
        sdk->onPlacementClicked.Add(placement("clicked"));
        sdk->onPlacementFailed.Add(placement("failed"));
        auto content = [this](const char* what) {
            return [this, what](const AdContentInfo& c) {
                contents.push_back(std::string(what) + " " + c.placementId);
            };
        };
        sdk->onAdContentLoaded.Add(content("loaded"));
        sdk->onAdContentVisible.Add(content("visible"));
        sdk->onAdContentViewable.Add(content("viewable"));
        sdk->onAdContentClicked.Add(content("clicked"));
        sdk->onAdContentFailed.Add(content("failed"));
        auto audio = [this](const char* what) {
            return [this, what](const AudioAdInfo* ad) {
                // The ad may be null, in which case the line carries no id: a load that finds no
                // ad is heard as "cancel NoFill".
                audioHeard.push_back(std::string(what) + (ad ? " " + ad->id : ""));
            };
        };
        sdk->onAudioAdLoad.Add(audio("load"));
        sdk->onAudioAdReadyToPlay.Add(audio("ready"));
        sdk->onAudioAdPlay.Add(audio("play"));
        sdk->onAudioAdIncompletePlaythrough.Add(audio("incomplete"));
        sdk->onAudioAdCancel.Add([this](const AudioAdInfo* ad, AudioAdCancelReason reason) {
            audioHeard.push_back("cancel" + (ad ? " " + ad->id : "") + " " +
                                 std::string(ReasonName(reason)));
        });
        sdk->onAudioAdFinish.Add([this](const AudioAdInfo* ad, bool completed) {
            audioHeard.push_back("finish " + ad->id + (completed ? " complete" : " cut"));
        });
    }

    stage::Stage stage;
    std::unique_ptr<SimulatedInWorldAdSdk> sdk;
    std::vector<std::string> heard;
    std::vector<std::string> contents;
    std::vector<std::string> audioHeard;
};

TEST(InWorldSettingsWords, ReadTheSameFormAsTheAdSettings) {
    InWorldSettings settings;
    // A word without a prefix sets both kinds of ad, and a prefixed one sets only its own. So
    // fill=0.5 reaches placement and audio, while audio.latency=2 leaves the placement latency at
    // its default of 0.5.
    EXPECT_EQ(settings.Apply("fill=0.5,audio.latency=2,placement.failure=0.25,incomplete=0.3,"
                             "duration=4,seed=9"),
              std::nullopt);
    EXPECT_DOUBLE_EQ(settings.placement.fill, 0.5);
    EXPECT_DOUBLE_EQ(settings.audio.fill, 0.5);
    EXPECT_DOUBLE_EQ(settings.audio.latency, 2.0);
    EXPECT_DOUBLE_EQ(settings.placement.latency, 0.5);
    EXPECT_DOUBLE_EQ(settings.placement.failure, 0.25);
    EXPECT_DOUBLE_EQ(settings.audio.failure, 0.0);
    EXPECT_DOUBLE_EQ(settings.incomplete, 0.3);
    EXPECT_DOUBLE_EQ(settings.duration, 4.0);
    EXPECT_EQ(settings.seed, 9u);

    // These cover values out of range, an unknown group or word, a seed given to one group, a
    // missing value, empty entries and text that is no number.
    const char* bad[] = {"fill=2", "banner.fill=1", "audio.seed=3", "volume=1",     "latency=-1",
                         "fill",   "fill=0.5,,",    "duration=0",   "incomplete=x", "seed=-1"};
    for (const char* text : bad) {
        InWorldSettings unchanged;
        auto problem = unchanged.Apply(text);
        ASSERT_TRUE(problem.has_value()) << text;
        // "fill=0.5,," begins with a valid entry, so a fill still at 1.0 shows that refused text
        // is not applied in part.
        EXPECT_DOUBLE_EQ(unchanged.placement.fill, 1.0) << text;
    }
}

TEST_F(InWorld, NothingIsServedBeforeInitialisationAndNoMoreThanTheMaximumAfter) {
    Start("placement.latency=0.5");
    Board("a", {0, 0, 10});
    Board("b", {3, 0, 10});
    Board("c", {-3, 0, 10});
    // Two seconds is four times the latency, so the silence comes from the missing Initialize and
    // not from waiting too briefly.
    stage.RunSeconds(2.0);
    EXPECT_TRUE(heard.empty());

    sdk->SetMaxActiveAdContents(2);
    sdk->Initialize();
    // 0.45 s is just short of the 0.5 s latency and the next 0.1 s passes it. Three boards compete
    // for two places, and the two created first get them.
    stage.RunSeconds(0.45);
    EXPECT_TRUE(heard.empty()) << "answers take the latency";
    stage.RunSeconds(0.1);
    EXPECT_THAT(heard, ElementsAre("loaded a", "loaded b"));
    EXPECT_THAT(contents, ElementsAre("loaded a", "loaded b"));

    // Taking a board down makes room for the one waiting.
    stage.Find("a")->SetActive(false);
    // The request for c starts only once a is down, so it needs a full latency of its own: 0.6 s
    // covers the 0.5 s.
    stage.RunSeconds(0.6);
    EXPECT_THAT(heard, ElementsAre("loaded a", "loaded b", "loaded c"));
}

TEST_F(InWorld, AFilledBoardShowsTheAdsPictureAndAFailedOneIsToldSo) {
    struct Case {
        const char* settings;
        const char* heard;
        bool pictured;
    };
    const Case cases[] = {
        {"", "loaded a", true},
        {"placement.fill=0", "failed a", false},
        {"placement.failure=1", "failed a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        heard.clear();
        contents.clear();
        Start(c.settings);
        InWorldPlacement* board = Board("a", {0, 0, 10});
        sdk->Initialize();
        stage.RunSeconds(1.0);
        // No fill and a failure sound the same to a listener; both are heard as "failed", for the
        // placement and for its content.
        EXPECT_THAT(heard, ElementsAre(c.heard));
        EXPECT_THAT(contents, ElementsAre(c.heard));
        EXPECT_EQ(board->surface->material->GetTexture("_MainTex") != nullptr, c.pictured);
        // The board goes, and a frame runs, before the next case starts, so that the next service
        // meets only its own board "a".
        engine::Destroy(&board->object());
        stage.RunFrames(1);
        sdk->Detach();
    }
}

// A 4 × 2 board 10 m ahead covers about 3.4 % of a 60-degree view; at 30 m about 0.4 %.
TEST(InWorldSight, WhatTheCameraMakesOfABoard) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float ridge;  // 0: flat ground
        bool visible;
        double minShare, maxShare;
    };
    // At 10 m the view is 2 × 10 × tan 30° ≈ 11.5 m high and, at 16:9, 20.5 m wide, so 8 m² of
    // board is about 3.4 %. The edge is then at x ≈ 10.26: a board centred on 9.5 shows its part
    // from 7.5 to 10.26, about 69 % of it or 2.3 % of the screen.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, true, 0.03, 0.04},
        {"far ahead", {0, 0, 30}, 0, true, 0.002, 0.005},
        {"behind the camera", {0, 0, -10}, 0, false, 0, 0},
        {"off to the side", {30, 0, 10}, 0, false, 0, 0},
        {"partly off the edge, centre in view", {9.5f, 0, 10}, 0, true, 0.015, 0.03},
        {"behind a ridge", {0, 0, 40}, 6, false, 0, 0},
        {"before the ridge", {0, 0, 10}, 6, true, 0.03, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage per case keeps the camera, board and ridge of one case out of the next.
        stage::Stage stage;
        engine::Camera* camera = Camera();
        if (c.ridge > 0) Ridge(c.ridge);
        InWorldPlacement* board = Board("a", c.position);
        // Look needs no attached service and no frames; it judges the board from the positions and
        // the screen size it is given.
        const auto sight = SimulatedInWorldAdSdk::Look(*board, *camera, {1920, 1080});
        EXPECT_EQ(sight.visible, c.visible);
        if (c.visible) {
            EXPECT_GE(sight.screenShare, c.minShare);
            EXPECT_LE(sight.screenShare, c.maxShare);
        }
    }
}

TEST_F(InWorld, ABoardInViewIsVisibleAtOnceAndViewableAfterOneSecondOfGameTime) {
    Start("placement.latency=0");
    Camera();
    Board("near", {0, 0, 10});
    // Seen from the camera this board lies wholly behind "near": the line to its centre crosses z
    // = 10 at x ≈ 1.3, within near's ±2. It still counts as visible, so boards do not hide one
    // another.
    Board("far", {4, 0, 30});
    sdk->Initialize();
    stage.RunFrames(3);
    EXPECT_THAT(heard, ElementsAre("loaded near", "loaded far", "visible near", "visible far"));

    // The game is paused for a while: no game time passes, so nothing becomes viewable.
    heard.clear();
    // RunSeconds goes on running frames, but at a scale of 0 they add no game time, so three
    // seconds bring neither board nearer to viewable.
    engine::Time::SetTimeScale(0.0);
    stage.RunSeconds(3.0);
    EXPECT_TRUE(heard.empty());
    engine::Time::SetTimeScale(1.0);
    // 0.9 s plus the opening frames stays under the second, and 0.15 s more passes it.
    stage.RunSeconds(0.9);
    EXPECT_TRUE(heard.empty());
    stage.RunSeconds(0.15);
    EXPECT_THAT(heard, ElementsAre("viewable near")) << "the far one covers too little";
    stage.RunSeconds(5.0);
    EXPECT_THAT(heard, ElementsAre("viewable near")) << "each is raised once";
    EXPECT_THAT(contents, ElementsAre("loaded near", "loaded far", "visible near", "visible far",
                                      "viewable near"));
}

TEST_F(InWorld, LookingAwayStartsTheSecondAgain) {
    Start("placement.latency=0");
    engine::Camera* camera = Camera();
    Board("a", {0, 0, 10});
    sdk->Initialize();
    stage.RunSeconds(0.7);
    camera->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    stage.RunSeconds(0.5);
    camera->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // Looked at for 0.7 s twice, the board would be past one second if the two were added up. The
    // count starts again at the return, so it takes 0.7 + 0.4 s from there.
    stage.RunSeconds(0.7);
    // Coming back into view does not raise "visible" a second time.
    EXPECT_THAT(heard, ElementsAre("loaded a", "visible a"));
    stage.RunSeconds(0.4);
    EXPECT_THAT(heard, ElementsAre("loaded a", "visible a", "viewable a"));
}

TEST_F(InWorld, AnInteractionClicksAFilledBoardOnly) {
    Start("placement.latency=1");
    InWorldPlacement* board = Board("a", {0, 0, 10});
    sdk->Initialize();
    stage.RunFrames(2);
    // The ad is still a second away, so this interaction is heard nowhere and not counted.
    board->Interact();
    stage.RunSeconds(1.1);
    // Two interactions before the same frame are two clicks; they are not merged. There is no
    // camera here, so a click does not depend on the board being seen.
    board->Interact();
    board->Interact();
    stage.RunFrames(1);
    EXPECT_THAT(heard, ElementsAre("loaded a", "clicked a", "clicked a"));
    EXPECT_EQ(sdk->history().clicks, 2);
}

TEST_F(InWorld, AudioAdsRunFromLoadToFinishOrAreCancelledOrCutOff) {
    struct Case {
        const char* settings;
        bool preload;
        std::vector<std::string> heard;
    };
    // Preloaded or not, the events come in the same order, because a play without an ad loads one
    // first. An audio failure strikes at playback, after "ready", whereas a placement failure
    // strikes at the load.
    const Case cases[] = {
        {"", true, {"load audio-1", "ready audio-1", "play audio-1", "finish audio-1 complete"}},
        {"", false, {"load audio-1", "ready audio-1", "play audio-1", "finish audio-1 complete"}},
        {"audio.fill=0", false, {"load audio-1", "cancel NoFill"}},
        {"audio.failure=1",
         true,
         {"load audio-1", "ready audio-1", "cancel audio-1 PlaybackError"}},
        {"incomplete=1",
         true,
         {"load audio-1", "ready audio-1", "play audio-1", "incomplete audio-1",
          "finish audio-1 cut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        audioHeard.clear();
        // Each case has a new service, so its first ad is audio-1 again. Initialize is not called:
        // unlike boards, audio ads are served without it.
        Start(c.settings);
        if (c.preload) {
            sdk->PreloadAudioAd();
            stage.RunSeconds(2.0);
        }
        sdk->PlayAudioAd();
        // Long enough for the load and the whole ad at the default settings, so a missing "finish"
        // is not just a late one.
        stage.RunSeconds(20.0);
        EXPECT_EQ(audioHeard, c.heard);
        EXPECT_FALSE(sdk->audioAdPlaying());
        sdk->Detach();
    }
}

TEST_F(InWorld, APlayWhileOneIsPlayingIsRefusedAndTheJingleDucksTheMusicOnlyWhenAsked) {
    for (bool duck : {false, true}) {
        SCOPED_TRACE(duck ? "ducking" : "not ducking");
        audioHeard.clear();
        InWorldSettings settings = Settings("audio.latency=0,duration=4");
        settings.duckMusic = duck;
        Start("");
        sdk->SetSettings(settings);
        engine::NullAudioBackend& device = *engine::AudioSystem::Get().nullBackend();
        // Forgets the clips of the round before, so that the count below is this round's alone.
        device.Clear();
        sdk->PlayAudioAd();
        stage.RunFrames(3);
        ASSERT_TRUE(sdk->audioAdPlaying());
        ASSERT_EQ(device.played().size(), 1u);
        EXPECT_TRUE(device.played()[0].clip.starts_with("audio ad audio-1"));
        EXPECT_FLOAT_EQ(engine::AudioSystem::Get().loopDucking(),
                        duck ? SimulatedInWorldAdSdk::kDuckedGain : 1.0f);
        // The refused play starts no load and is told with a null ad, hence "cancel
        // AlreadyPlaying" without an id. The ad already running is not disturbed: 6 s covers its 4
        // s and it finishes complete.
        sdk->PlayAudioAd();
        stage.RunSeconds(6.0);
        EXPECT_THAT(audioHeard, ElementsAre("load audio-1", "ready audio-1", "play audio-1",
                                            "cancel AlreadyPlaying", "finish audio-1 complete"));
        // Full volume has to be back once the ad is over, whether or not it was lowered.
        EXPECT_FLOAT_EQ(engine::AudioSystem::Get().loopDucking(), 1.0f);
        sdk->Detach();
    }
}

}  // namespace
}  // namespace sdk
