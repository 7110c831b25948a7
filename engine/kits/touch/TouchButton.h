#pragma once

#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// An on-screen button that holds a key while a finger (or the mouse) is down on it, so the
/// game reads it exactly as that key on a keyboard. A click from code (`UiInput::Click`) taps
/// the key for one frame.
class TouchButton : public Selectable {
public:
    KeyCode key = KeyCode::None;

    void OnDeactivate() override { Let(); }

protected:
    void Press() override;
    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool click) override;

private:
    void Let();
    int pointers_ = 0;
};

}  // namespace engine
