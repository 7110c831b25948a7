#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A control the pointer can press: the base of buttons, toggles and sliders. Presses reach it
/// only through `UiInput`, which checks that it may take them.
class Selectable : public Component {
  public:
    bool interactable = true;

    /// Its own flag, and no canvas group above it has interaction off.
    bool IsInteractable() const;

  protected:
    friend class UiInput;
    /// A press that reached this control.
    virtual void Press() {}
};

}  // namespace engine
