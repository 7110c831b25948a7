// The intro film: which set of actors stays, when the film and the hand-over come, and the
// footfalls that shake the live camera.

#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/anim/Director.h"
#include "engine/anim/Timeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/CamShakeTrigger.h"
#include "game/flow/IntroManager.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

// Builds a small cutscene scene by hand and runs the intro manager and the foot triggers in it,
// one 1/60 s frame at a time. Each test stores a PlayerID, then calls Make, which fills the
// models, directors and camera groups and wires them into the manager. Index i means the same set
// in all three vectors. The tests then advance time and read which sets are left, what plays and
// how far the camera noise is turned up. Pointers to a dropped set must not be followed after the
// frame that destroys it, so survivors are looked up by name.
constexpr int kSets = 4;

/// The cutscene scene in small: per roster number a model, a director with a timeline of the
/// given length and a group of two cameras (the second ranked higher), plus the opening
/// camera, the dust and the loading screen.
class IntroTest : public flowtest::FlowTest {
protected:
    // Appends to the three vectors without clearing them, so a test that calls it twice has to
    // empty them first. Store the PlayerID before the call, as every test here does.
    IntroManager& Make(double timelineSeconds = 12.0,
                       const std::function<void(IntroManager&)>& wire = {}) {
        // The four directors share this one asset, so the film lasts equally long whichever set is
        // selected.
        auto asset = std::make_shared<engine::TimelineAsset>();
        asset->duration = timelineSeconds;
        loading = engine::Object::Create("Loading");
        loading->SetActive(false);
        startVcam = engine::Object::Create("StartVcam");
        // 50 outranks the 10 and 11 of the set cameras, so while this camera is active it wins
        // over them.
        startVcam->AddComponent<engine::VirtualCamera>()->priority = 50;
        startVcam->SetActive(false);
        // With no play on activation, dust seen playing later must have been started by a
        // footfall.
        dust = engine::Object::Create("Dust")->AddComponent<engine::ParticleSystem>(
            [](engine::ParticleSystem& p) { p.playOnActivate = false; });
        for (int i = 0; i < kSets; ++i) {
            const std::string n = std::to_string(i);
            engine::Object* model = engine::Object::Create("Model" + n);
            model->SetActive(false);
            models.push_back(model);
            auto* director = engine::Object::Create("Director" + n)
                                 ->AddComponent<engine::Director>([&](engine::Director& d) {
                                     d.playableAsset = asset;
                                     // Left to itself the director would start with the scene;
                                     // here only the manager can start it, which the delay test
                                     // relies on.
                                     d.playOnAwake = false;
                                 });
            directors.push_back(director);
            engine::Object* group = engine::Object::Create("Cams" + n);
            for (int c = 0; c < 2; ++c) {
                engine::Object* cam = engine::Object::Create("Cam" + std::to_string(c), group);
                // Priorities 10 and 11: with both cameras active, Cam1 is the live one, and Cam0
                // takes over when Cam1 is switched off.
                cam->AddComponent<engine::VirtualCamera>()->priority = 10 + c;
                cam->AddComponent<engine::CameraNoise>([](engine::CameraNoise& noise) {
                    // Both gains rest at zero, so any other reading comes from a shake, and a
                    // return to zero marks its end.
                    noise.amplitudeGain = 0.0f;
                    noise.frequencyGain = 0.0f;
                });
            }
            group->SetActive(false);
            groups.push_back(group);
        }
        intro = engine::Object::Create("Intro")->AddComponent<IntroManager>([&](IntroManager& m) {
            for (int i = 0; i < kSets; ++i) {
                m.players.emplace_back(models[i]);
                m.directors.emplace_back(directors[i]);
                m.vcamsCollectionContainer.emplace_back(groups[i]);
            }
            m.startVcam = startVcam;
            m.stepEffect = dust;
            m.loadingScreen = loading;
            // Runs last, so a test can override anything set above.
            if (wire) wire(m);
        });
        ground = engine::Object::Create("Terrain");
        // The tests hand this object's collider straight to OnContactBegin instead of moving a
        // foot onto it.
        ground->tag = "Ground";
        groundCollider = ground->AddComponent<engine::SphereCollider>();
        return *intro;
    }
    /// The sets still there, by roster number, as "model director cameras".
    std::vector<std::string> Kept() {
        RunFrames(1);  // destruction falls due, and hooks run, at the end of a frame
        std::vector<std::string> kept;
        for (int i = 0; i < kSets; ++i) {
            kept.push_back(
                std::string(engine::Engine::Current().Find("Model" + std::to_string(i)) ? "m"
                                                                                        : "-") +
                (engine::Engine::Current().Find("Director" + std::to_string(i)) ? "d" : "-") +
                (engine::Engine::Current().Find("Cams" + std::to_string(i)) ? "c" : "-"));
        }
        return kept;
    }
    // The step point is a child placed away from the foot, so dust found at (3, 0, 4) shows that
    // the point's position was used.
    CamShakeTrigger& Foot(const std::string& name) {
        engine::Object* foot = engine::Object::Create(name);
        engine::Object* point = engine::Object::Create(name + "Point", foot);
        point->transform().SetPosition({3.0f, 0.0f, 4.0f});
        return *foot->AddComponent<CamShakeTrigger>(
            [point](CamShakeTrigger& t) { t.stepPoint = point; });
    }
    // Children are indexed in the order Make created them: 0 is the camera with priority 10, 1 the
    // one with 11. Call it only for the set that was kept, since it goes through that group's
    // pointer.
    engine::CameraNoise* Noise(int set, int cam) {
        return groups[set]->transform().GetChild(cam)->object().GetComponent<engine::CameraNoise>();
    }

