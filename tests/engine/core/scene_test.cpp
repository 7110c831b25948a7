/*
 * Tests scene loading: when the swap happens, what outlives it, and who is told. LoadScene only
 * leaves a request that is carried out at the end of the frame, while LoadSceneNow swaps before it
 * returns. Scenes are registered as builder functions under a name, and the stage records the
 * hooks of the objects they spawn, so the tests can check the exact order of teardown, creation
 * and notification.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "support/Stage.h"

namespace {

using stage::OnceOn;
using stage::Recorder;
using stage::Spawn;
using stage::Stage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Compass : engine::Component {
    // Shared by all instances and not cleared by hand: the reference goes empty when the component
    // it names is destroyed, which the load test relies on.
    inline static engine::Ref<Compass> ins;
    void OnCreate() override {
        if (!ins) ins = this;
    }
};

// Meadow has a survivor and a local object whose frame asks for Forest.
void RegisterScenes() {
    engine::SceneManager::Register("stage/Meadow", [] {
        Recorder* keeper = Spawn("Keeper");
        // Not marked as kept itself; it survives as a child of Keeper.
        Spawn("Pocket", &keeper->object());
        engine::KeepAcrossLoads(&keeper->object());
        Recorder* local = Spawn("Local", nullptr, OnceOn("OnFrame", [](Recorder&) {
                                    engine::SceneManager::LoadScene("stage/Forest");
                                    Stage::Record("asked for Forest");
                                }));
        local->object().AddComponent<Compass>();
    });
    engine::SceneManager::Register("stage/Forest", [] { Spawn("Tree"); });
}

TEST(SceneLoad, AtTheEndOfTheFrameKeepsSurvivorsAndDestroysTheRest) {
    Stage s;
    RegisterScenes();
    std::vector<std::string> loads;
    engine::SceneManager::AddLoadedListener([&](const std::string& name) {
        loads.push_back(name);
        Stage::Record("loaded " + name);
    });
    ASSERT_TRUE(s.engine().LoadSceneNow("stage/Meadow"));
    ASSERT_TRUE(Compass::ins);
    engine::Ref<engine::Object> keeper = s.Find("Keeper");
    // Drops the calls recorded while Meadow was built, so the list below holds only those of the
    // next frame.
    s.TakeCalls();

    s.RunFrames(1);
    // Local still has its whole frame; the swap comes after the frame's last hook.
    EXPECT_THAT(
        s.CallsOf({"OnAfterFrame", "OnDeactivate", "OnDestroy", "OnCreate", "OnActivate"}),
        ElementsAre("Keeper.OnAfterFrame", "Pocket.OnAfterFrame", "Local.OnAfterFrame",
                    "Local.OnDeactivate", "Local.OnDestroy", "Tree.OnCreate", "Tree.OnActivate"));
    // Listeners are told last, after the new scene's objects have been created and activated.
    EXPECT_EQ(s.calls.back(), "loaded stage/Forest");
    EXPECT_THAT(loads, ElementsAre("stage/Meadow", "stage/Forest"));

    EXPECT_EQ(engine::SceneManager::activeSceneName(), "stage/Forest");
    EXPECT_FALSE(Compass::ins);
    EXPECT_EQ(s.Find("Local"), nullptr);
    EXPECT_NE(s.Find("Tree"), nullptr);
    // The same object as before the load, not a new one with the same name.
    EXPECT_EQ(s.Find("Keeper"), keeper.get());
    EXPECT_NE(s.Find("Keeper/Pocket"), nullptr);
}

TEST(SceneLoad, UnknownNameLogsAnErrorAndChangesNothing) {
    Stage s;
    RegisterScenes();
    ASSERT_TRUE(s.engine().LoadSceneNow("stage/Forest"));
    engine::Object* tree = s.Find("Tree");

    EXPECT_FALSE(engine::SceneManager::LoadScene("stage/Nowhere"));
    EXPECT_FALSE(s.engine().LoadSceneNow("stage/Nowhere"));
    // One error from each of the two refused calls, the deferred one and the immediate one.
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_THAT(s.errors[0], HasSubstr("stage/Nowhere"));
    s.RunFrames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "stage/Forest");
    EXPECT_EQ(s.Find("Tree"), tree);
    EXPECT_EQ(s.Count("Tree.OnDestroy"), 0);

    // A bad name after a good one leaves the good one pending.
    engine::SceneManager::LoadScene("stage/Meadow");
    // The name is checked when the request is made, so an unknown one cannot replace the pending
    // Meadow.
    engine::SceneManager::LoadScene("stage/Nowhere");
    s.RunFrames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "stage/Meadow");
}

TEST(SceneLoad, RemovedListenersAreNoLongerTold) {
    Stage s;
    RegisterScenes();
    std::vector<std::string> heard;
    std::size_t id =
        engine::SceneManager::AddLoadedListener([&](const std::string& n) { heard.push_back(n); });
    s.engine().LoadSceneNow("stage/Forest");
    engine::SceneManager::RemoveLoadedListener(id);
    // Loads the same scene a second time; heard must still hold the single entry from before the
    // removal.
    s.engine().LoadSceneNow("stage/Forest");
    EXPECT_THAT(heard, ElementsAre("stage/Forest"));
}

// A component that starts listening in its creation hook is told of the loads after its own.
TEST(SceneLoad, AListenerAddedByTheSceneBeingLoadedHearsTheLoadsAfterIt) {
    Stage s;
    std::vector<std::string> heard;
    engine::SceneManager::Register("stage/Listening", [&heard] {
        engine::SceneManager::AddLoadedListener(
            [&heard](const std::string& n) { heard.push_back(n); });
    });
    RegisterScenes();
    s.engine().LoadSceneNow("stage/Listening");
    // The listener was added in the middle of this load, and is not told of the load that added
    // it.
    EXPECT_TRUE(heard.empty());
    s.engine().LoadSceneNow("stage/Forest");
    EXPECT_THAT(heard, ElementsAre("stage/Forest"));
}

}  // namespace
