#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

/// A control that raises `onClick` when pressed.
class Button : public Selectable {
public:
    Signal<void()> onClick;

protected:
    void Press() override { onClick.Invoke(); }
};

}  // namespace engine
