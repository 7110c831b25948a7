#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
struct Sprite;
class Text;
}  // namespace engine

namespace game {

/// One stat bar of the dino park: glides to a level and shows it as a percentage.
class StatGauge : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::Text> SliderPercentageValue;
    float SliderValueTime = 0.5f;

    void OnActivate() override;
    void OnDeactivate() override;

    /// Glides the bar to `value` over `SliderValueTime`; a newer level replaces a glide under
    /// way. A hidden bar takes the level at once, as there is nothing to watch.
    void UpdateSliderValue(float value);
    /// "{0}%" of the value cut to a whole number: 57.8 shows 57%.
    void SliderValueChangeListener(float Value);
    void SetIcon(std::shared_ptr<const engine::Sprite> sprite);
};

}  // namespace game
