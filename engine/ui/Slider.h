#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

/// A value between a minimum and a maximum, shown left to right by a fill and a handle.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values round to whole numbers; halves round to even.
    bool wholeNumbers = false;
    /// Stretched by its anchors from the left edge of its parent to the value.
    Ref<RectTransform> fillRect;
    /// Anchored at the value.
    Ref<RectTransform> handleRect;
    /// Raised with the new value whenever the value changes, a programmatic change included;
    /// never when a set leaves it as it was.
    Signal<void(float)> onValueChanged;

    /// Always within the range, even after the range has been narrowed.
    float value() const { return Clamp(value_); }
    /// Clamps (and rounds), then notifies if the value changed. NaN is ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnCreate() override { ShowValue(); }

protected:
    /// A press, and each move of the pointer that pressed, sets the value from where the
    /// pointer is along the track (the rect the handle or the fill moves in, else the slider's
    /// own), left to right.
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;

private:
    void DragTo(glm::vec2 screenPoint);
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void ShowValue();

    float value_ = 0.0f;
};

}  // namespace engine
