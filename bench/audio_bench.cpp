// What the game's sounds cost: making each clip (paid the first time it plays in a window) and
// mixing one device buffer, which must finish well inside the buffer's own 11.6 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/audio/Clips.h"
#include "engine/audio/MixerBackend.h"

namespace {

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SynthesiseSounds());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SynthesiseMenuMusic());
}
BENCHMARK(BM_SynthesiseMenuMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseGameplayMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SynthesiseGameplayMusic());
}
BENCHMARK(BM_SynthesiseGameplayMusic)->Unit(benchmark::kMillisecond);

// One 512-frame stereo buffer with the music and `voices` effects at once, a busy fight.
void BM_MixBuffer(benchmark::State& state) {
    engine::MixerBackend device(44100, 2);
    auto music = engine::AudioClip::FromSamples("music", std::vector<float>(44100 * 20, 0.1f));
    auto effect = engine::AudioClip::FromSamples("effect", std::vector<float>(22050, 0.2f), 22050);
    device.Play({music, 0.5f, true});
    for (int v = 0; v < state.range(0); ++v) device.Play({effect, 0.5f, true});
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        device.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
