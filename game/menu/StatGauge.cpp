#include "game/menu/StatGauge.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/kits/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void StatGauge::OnActivate() {
    if (!Slider) return;
    Slider->onValueChanged.AddListener([this](float value) { SliderValueChangeListener(value); });
    // A level set while the bar was hidden shows as soon as it is back.
    SliderValueChangeListener(Slider->value());
}

void StatGauge::OnDeactivate() {
    if (Slider) Slider->onValueChanged.RemoveAllListeners();
}

void StatGauge::UpdateSliderValue(float value) {
    if (!Slider) return;
    // A hidden bar's glide would be killed at once, leaving the bar at its old level.
    if (!isActiveAndEnabled()) {
        Slider->SetValue(value);
        return;
    }
    const engine::Ref<engine::Slider> slider = Slider;
    engine::TweenSystem::Get().To(
        *this, "value", [slider] { return slider ? slider->value() : 0.0f; },
        [slider](float v) {
            if (slider) slider->SetValue(v);
        },
        value, SliderValueTime);
}

void StatGauge::SliderValueChangeListener(float Value) {
    if (SliderPercentageValue) {
        SliderPercentageValue->text = std::to_string(static_cast<int>(Value)) + "%";
    }
}

void StatGauge::SetIcon(std::shared_ptr<const engine::Sprite> sprite) {
    if (Icon) Icon->sprite = std::move(sprite);
}

}  // namespace game
