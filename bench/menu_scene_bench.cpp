// The menu scene headless: building it (the showcase's twelve models, the hub's panels and
// the dino park) with its first frame, and one frame of the hub afterwards with a model
// breathing and turning.
#include <string>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Ready(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string error;
    if (!game::LoadGameDataOnce(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    game::RegisterContent();
    return true;
}

void BM_MenuSceneBuild(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::Engine engine;
    game::StartAt("Menu");
    engine.RunFrames(1, kFrame);
    for (auto _ : state) {
        engine.LoadSceneNow("Menu");
        engine.Frame(kFrame);
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMillisecond);

void BM_MenuSceneFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    {
        engine::Engine engine;
        game::StartAt("Menu");
        engine.RunFrames(60, kFrame);
        for (auto _ : state) engine.Frame(kFrame);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_MenuSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
