/*
 * Turns pointer positions and programmatic sets into one clamped value, and moves the fill and
 * handle to match. A pointer position becomes a fraction of the track, then a value, and ends in
 * `Set`, which stores, shows and announces a change. Reads clamp the stored number again, so they
 * respect a range edited since.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

float Slider::Clamp(float value) const {
    // Rounded first so a whole-number slider never leaves its range.
    if (wholeNumbers) value = std::nearbyint(value);
    // Ordering the bounds lets a slider run backwards: from 10 to 0, the value 7.5 has the
    // fraction 0.25.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float previous = this->value();
    value_ = Clamp(value);
    if (value_ == previous) return;
    // The anchors move before the listeners run, so a listener finds the slider already showing
    // the new value.
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    return range == 0.0f ? 0.0f : (value() - minValue) / range;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(std::lerp(minValue, maxValue, fraction));
}

bool Slider::OnPointerDown(const PointerEvent& event) {
    DragTo(event.position);
    return true;
}

void Slider::OnPointerDrag(const PointerEvent& event) {
    DragTo(event.position);
}

void Slider::DragTo(glm::vec2 screenPoint) {
    const RectTransform* track = nullptr;
    // The handle's parent is preferred, then the fill's; with neither, the slider's own rect is
    // the track.
    for (const Ref<RectTransform>& moving : {handleRect, fillRect}) {
        if (RectTransform* rect = moving.get()) {
            track = rect->object().parent() ? rect->object().parent()->GetComponent<RectTransform>()
                                            : nullptr;
            if (track) break;
        }
    }
    if (!track) track = object().GetComponent<RectTransform>();
    if (!track) return;
    Rect area = track->worldRect();
    if (area.size.x <= 0.0f) return;
    SetNormalizedValue(std::clamp((screenPoint.x - area.min.x) / area.size.x, 0.0f, 1.0f));
}

void Slider::ShowValue() {
    float at = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchors({0.0f, fill->anchorMin.y}, {at, fill->anchorMax.y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchors({at, handle->anchorMin.y}, {at, handle->anchorMax.y});
    }
}

}  // namespace engine
