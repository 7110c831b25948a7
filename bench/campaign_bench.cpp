// The whole campaign played by the autopilot, headless at the fixed 1/60 s frame, from a fresh
// save: how many seconds of game time one second of wall time buys; and whether the heap stays
// flat over a long session.
#include <malloc.h>

#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/AdServices.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"

namespace {

// The authored data, loaded once, and the scenes registered; the log is quiet from here until
// the benchmark's end. A broken data file skips the benchmark with its one-line error.
bool ContentReady(benchmark::State& state) {
    std::string error;
    if (!game::LoadGameDataOnce(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    game::RegisterContent();
    engine::Log::SetEcho(false);
    return true;
}

void BM_AutopilotCampaign_50Quests(benchmark::State& state) {
    if (!ContentReady(state)) return;
    app::Options options;
    options.headless = true;
    options.autoplay = 50;
    double gameSeconds = 0.0;
    int won = 0;
    for (auto _ : state) {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        engine::Engine engine({.seed = options.seed});
        engine.SetRenderer(std::make_unique<engine::NullRenderer>(false));
        app::AdServices ads(engine, options);
        game::StartAt(app::kAutoplayScene);
        std::ostringstream out, err;
        won += app::RunAutoplay(engine, options, out, err) == 0 ? 1 : 0;
        gameSeconds += engine.time().time;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["campaigns_won"] = won;
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_AutopilotCampaign_50Quests)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The heap in use after quest 100 against after quest 20, once the game scene, its caches and
// the ad services have settled: anything kept for every quest, frame or impression shows as
// growth. More than 10 % fails the benchmark.
void BM_AutopilotHeap_100Quests(benchmark::State& state) {
    if (!ContentReady(state)) return;
    app::Options options;
    options.headless = true;
    auto heapInUse = [] { return static_cast<double>(mallinfo2().uordblks); };
    double afterTwenty = 0.0, afterHundred = 0.0;
    for (auto _ : state) {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        engine::Engine engine({.seed = 2});
        engine.SetRenderer(std::make_unique<engine::NullRenderer>(false));
        app::AdServices ads(engine, options);
        game::StartAt(app::kAutoplayScene);
        std::ostringstream out, err;
        options.autoplay = 20;
        app::RunAutoplay(engine, options, out, err);
        afterTwenty = heapInUse();
        options.autoplay = 80;
        app::RunAutoplay(engine, options, out, err);
        afterHundred = heapInUse();
    }
    const double growth = (afterHundred - afterTwenty) / afterTwenty * 100.0;
    state.counters["heap_MB_after_20"] = afterTwenty / 1e6;
    state.counters["heap_MB_after_100"] = afterHundred / 1e6;
    state.counters["growth_pct"] = growth;
    if (growth > 10.0) state.SkipWithError("the heap grew more than 10 % from quest 20 to 100");
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_AutopilotHeap_100Quests)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
