// Which virtual camera is live, and where the brain puts the main camera.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The priority is set in the initialiser, so the camera has it by the time the caller gets the
// pointer. An engine has to exist before this is called.
VirtualCamera* MakeVirtualCamera(int priority) {
    return Object::Create("VCam")->AddComponent<VirtualCamera>(
        [&](VirtualCamera& v) { v.priority = priority; });
}

TEST(VirtualCamera, LiveIsHighestPriorityActiveThenMostRecentlyActivated) {
    Log::SetEcho(false);
    // The defaults let a row name only the priority for an ordinary camera that is switched on.
    struct Cam {
        int priority;
        bool objectActive = true;
        bool enabled = true;
    };
    struct Case {
        const char* what;
        std::vector<Cam> cams;
        int reactivate = -1;  // switched off and on again after all are made
        int destroy = -1;
        int live = -1;  // index, or -1 for none
    };
    const Case cases[] = {
        {"highest wins", {{10}, {20}, {15}}, -1, -1, 1},
        {"inactive object skipped", {{10}, {20, false}, {15}}, -1, -1, 2},
        {"disabled component skipped", {{10}, {20, true, false}}, -1, -1, 0},
        {"tie goes to the last made", {{10}, {10}, {10}}, -1, -1, 2},
        {"tie goes to the last reactivated", {{10}, {10}}, 0, -1, 0},
        {"destroyed drops out at once", {{10}, {30}, {20}}, -1, 1, 2},
        {"none active", {{10, false}}, -1, -1, -1},
        {"negative priorities still rank", {{-5}, {-1}}, -1, -1, 1},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<VirtualCamera*> cams;
        for (const Cam& cam : c.cams) {
            VirtualCamera* v = MakeVirtualCamera(cam.priority);
            // Each camera is made active and then given its state, so the order of activation is
            // the order of the row. That is why a tie goes to the last one.
            v->object().SetActive(cam.objectActive);
            v->SetEnabled(cam.enabled);
            cams.push_back(v);
        }
        if (c.reactivate >= 0) {
            // Off and on again makes this camera the latest to be activated, so it overtakes an
            // equal that was made after it.
            cams[c.reactivate]->object().SetActive(false);
            cams[c.reactivate]->object().SetActive(true);
        }
        // No frame runs between this and the question below, so the destroyed camera must already
        // be out of the running before it is torn down.
        if (c.destroy >= 0) Destroy(&cams[c.destroy]->object());
        VirtualCamera* expected = c.live >= 0 ? cams[c.live] : nullptr;
        EXPECT_EQ(CameraSystem::Get().LiveCamera(), expected) << c.what;
        for (std::size_t i = 0; i < cams.size(); ++i) {
            // The destroyed camera is left out, and for the rest exactly the expected one may call
            // itself live. With none expected, all of them must say no.
            if (static_cast<int>(i) == c.destroy) continue;
            EXPECT_EQ(cams[i]->IsLive(), cams[i] == expected) << c.what << ", camera " << i;
        }
    }
}

// Compares axis by axis, since positions that went through a rotation carry rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// The engine is a member and so is built before the constructor body, which creates objects that
// need it. The chase camera sits at priority 10, leaving room for a test to put another one above
// it.
struct BrainStage {
    BrainStage() {
        Log::SetEcho(false);
        Object* cameraObject = Object::Create("Main Camera");
        // The tag is what lets `Camera::main` find this camera.
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->AddComponent<CameraBrain>();
        player = Object::Create("Player");
        player->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
        chase = MakeVirtualCamera(10);
        chase->follow = player;
        chase->lookAt = player;
        // The offset is measured in the player's own frame: two up and five behind. With the
        // player facing +X that is (-5, 2, 0) in the world.
        chase->followOffset = {0.0f, 2.0f, -5.0f};
    }
    Engine engine;
    Camera* camera = nullptr;
    Object* player = nullptr;
    VirtualCamera* chase = nullptr;
};

TEST(CameraBrain, PutsTheMainCameraAtTheLiveCameraPose) {
    BrainStage stage;
    Object::Create("Overlay")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), stage.camera) << "only the tagged camera is main";

    // The brain places the camera during a frame, so each change below needs one before the pose
    // is read.
    stage.engine.Frame(kFrame);
    Transform& view = stage.camera->transform();
    EXPECT_TRUE(Near(view.position(), {-5.0f, 2.0f, 0.0f})) << "behind the player's heading";
    // The target is at the origin, so the view runs from (-5, 2, 0) straight towards it.
    EXPECT_TRUE(Near(view.forward(), glm::normalize(glm::vec3(5.0f, -2.0f, 0.0f))));

    stage.player->transform().SetPosition({10.0f, 0.0f, 3.0f});
    stage.engine.Frame(kFrame);
    EXPECT_TRUE(Near(view.position(), {5.0f, 2.0f, 3.0f})) << "follows a moving target";

    // This camera follows nothing, so its own transform is the pose. One frame is enough to get
    // there: the brain cuts and does not blend.
    VirtualCamera* cutaway = MakeVirtualCamera(20);
    cutaway->transform().SetPosition({0.0f, 50.0f, 0.0f});
    stage.engine.Frame(kFrame);
    EXPECT_TRUE(Near(view.position(), {0.0f, 50.0f, 0.0f})) << "cuts to the higher priority";
    cutaway->object().SetActive(false);
    stage.engine.Frame(kFrame);
    EXPECT_TRUE(Near(view.position(), {5.0f, 2.0f, 3.0f})) << "and back when it goes";
}

TEST(CameraBrain, NoiseShakesWithinItsAmplitudeAndRepeatsExactly) {
    // Each run has a stage, and so an engine, of its own. Nothing carries over from one run to the
    // next, and two runs with the same settings can be compared exactly.
    auto run = [](float amplitude) {
        BrainStage stage;
        stage.chase->object().AddComponent<CameraNoise>([&](CameraNoise& n) {
            n.amplitudeGain = amplitude;
            n.frequencyGain = 2.0f;
        });
        std::vector<glm::vec3> offsets;
        for (int i = 0; i < 30; ++i) {
            stage.engine.Frame(kFrame);
            // The virtual camera keeps the steady pose and only the main camera is shaken, so the
            // difference between them is the noise alone.
            offsets.push_back(stage.camera->transform().position() -
                              stage.chase->transform().position());
        }
        return offsets;
    };
    // With no amplitude the offset must be exactly zero, not just small.
    for (const glm::vec3& offset : run(0.0f)) EXPECT_EQ(offset, glm::vec3(0.0f));

    const float amplitude = 3.0f;
    std::vector<glm::vec3> shaken = run(amplitude);
    float largest = 0.0f;
    for (const glm::vec3& offset : shaken) {
        for (int axis = 0; axis < 3; ++axis) largest = std::max(largest, std::fabs(offset[axis]));
    }
    EXPECT_GT(largest, 0.0f);
    // The limit holds for each axis by itself, so the length of the whole offset may be greater.
    EXPECT_LE(largest, amplitude * CameraNoise::kPositionAmplitude + 1e-5f);
    EXPECT_EQ(run(amplitude), shaken);
}

}  // namespace
}  // namespace engine
