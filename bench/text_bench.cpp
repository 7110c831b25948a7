// What text costs the CPU: shaping and laying out a line the first time it shows, in the
// scripts that need the most work, and a HUD's worth of unchanged labels on later frames, which
// the layout cache and the glyph atlas serve.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLines[] = {
    "Hunt down these dinosaurs! Beat the boss in every one of its forms.",
    "اصطد هذه الديناصورات! لديك 250 عملة في المستوى 12",
    "इन डायनासोरों का शिकार करो! स्तर 12 पूरा हुआ",
    "ล่าไดโนเสาร์เหล่านี้ให้หมด! ภารกิจสำเร็จแล้ว",
    "この恐竜たちを狩りつくせ！ボスのすべての姿を倒せ！",
};

void BM_TextLayOutNewLine(benchmark::State& state) {
    engine::text::LayoutRequest request;
    request.runs = {{kLines[state.range(0)], glm::vec4(1.0f)}};
    request.size = {900.0f, 200.0f};
    request.fontSize = 48;
    request.bestFit = true;
    for (auto _ : state) benchmark::DoNotOptimize(engine::text::LayOut(request));
}
BENCHMARK(BM_TextLayOutNewLine)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_TextHudOfFortyLabels(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto* canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
    for (int i = 0; i < 40; ++i) {
        engine::Object* o = engine::Object::Create("Label", &canvas->object());
        o->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.sizeDelta = {600, 80};
        });
        o->AddComponent<engine::Text>([i](engine::Text& t) {
            t.text = kLines[i % 5];
            t.fontSize = 32;
            t.bestFit = true;
            t.effectColor = {0, 0, 0, 0.7f};
            t.outline = true;
        });
    }
    engine::UiGeometry ui;
    for (auto _ : state) {
        engine::text::NextLayoutFrame();
        ui.Clear();
        ui.AddScreenCanvases({canvas});
        benchmark::DoNotOptimize(ui.vertices.data());
    }
    state.counters["glyphs"] = ui.glyphs;
}
BENCHMARK(BM_TextHudOfFortyLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