    std::vector<engine::Object*> models;
    std::vector<engine::Director*> directors;
    std::vector<engine::Object*> groups;
    engine::Object* loading = nullptr;
    engine::Object* startVcam = nullptr;
    engine::ParticleSystem* dust = nullptr;
    engine::Object* ground = nullptr;
    engine::SphereCollider* groundCollider = nullptr;
    IntroManager* intro = nullptr;
};

TEST_F(IntroTest, KeepsTheSetOfTheSelectedDinosaurOrOfTheTestNumbers) {
    struct Case {
        const char* what;
        int playerId;
        bool testScene;
        std::vector<std::string> kept;
    };
    // PlayerID counts from 0, the test numbers from 1: PlayerID 2 keeps index 2, while test model
    // 1 keeps index 0 and timeline 3 keeps index 2. A model and a director can therefore come from
    // different sets, and the cameras go with the director.
    const Case cases[] = {
        {"PlayerID 2", 2, false, {"---", "---", "mdc", "---"}},
        {"test model 1, timeline 3", 1, true, {"m--", "---", "-dc", "---"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load("Intro");
        // Load has replaced the scene, and Make only appends. Without the clearing, index 0 to 3
        // would still point at the previous case's objects.
        models.clear();
        directors.clear();
        groups.clear();
        GlobalData::SetPlayerID(c.playerId);
        Make(12.0, [&](IntroManager& m) {
            // The test numbers are filled in for both cases, so the first also shows that they are
            // ignored while testScene is off.
            m.testScene = c.testScene;
            m.testPlayerNum = 1;
            m.testDirectorNum = 3;
        });
        EXPECT_EQ(Kept(), c.kept);
        const int set = c.testScene ? 2 : c.playerId;
        EXPECT_EQ(intro->currentDirector.get(), directors[set]);
        ASSERT_EQ(intro->vcams.size(), 2u);
        EXPECT_EQ(intro->vcams[1]->object().name, "Cam1");
        EXPECT_TRUE(groups[set]->activeSelf());
    }
}

TEST_F(IntroTest, PlaysAfterTheDelayAndHandsOverWhenTheTimelineHasRun) {
    GlobalData::SetPlayerID(1);
    Make(12.0);
    RunFrames(1);
    EXPECT_TRUE(startVcam->activeSelf());
    // With the frame above this is about 0.92 s, and the next step reaches 1.12 s, so the start
    // delay of about 1 s falls in between.
    RunSeconds(0.9);
    EXPECT_FALSE(intro->isCutScenePlaying);
    RunSeconds(0.2);
    EXPECT_TRUE(intro->isCutScenePlaying);
    EXPECT_EQ(directors[1]->state(), engine::PlayState::Playing);
    EXPECT_FALSE(startVcam->activeSelf());
    RunSeconds(11.8);  // 12.9 s since the scene started
    EXPECT_FALSE(loading->activeSelf());
    // A 12 s timeline started at about 1 s ends near 13 s; the two checks stand at 12.92 s and
    // 13.12 s.
    RunSeconds(0.2);
    EXPECT_TRUE(loading->activeSelf());
}

// Index 4 lies outside the four sets, so the manager has to notice before it indexes them. With no
// director there is no film whose end could open the loading screen, hence it must open within the
// first frame.
TEST_F(IntroTest, ASelectionWithNoSetOpensTheLoadingScreenAtOnce) {
    GlobalData::SetPlayerID(kSets);  // one past the last set
    Make();
    RunFrames(1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(intro->currentDirector);
}

TEST_F(IntroTest, AFootOnTheGroundBeforeTheFilmRaisesNothing) {
    GlobalData::SetPlayerID(0);
    Make();
    CamShakeTrigger& foot = Foot("Foot");
    RunFrames(1);
    // One frame in, the start delay is still running. The contact must leave isTriggered unset, or
    // the foot would already be resting when the film starts.
    foot.OnContactBegin(*groundCollider);
    EXPECT_FALSE(foot.isTriggered);
    EXPECT_FALSE(dust->isPlaying());
}

TEST_F(IntroTest, FootfallsShakeTheLiveCameraAndEachFootRests) {
    GlobalData::SetPlayerID(0);
    Make();
    CamShakeTrigger& left = Foot("Left");
    CamShakeTrigger& right = Foot("Right");
    RunSeconds(1.1);
    ASSERT_TRUE(intro->isCutScenePlaying);
    // Cam1 has the higher priority, so it is the camera the footfalls should shake.
    engine::CameraNoise* live = Noise(0, 1);
    left.OnContactBegin(*groundCollider);
    EXPECT_TRUE(left.isTriggered);
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_EQ(dust->object().transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(live->amplitudeGain, 1.0f);
    EXPECT_EQ(live->frequencyGain, 2.0f);
    RunSeconds(0.1);
    right.OnContactBegin(*groundCollider);  // the second restarts the 0.2 s shake
    // Now 0.25 s after the left foot and 0.15 s after the right: a shake that had not been
    // restarted would have ended at 0.2 s.
    RunSeconds(0.15);
    EXPECT_EQ(live->amplitudeGain, 1.0f);
    // 0.25 s after the right foot, so the restarted shake is over too.
    RunSeconds(0.1);
    EXPECT_EQ(live->amplitudeGain, 0.0f);
    // A foot rests 0.7 s after its footfall.
    left.OnContactBegin(*groundCollider);
    EXPECT_EQ(live->amplitudeGain, 0.0f);
    // The left foot's first contact was 0.35 s before the refused one and is now 0.75 s old, past
    // the 0.7 s rest. Had the refused contact restarted the rest, this one would be refused as
    // well.
    RunSeconds(0.4);
    left.OnContactBegin(*groundCollider);
    EXPECT_EQ(live->amplitudeGain, 1.0f);
}

TEST_F(IntroTest, AShakeAcrossACutStillsTheCameraShakenFirst) {
    GlobalData::SetPlayerID(0);
    Make();
    RunSeconds(1.1);
    intro->ShakeCamera(2.0f, 1.0f, 0.2f);
    EXPECT_EQ(Noise(0, 1)->amplitudeGain, 1.0f);
    // Cam0 is now the highest active camera of the set, so the second shake has to go there.
    groups[0]->transform().GetChild(1)->object().SetActive(false);  // the timeline cuts
    intro->ShakeCamera(2.0f, 1.0f, 0.2f);
    // The second shake must reset the camera it leaves; otherwise Cam1 would keep its amplitude of
    // 1, as the running shake now belongs to Cam0.
    EXPECT_EQ(Noise(0, 1)->amplitudeGain, 0.0f);
    EXPECT_EQ(Noise(0, 0)->amplitudeGain, 1.0f);
    RunSeconds(0.25);
    EXPECT_EQ(Noise(0, 0)->amplitudeGain, 0.0f);
}

}  // namespace
}  // namespace game
