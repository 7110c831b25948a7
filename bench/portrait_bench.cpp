// What the dinosaurs' pictures cost: painting one portrait with GL, which the first frame
// that can draw pays once for every picture registered by then.

#include <string>

#include <benchmark/benchmark.h>

#include "bench/OffscreenGl.h"
#include "content/art/Portraits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Sprite.h"

namespace {

void BM_PaintPortrait(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto renderer = bench::OffscreenGlOrSkip(state, 64, 64);
    if (!renderer) return;
    engine::Sprites::PaintPending(*renderer);  // whatever others left waiting
    game::SpeciesModel model;
    model.species = "ceratopsian";
    model.size = 1.8f;
    model.pattern = "stripes";
    const int size = static_cast<int>(state.range(0));
    int n = 0;
    for (auto _ : state) {
        game::Portrait("BenchPortrait" + std::to_string(n++), model, size);
        engine::Sprites::PaintPending(*renderer);
        state.PauseTiming();
        engine.Frame(1.0 / 60.0);  // frees the model the picture was taken of
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintPortrait)
    ->Arg(game::kEnemyPortraitSize)
    ->Arg(game::kRosterPortraitSize)
    ->Unit(benchmark::kMillisecond);

}  // namespace
