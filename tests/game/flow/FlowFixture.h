#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"

namespace game::flowtest {

inline constexpr double kFrame = 1.0 / 60.0;

/// A headless engine with a fresh in-memory save and stand-in scenes under the flow's names.
/// Each scene's builder runs the test's `build` for it (if any), and every load is noted.
class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        for (const char* name : {"Consent", "Splash", "Menu", "Intro", "MainScene art"}) {
            engine::SceneManager::Register(name, [this, scene = std::string(name)] {
                if (auto found = builders.find(scene); found != builders.end()) found->second();
            });
        }
        listener_ = engine::SceneManager::AddLoadedListener(
            [this](const std::string& scene) { loads.push_back(scene); });
    }
    ~FlowTest() override { engine::SceneManager::RemoveLoadedListener(listener_); }

    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene));
        loads.clear();
    }
    void RunFrames(int count) { engine.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }

    engine::Engine engine;
    std::map<std::string, std::function<void()>> builders;
    /// Scenes loaded since the last `Load`, in order.
    std::vector<std::string> loads;

private:
    std::size_t listener_ = 0;
};

}  // namespace game::flowtest
