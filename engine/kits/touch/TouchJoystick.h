#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A movable on-screen stick. Its own rect is the zone a finger may land in; the stick's base
/// jumps to where the finger lands and the knob follows the finger, held within `radius` of the
/// base's centre. The knob's offset over the radius drives the two axes (x right, y up); when
/// the finger comes up the axes read 0, the knob springs back to the base and the base goes home.
class TouchJoystick : public Selectable {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// How far the knob travels from the centre, in the canvas's units.
    float radius = 110.0f;
    /// The stick's picture: the base (a child of this zone) and the knob (usually the base's
    /// child). Either may be empty; the axes work without them.
    Ref<RectTransform> base;
    Ref<RectTransform> knob;

    /// Where the stick points now, each part in -1..1.
    glm::vec2 value() const { return value_; }

    void OnDeactivate() override { Let(); }

protected:
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool click) override;

private:
    /// Screen pixels per canvas unit, read from this zone's rect.
    float PixelsPerUnit() const;
    void Aim(glm::vec2 point);
    void Let();

    bool held_ = false;
    glm::vec2 origin_{0.0f};
    glm::vec2 value_{0.0f};
    glm::vec3 baseHome_{0.0f};
};

}  // namespace engine
