// What a frame costs per component, against the floor of a bare loop of virtual calls doing
// the same trivial work.

#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

struct Counter : engine::Component {
    long ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};

struct CountingTickable final : Tickable {
    long ticks = 0;
    void Tick() override { ++ticks; }
};

std::vector<std::unique_ptr<Tickable>> MakeTickables() {
    std::vector<std::unique_ptr<Tickable>> all;
    all.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) all.push_back(std::make_unique<CountingTickable>());
    return all;
}

void TickAll(std::vector<std::unique_ptr<Tickable>>& all) {
    for (auto& t : all) t->Tick();
    benchmark::ClobberMemory();
}

void BM_FrameFloor_VirtualLoop1000(benchmark::State& state) {
    auto all = MakeTickables();
    for (auto _ : state) TickAll(all);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameFloor_VirtualLoop1000);

// The floor is timed again here, over as many rounds as the frames, so the ratio compares
// runs made under the same conditions.
void BM_Frame_1000Objects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine::Object::Create("Ticker")->AddComponent<Counter>();
    engine.RunFrames(2, kFrame);  // first frames and the skipped-hook discovery are behind us

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) {
        engine.Frame(kFrame);
        benchmark::ClobberMemory();
    }
    double frameSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    auto all = MakeTickables();
    auto floorStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) TickAll(all);
    double floorSeconds = std::chrono::duration<double>(Clock::now() - floorStart).count();

    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["ratio_vs_virtual_loop"] =
        floorSeconds > 0.0 ? frameSeconds / floorSeconds : 0.0;
}
BENCHMARK(BM_Frame_1000Objects);

}  // namespace
