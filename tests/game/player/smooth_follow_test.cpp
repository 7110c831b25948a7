// The camera rig: following, swiping, framing engaged enemies and shaking the live camera.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/Prefs.h"
#include "game/player/SmoothFollow.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rig {
    // Each rig gets an empty in-memory store before its engine is built, so a setting saved in one
    // case cannot reach the next. The group camera starts inactive, which is the state with no
    // enemy engaged. The engine owns the objects, and the raw pointers below last only as long as
    // it does.
    Rig() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        engine = std::make_unique<engine::Engine>();
        groupVcam = engine::Object::Create("GroupVcam");
        groupVcam->SetActive(false);
        auto* groupObject = engine::Object::Create("TargetGroup");
        group = groupObject->AddComponent<engine::TargetGroup>();
        rig = engine::Object::Create("CameraRig");
        follow = rig->AddComponent<SmoothFollow>([&](SmoothFollow& f) {
            f.targetGroup = group;
            f.groupVcam = groupVcam;
        });
    }

    // An angle that may come back as 350 or as -10 for the same heading, so comparisons near the
    // wrap have to fold the difference.
    float Yaw() const { return rig->transform().eulerAngles().y; }

    std::unique_ptr<engine::Engine> engine;
    engine::Object* groupVcam = nullptr;
    engine::TargetGroup* group = nullptr;
    engine::Object* rig = nullptr;
    SmoothFollow* follow = nullptr;
};

// The point that lies the given distance behind something facing this heading. Heading 0 faces +z,
// so it gives (0, 0, -distance), and heading 90 gives (-distance, 0, 0). Height is left at zero
// and checked separately.
glm::vec3 Behind(float headingDegrees, float distance) {
    const float h = glm::radians(headingDegrees);
    return {-std::sin(h) * distance, 0.0f, -std::cos(h) * distance};
}

