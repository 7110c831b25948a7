#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class Slider;

/// Lets the UI take input: while no dispatcher is active and enabled, no control takes a press.
/// Deactivating it is how a scene locks its UI (during a transition, say).
class UiInputDispatcher : public Component {};

/// Routes pointer presses to controls. Screen points are pixels from the lower-left corner of
/// the screen, y up. The canvases are found by walking the scene, so there is no list to keep in
/// step with loads and destruction.
class UiInput {
public:
    static bool HasActiveDispatcher();
    /// The active root canvases, back to front: by sort order, then in scene order.
    static std::vector<Canvas*> Canvases();
    /// The topmost element under the point: among screen-space canvases by sort order, later
    /// siblings over earlier ones, children over parents. Only active, enabled graphics that are
    /// raycast targets count, and nothing under a canvas group that lets rays through.
    /// World-space canvases are not hit: they need a camera.
    static Graphic* HitTest(glm::vec2 screenPoint);
    /// Presses the control owning the topmost element under the point: the nearest enabled
    /// control at or above it. True if a control took the press.
    static bool Click(glm::vec2 screenPoint);
    /// Presses `control` as a finger on its centre would: only if it is reachable (below).
    /// True if it took the press.
    static bool Click(Selectable& control);
    /// A finger could press the control: it may take input, and the topmost element at the
    /// centre of its rect belongs to it. So a control under a panel or a prompt, on a canvas
    /// that is switched off, or with no rect on a screen canvas is out of reach.
    static bool IsReachable(const Selectable& control);
    /// Drags `slider` to `value` as a finger would: only if it is reachable. The value is
    /// clamped (and rounded) as any set is, and `onValueChanged` fires if it changed. True if
    /// the slider took the drag.
    static bool Slide(Slider& slider, float value);
    /// The control that owns `element`: the nearest enabled control at or above it, or nullptr.
    static Selectable* OwnerOf(const Graphic& element);
    /// A dispatcher is active and the control is active, enabled and interactable.
    static bool MayTakeInput(const Selectable& control);

private:
    static bool Take(Selectable& control, bool reachable);
};

}  // namespace engine
