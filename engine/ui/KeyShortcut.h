#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// Clicks the control on its object when `key` goes down, as a click on the control would: only
/// while the control may take input (see `UiInput::Click`). Escape on a pause button, say. A
/// shortcut switched on during a frame waits for the next key press, so one press that opens a
/// panel does not also click the panel's own shortcut.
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
