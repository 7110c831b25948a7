// One frame of the game scene in the middle of the campaign, headless: quest 12 with its
// enemies started and the wandering dinosaurs out, as the CPU cost the game itself adds.
// The argument multiplies the creatures: past the quest's own, more wanderers are sent out
// over the quest's area, as its spawner sends them, until there are that many times as many.
// `us_per_creature` is the frame's time over the creatures it holds, the figure that must stay
// flat as the crowd grows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/quest/GameManager.h"
#include "game/quest/NPCManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace {

game::NPCManager* FindSpawner(engine::Engine& engine) {
    for (engine::Object* root : engine.Roots()) {
        if (auto* spawner = root->GetComponentInChildren<game::NPCManager>(true)) return spawner;
    }
    return nullptr;
}

// Sends out wanderers, one of each kind at a time, until there are `multiple` times as many
// creatures as the quest made.
bool Multiply(engine::Engine& engine, int multiple) {
    std::vector<engine::Ref<game::shared>>& creatures = game::GameManager::ins->currentAllAI;
    const std::size_t wanted = creatures.size() * static_cast<std::size_t>(multiple);
    game::NPCManager* spawner = FindSpawner(engine);
    const game::Quest* quest = game::GameManager::ins->currentQuest.get();
    if (!spawner || !quest) return multiple == 1;
    const bool second = quest->terrainSide != 0;
    engine::Object* center = second ? spawner->center2.get() : spawner->center1.get();
    engine::Object* waypoints = second ? spawner->waypoints2.get() : spawner->waypoints1.get();
    if (!center || !waypoints) return multiple == 1;
    const int copies = spawner->objectsCount;
    spawner->objectsCount = 1;
    while (creatures.size() < wanted) {
        spawner->SpawnNPCs(*center, second ? spawner->size2 : spawner->size1, *waypoints);
    }
    spawner->objectsCount = copies;
    return true;
}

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
        if (!Multiply(engine, static_cast<int>(state.range(0)))) {
            state.SkipWithError("quest 12 has no wanderers' spawner to multiply the creatures");
            return;
        }
        // Let the wanderers spread out and the enemies settle before timing.
        engine.RunFrames(120, 1.0 / 60.0);
        const double creatures = static_cast<double>(game::GameManager::ins->currentAllAI.size());
        state.counters["objects"] = static_cast<double>(engine.objectCount());
        state.counters["creatures"] = creatures;
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (auto _ : state) engine.Frame(1.0 / 60.0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["us_per_creature"] =
            seconds * 1e6 / static_cast<double>(state.iterations()) / creatures;
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_GameSceneFrame_Quest12)
    ->ArgName("creatures_x")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
