#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

/// A control the pointer can press: the base of buttons, toggles, sliders and on-screen sticks.
/// Presses reach it only through `UiInput` and `UiPointer`, which check that it may take them.
class Selectable : public Component {
public:
    bool interactable = true;

    /// Its own flag, and no canvas group above it has interaction off.
    bool IsInteractable() const;

protected:
    friend class UiInput;
    friend class UiPointer;
    /// A press that reached this control: a click, or a release over it after a press on it.
    virtual void Press() {}
    /// A pointer went down on this control. Refusing it (false) lets it fall through to the
    /// game, as if it had landed on no control at all. Taken, the control holds the pointer
    /// until it comes up: every move goes to `OnPointerDrag` wherever it is.
    virtual bool OnPointerDown(const PointerEvent& /*event*/) { return true; }
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    /// The pointer it held came up (or was let go of, with the control switched off or the
    /// window losing focus). `click` is set when it came up over this control while the
    /// control could still take a press; then, by default, it is pressed.
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool click) {
        if (click) Press();
    }
};

}  // namespace engine
