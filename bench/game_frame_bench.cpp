// One frame of the game scene in the middle of the campaign, headless: quest 12 with its
// enemies started and the wandering dinosaurs out, as the CPU cost the game itself adds.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"

namespace {

void BM_GameSceneFrame_Quest12(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string error;
    if (!game::LoadGameDataOnce(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    game::GlobalData::SetQuestId(12);
    game::RegisterContent();
    {
        engine::Engine engine;
        engine.SetRenderer(std::make_unique<engine::NullRenderer>(false));
        game::StartAt("MainScene art");
        engine.RunFrames(2, 1.0 / 60.0);
        game::GameManager::ins->EnableEnemies();
        // Let the wanderers spread out and the enemies settle before timing.
        engine.RunFrames(120, 1.0 / 60.0);
        state.counters["objects"] = static_cast<double>(engine.objectCount());
        state.counters["creatures"] =
            static_cast<double>(game::GameManager::ins->currentAllAI.size());
        for (auto _ : state) engine.Frame(1.0 / 60.0);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_GameSceneFrame_Quest12)->Unit(benchmark::kMicrosecond);

}  // namespace
