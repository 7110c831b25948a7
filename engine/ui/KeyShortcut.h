#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// Clicks the control on its object when `key` goes down, as a finger on the control's centre
/// would (`UiInput::Click`): only while a finger could reach it, so a prompt on top keeps the
/// key for its own shortcut. One press clicks one
/// control, even when the first click uncovers another with the same key. A shortcut switched on
/// during a frame waits for the next press, so the press that opens a panel does not also click
/// the panel's own shortcut.
class KeyShortcut : public Component {
public:
    KeyCode key = KeyCode::None;

    void OnActivate() override { armed_ = false; }
    void OnFrame() override;
    void OnAfterFrame() override { armed_ = true; }

private:
    bool armed_ = false;
};

}  // namespace engine
