// The engine makes the game's writes durable at the moments it owns: an app pause, and the gap
// between two scenes.

#include "engine/store/FlushWatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace engine::store_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60.0;

/// Saves as a game component does: when the app pauses and when its scene goes away.
struct Saver : Component {
    void OnCreate() override { Prefs::SetInt("built", Prefs::GetInt("built") + 1); }
    void OnAppPause(bool paused) override { Prefs::SetInt(paused ? "paused" : "resumed", 1); }
    void OnDestroy() override { Prefs::SetInt("left", Prefs::GetInt("left") + 1); }
};

/// The keys held, in order, as "key=value".
std::string Held(const PrefsStore& store) {
    std::string held;
    for (const auto& entry : store.List()) {
        held += (held.empty() ? "" : " ") + entry.key + "=" +
                std::to_string(std::get<std::int32_t>(entry.value));
    }
    return held;
}

class EngineFlush : public ::testing::Test {
protected:
    EngineFlush() {
        Log::SetEcho(false);
        auto store = std::make_unique<FlushWatch>(&Held);
        watch = store.get();
        Prefs::Install(std::move(store));
    }
    ~EngineFlush() override { Prefs::Install(nullptr); }

    FlushWatch* watch = nullptr;
};

TEST_F(EngineFlush, APauseFlushesAfterTheComponentsHaveSavedAndAResumeDoesNot) {
    Engine engine;
    Object::Create("Saver")->AddComponent<Saver>();
    engine.Frame(kFrame);
    watch->flushes.clear();

    Application::Pause();
    EXPECT_THAT(watch->flushes, IsEmpty()) << "the pause reaches the game with the next frame";
    engine.Frame(kFrame);
    ASSERT_EQ(watch->flushes.size(), 1u);
    EXPECT_EQ(watch->flushes[0].held, "built=1 paused=1");
    EXPECT_EQ(watch->flushes[0].budget, Prefs::kMomentFlush);

    Application::Resume();
    engine.Frame(kFrame);
    EXPECT_EQ(watch->flushes.size(), 1u);
}

TEST_F(EngineFlush, ASceneLoadFlushesTheOldScenesWritesBeforeTheNewSceneIsBuilt) {
    SceneManager::Register("flush/First", [] { Object::Create("Saver")->AddComponent<Saver>(); });
    SceneManager::Register("flush/Second", [] { Object::Create("Saver")->AddComponent<Saver>(); });
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("flush/First"));
    engine.Frame(kFrame);
    ASSERT_TRUE(SceneManager::LoadScene("flush/Second"));
    engine.Frame(kFrame);  // a load asked for in play is applied at the frame's end

    ASSERT_EQ(watch->flushes.size(), 2u);
    EXPECT_EQ(watch->flushes[0].held, "") << "nothing was saved before the first scene";
    EXPECT_EQ(watch->flushes[1].held, "built=1 left=1");
    EXPECT_EQ(Held(*watch), "built=2 left=1");
}

}  // namespace
}  // namespace engine::store_test
