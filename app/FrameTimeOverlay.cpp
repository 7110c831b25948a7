/*
 * Builds a small readout on its own canvas and refreshes its label with average frame times.
 * Create assembles the canvas, a dark panel and the label, then attaches the component that holds
 * a reference to that label. From then on OnFrame adds up time and frames, and once enough time
 * has passed it writes the average through Format and starts a new window.
 */
#include "app/FrameTimeOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Over every canvas the game makes.
constexpr int kSortOrder = 32000;

}  // namespace

FrameTimeOverlay* FrameTimeOverlay::Create() {
    engine::Object* root = engine::Object::Create("FrameTimeOverlay");
    root->AddComponent<engine::Canvas>([](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::ScreenSpace;
        c.sortOrder = kSortOrder;
    });
    engine::Object* panel = engine::Object::Create("Panel", root);
    panel
        ->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            // Bottom centre, clear of the HUD's bars, counters and controls.
            r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.0f};
            r.sizeDelta = {400.0f, 56.0f};
        })
        ->SetAnchoredPosition({0.0f, 8.0f});
    panel->AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {0.0f, 0.0f, 0.0f, 0.55f};
        // Neither the panel nor its label is a pointer target, so the readout does not catch taps
        // meant for what lies under it.
        i.raycastTarget = false;
    });
    engine::Object* label = engine::Object::Create("Text", panel);
    label
        ->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.anchorMin = {0.0f, 0.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.sizeDelta = {-20.0f, 0.0f};
        })
        ->SetAnchoredPosition({0.0f, 0.0f});
    auto* text = label->AddComponent<engine::Text>([](engine::Text& t) {
        t.fontSize = 30;
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = {0.75f, 1.0f, 0.75f, 1.0f};
        t.raycastTarget = false;
        t.text = "-- ms";
    });
    auto* overlay =
        root->AddComponent<FrameTimeOverlay>([&](FrameTimeOverlay& o) { o.text = text; });
    engine::KeepAcrossLoads(root);
    root->SetActive(false);
    return overlay;
}

std::string FrameTimeOverlay::Format(double secondsPerFrame) {
    // Written as a negated test so that NaN is turned away along with zero and negative times,
    // before the division below.
    if (!(secondsPerFrame > 0.0)) return "-- ms";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms  %.0f fps", secondsPerFrame * 1000.0,
                  1.0 / secondsPerFrame);
    return buffer;
}

void FrameTimeOverlay::OnFrame() {
    seconds_ += engine::Time::unscaledDeltaTime();
    ++frames_;
    if (seconds_ < kAveragingSeconds) return;
    // 20 frames over 0.26 s average 0.013 s, shown as "13.0 ms  77 fps".
    if (engine::Text* label = text.get()) label->text = Format(seconds_ / frames_);
    seconds_ = 0.0;
    frames_ = 0;
}

}  // namespace app
