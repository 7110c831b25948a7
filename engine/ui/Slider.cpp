#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
    // Rounded first so a whole-number slider never leaves its range.
    if (wholeNumbers) value = std::nearbyint(value);
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float previous = this->value();
    value_ = Clamp(value);
    if (value_ == previous) return;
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
