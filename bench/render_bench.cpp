// What a frame asks of the GPU at each quality level, and what the CPU pays to plan and submit
// it: a synthetic island of 2,000 instanced trees, a terrain the size of the game's, 20 meshes,
// a light with shadows and a camera looking across it all; then the game scene itself at a
// quest's start, with the camera's effects and the HUD, for two quests: saved QuestId 1 (the
// second quest, the one in the screenshots) and QuestId 12 (the one the game-frame benchmark
// times). Every game-scene run reports its draw calls (view, shadows, full-screen passes and UI
// together) and triangles; the time is the CPU's.

#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/OffscreenGl.h"
#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"

namespace {

constexpr int kSamples = 201;
constexpr float kCell = 2.0f;
constexpr float kHalf = 200.0f;

float Height(float x, float z) {
    return 4.0f + 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) +
           2.0f * std::sin(z * 0.11f + 1.0f);
}

void BuildIsland() {
    engine::Object* ground = engine::Object::Create("Ground");
    ground->AddComponent<engine::Terrain>([](engine::Terrain& t) {
        t.width = t.depth = kSamples;
        t.cellSize = kCell;
        t.origin = {-kHalf, 0.0f, -kHalf};
        t.heights.resize(kSamples * kSamples);
        for (int z = 0; z < kSamples; ++z) {
            for (int x = 0; x < kSamples; ++x)
                t.heights[z * kSamples + x] = Height(x * kCell - kHalf, z * kCell - kHalf);
        }
    });
    ground->AddComponent<engine::TerrainRenderer>();

    engine::Object* forest = engine::Object::Create("Forest");
    forest->AddComponent<engine::InstancedMeshRenderer>([](engine::InstancedMeshRenderer& r) {
        auto tree = engine::Mesh::Cylinder(0.3f, 0.25f, 1.5f, 6, {0.45f, 0.3f, 0.2f, 1.0f});
        tree->Append(*engine::Mesh::Cylinder(1.6f, 0.0f, 4.0f, 7, {0.2f, 0.5f, 0.2f, 1.0f}),
                     glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.2f, 0.0f)));
        r.mesh = tree;
        r.material = engine::Material::Make("Standard");
        r.vegetation = true;
        for (int i = 0; i < 2000; ++i) {
            // A scatter over the whole island from a fixed sequence.
            float x =
                std::fmod(static_cast<float>(i) * 97.31f, 2.0f * kHalf - 20.0f) - kHalf + 10.0f;
            float z = std::fmod(static_cast<float>(i) * 57.17f + static_cast<float>(i / 7) * 13.0f,
                                2.0f * kHalf - 20.0f) -
                      kHalf + 10.0f;
            r.Add({x, Height(x, z), z}, static_cast<float>(i) * 41.0f,
                  0.8f + 0.1f * static_cast<float>(i % 4));
        }
    });

    auto rock = engine::Mesh::Sphere(1.5f, 10, 6, {0.5f, 0.5f, 0.52f, 1.0f});
    auto material = engine::Material::Make("Standard");
    for (int i = 0; i < 20; ++i) {
        engine::Object* o = engine::Object::Create("Rock");
        float x = static_cast<float>(i % 5) * 12.0f - 24.0f,
              z = static_cast<float>(i / 5) * 12.0f + 10.0f;
        o->transform().SetPosition({x, Height(x, z), z});
        o->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& m) {
            m.mesh = rock;
            m.material = material;
        });
    }

    engine::Object* sun = engine::Object::Create("Sun");
    sun->transform().SetEulerAngles({40.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::DirectionalLight>();
    engine::Object::Create("Environment")->AddComponent<engine::RenderSettings>();

    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.0f, 20.0f, -60.0f});
    camera->transform().LookAt({0.0f, 4.0f, 40.0f});
    camera->AddComponent<engine::Camera>();
}

void Report(benchmark::State& state, const engine::FrameStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["trees_drawn"] = stats.instances;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["meshes"] = stats.meshes;
}

// The game scene of saved quest `questId` loaded at the saved quality `level` and past its first
// frames, for timing renders of it; false (with the benchmark skipped) when the data cannot be
// read.
bool LoadGameScene(benchmark::State& state, engine::Engine& engine, int questId, int level) {
    std::string error;
    if (!game::LoadGameDataOnce(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    game::GlobalData::SetQuestId(questId);
    game::GlobalData::SetqualityLevel(level);
    game::RegisterContent();
    engine::Screen::SetSize(1280, 720);
    game::StartAt("MainScene art");
    engine.RunFrames(30, 1.0 / 60.0);
    return true;
}

// Culling, sorting and batching: the part of a frame that is the same for every renderer.
void BM_RenderPlan(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.SetRenderer(std::make_unique<engine::NullRenderer>(true));
    BuildIsland();
    engine::Graphics::SetQuality(static_cast<int>(state.range(0)));
    engine.RunFrames(1, 1.0 / 60.0);
    engine::Renderer& renderer = *engine::Renderer::Of(engine);
    for (auto _ : state) {
        renderer.Render(engine);
        benchmark::ClobberMemory();
    }
    Report(state, renderer.lastFrame());
}
BENCHMARK(BM_RenderPlan)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same frame submitted to GL (a software rasteriser on machines without a GPU, so the time
// includes some drawing the driver does on the calling thread).
void BM_RenderSubmitGl(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto renderer = bench::OffscreenGlOrSkip(state, 960, 540);
    if (!renderer) return;
    BuildIsland();
    engine::Graphics::SetQuality(static_cast<int>(state.range(0)));
    engine.RunFrames(1, 1.0 / 60.0);
    renderer->Render(engine);  // uploads happen once, before the timing
    for (auto _ : state) renderer->Render(engine);
    Report(state, renderer->lastFrame());
}
BENCHMARK(BM_RenderSubmitGl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The game scene's frame as the GPU would be asked for it at each quality level; the time is
// the CPU's share that every renderer pays (culling, batching, the UI's geometry).
void BM_GameSceneRenderPlan(benchmark::State& state) {
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        engine.SetRenderer(std::make_unique<engine::NullRenderer>(true));
        if (!LoadGameScene(state, engine, static_cast<int>(state.range(0)),
                           static_cast<int>(state.range(1)))) {
            return;
        }
        engine::Renderer& renderer = *engine::Renderer::Of(engine);
        for (auto _ : state) {
            renderer.Render(engine);
            benchmark::ClobberMemory();
        }
        Report(state, renderer.lastFrame());
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_GameSceneRenderPlan)
    ->ArgNames({"quest_id", "level"})
    ->ArgsProduct({{1, 12}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The game scene's frame submitted to GL at 1280x720. The CPU column is the submitting thread's
// time; on a machine without a GPU it includes what the software rasteriser does on that thread.
void BM_GameSceneSubmitGl(benchmark::State& state) {
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        auto renderer = bench::OffscreenGlOrSkip(state, 1280, 720);
        if (!renderer) return;
        if (!LoadGameScene(state, engine, static_cast<int>(state.range(0)),
                           static_cast<int>(state.range(1)))) {
            return;
        }
        renderer->Render(engine);  // uploads happen once, before the timing
        for (auto _ : state) renderer->Render(engine);
        Report(state, renderer->lastFrame());
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_GameSceneSubmitGl)
    ->ArgNames({"quest_id", "level"})
    ->ArgsProduct({{1, 12}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