TEST(SmoothFollow, DriftsBehindTheTargetTheShortWayRound) {
    struct Case {
        float rigYaw, targetYaw;
        float heading;  // one frame of rotationDamping 3 moves 5% of the short way
    };
    // One frame moves 3 / 60 = 0.05 of the signed shortest difference. From 10 to 350 that
    // difference is -20, giving 10 - 1 = 9, and from 0 to 190 it is -170, giving -8.5. An exact
    // half turn goes the positive way.
    const Case cases[] = {
        {0, 90, 4.5f}, {10, 350, 9.0f}, {350, 10, 351.0f}, {0, 180, 9.0f}, {0, 190, -8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rig " << c.rigYaw << ", target " << c.targetYaw);
        Rig scene;
        auto* dino = engine::Object::Create("Raptor");
        dino->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        dino->transform().SetEulerAngles({0.0f, c.targetYaw, 0.0f});
        scene.follow->target = dino;
        scene.rig->transform().SetEulerAngles({0.0f, c.rigYaw, 0.0f});
        // Exactly one frame, because the expected numbers are single easing steps and a second
        // frame would compound them.
        scene.engine->Frame(kFrame);

        const glm::vec3 at = scene.rig->transform().position();
        const glm::vec3 behind = Behind(c.heading, 10.0f);
        EXPECT_NEAR(at.x, behind.x, 1e-3f);
        EXPECT_NEAR(at.z, behind.z, 1e-3f);
        // The rig starts at height 0 and the target stands at 2, so the wanted height is 7 and one
        // frame covers 2/60 of it, about 0.233.
        EXPECT_NEAR(at.y, 7.0f * 2.0f / 60.0f, 1e-3f) << "height eases toward 2 + 5";
        // The remainder folds a difference of a full turn to zero, so a yaw set as 350 and read
        // back as -10 still matches.
        EXPECT_NEAR(std::remainder(scene.Yaw() - c.rigYaw, 360.0f), 0.0f, 1e-3f)
            << "following never turns the rig";
    }
}

TEST(SmoothFollow, WithoutATargetTheRigStays) {
    Rig scene;
    scene.rig->transform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    scene.engine->RunFrames(30, kFrame);
    const glm::vec3 at = scene.rig->transform().position();
    // Exact equality is intended: without a target nothing may write the position, not even a
    // rounding error's worth.
    EXPECT_EQ(at, glm::vec3(3.0f, 4.0f, 5.0f));
}

TEST(SmoothFollow, SwipesTurnTheRigBySensitivityUnlessTheGroupCameraFrames) {
    struct Case {
        float sensitivity;
        bool grouped;
        float degreesPerStep;
    };
    const Case cases[] = {{0.5f, false, 3.0f}, {1.0f, false, 6.0f}, {0.5f, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sensitivity " << c.sensitivity << (c.grouped ? ", grouped" : ""));
        Rig scene;
        // Must follow the construction of the rig, which installs a new store.
        GlobalData::Setsensitivity(c.sensitivity);
        scene.groupVcam->SetActive(c.grouped);
        engine::Input::System().Source<engine::ScriptedInput>().HoldAxis("Mouse X", 1.0f);
        // Runs one frame with the axis already held before the starting yaw is read, so the
        // measurement begins with the swipe under way.
        scene.engine->Frame(kFrame);
        const float before = scene.Yaw();
        int steps = 0;
        // The turn happens per physics step, not per frame, and a frame of 1/60 s may contain no
        // step at all. Counting the steps that really ran keeps the expected angle exact. Five
        // steps at 6 degrees come to 30, far from the wrap at 360.
        while (steps < 5) {
            scene.engine->Frame(kFrame);
            steps += scene.engine->lastFrameSteps();
        }
        EXPECT_NEAR(scene.Yaw() - before, c.degreesPerStep * steps, 1e-2f);
    }
}

TEST(SmoothFollow, TheGroupCameraFramesExactlyWhileAnEnemyIsEngaged) {
    struct Change {
        bool add;
        int who;  // 0 the player, 1 and 2 enemies
        float weight, radius;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::size_t members;
        bool grouped;
    };
    // The player joins first in every case, so it is expected to be member 0 throughout.
    const Change player{true, 0, 1.5f, 35.0f};
    // The group camera is on exactly when the group has more than one member. With two enemies,
    // one death leaves player and enemy, so it stays on; when the only enemy dies it goes off
    // again.
    const Case cases[] = {
        {"the player alone", {player}, 1, false},
        {"an enemy engages", {player, {true, 1, 1, 50}}, 2, true},
        {"two engage, one dies",
         {player, {true, 1, 1, 50}, {true, 2, 1, 50}, {false, 1, 1, 0}},
         2,
         true},
        {"the only enemy dies", {player, {true, 1, 1, 50}, {false, 1, 1, 0}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig scene;
        scene.engine->Frame(kFrame);
        engine::Object* dinos[] = {engine::Object::Create("Raptor"), engine::Object::Create("Rex"),
                                   engine::Object::Create("Trike")};
        for (const Change& change : c.changes) {
            scene.follow->ChangeTargetGroup(change.add, *dinos[change.who], change.weight,
                                            change.radius);
        }
        ASSERT_EQ(scene.group->members.size(), c.members);
        EXPECT_EQ(scene.groupVcam->activeSelf(), c.grouped);
        // mainTrans has to switch together with the camera: the group camera while framing, the
        // rig itself otherwise.
        EXPECT_EQ(scene.follow->mainTrans.get(), c.grouped ? scene.groupVcam : scene.rig);
        // Adding and removing enemies must leave the player's own entry untouched.
        EXPECT_EQ(scene.group->members[0].weight, 1.5f);
        EXPECT_EQ(scene.group->members[0].radius, 35.0f);
    }
}

class Shake : public ::testing::Test {
protected:
    // Creates a camera with silent noise, so a gain other than zero can only come from a shake.
    // With listed false the camera exists in the scene but the rig does not know it, which lets a
    // test make a foreign camera live.
    engine::CameraNoise* AddVcam(int priority, bool listed) {
        auto* vcam = engine::Object::Create("Vcam")->AddComponent<engine::VirtualCamera>(
            [&](engine::VirtualCamera& v) { v.priority = priority; });
        if (listed) rig.follow->vcams.emplace_back(vcam);
        return vcam->object().AddComponent<engine::CameraNoise>([](engine::CameraNoise& n) {
            n.amplitudeGain = 0.0f;
            n.frequencyGain = 0.0f;
        });
    }
    void Run(double seconds) { rig.engine->RunSeconds(seconds, kFrame); }

    Rig rig;
};

TEST_F(Shake, ShakesTheLiveCameraForItsDurationThenStills) {
    engine::CameraNoise* background = AddVcam(10, true);
    engine::CameraNoise* live = AddVcam(20, true);
    // The arguments are frequency, amplitude and duration, in that order. Three different values
    // make a swapped pair show up in the checks below.
    rig.follow->ShakeCamera(2.0f, 3.0f, 1.0f);
    EXPECT_EQ(live->amplitudeGain, 3.0f);
    EXPECT_EQ(live->frequencyGain, 2.0f);
    EXPECT_EQ(background->amplitudeGain, 0.0f);
    // Both gains hold steady for the whole second and do not fade: still full at 0.9 s and zero at
    // 1.1 s.
    Run(0.9);
    EXPECT_EQ(live->amplitudeGain, 3.0f);
    Run(0.2);
    EXPECT_EQ(live->amplitudeGain, 0.0f);
    EXPECT_EQ(live->frequencyGain, 0.0f);
}

TEST_F(Shake, ANewRequestRestartsWithItsOwnGainsAndDuration) {
    engine::CameraNoise* live = AddVcam(20, true);
    rig.follow->ShakeCamera(1.0f, 1.0f, 2.0f);
    Run(1.0);
    // Comes one second in, so the first request would end at 2.0 s and this one ends at 2.5 s. The
    // checks fall at 2.2 s and 2.6 s. If the first request's stop were still pending, it would
    // silence the camera before the former.
    rig.follow->ShakeCamera(5.0f, 6.0f, 1.5f);
    EXPECT_EQ(live->amplitudeGain, 6.0f);
    EXPECT_EQ(live->frequencyGain, 5.0f);
    Run(1.2);  // past the first request's end
    EXPECT_EQ(live->amplitudeGain, 6.0f);
    Run(0.4);
    EXPECT_EQ(live->amplitudeGain, 0.0f);
}

TEST_F(Shake, WithoutALiveCameraOfItsOwnNothingShakes) {
    struct Case {
        const char* what;
        bool listedActive;
        bool unlistedLive;
    };
    // In the second case the rig does have an active camera, but one outside its list has the
    // higher priority. The rig must then report none rather than fall back to its own best camera.
    const Case cases[] = {
        {"no camera is active", false, false},
        {"the live camera is not one of the rig's", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CameraNoise* listed = AddVcam(10, true);
        listed->object().SetActive(c.listedActive);
        engine::CameraNoise* other = c.unlistedLive ? AddVcam(30, false) : nullptr;
        EXPECT_EQ(rig.follow->GetCurrentVirtualCam(), nullptr);
        rig.follow->ShakeCamera(5.0f, 6.0f, 1.0f);
        EXPECT_EQ(listed->amplitudeGain, 0.0f);
        if (other) {
            EXPECT_EQ(other->amplitudeGain, 0.0f);
        }
        // Both cases share one rig, so the list is emptied before its camera is destroyed, and the
        // next case starts without leftovers.
        rig.follow->vcams.clear();
        engine::Destroy(&listed->object());
        if (other) engine::Destroy(&other->object());
    }
}

}  // namespace
}  // namespace game
