#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Selectable;

/// Routes pointers (the mouse, fingers) to controls. A press goes to the control owning the
/// topmost element under it (see `UiInput::HitTest`), if an input dispatcher is active and the
/// control can take input; that control then holds the pointer, and hears its moves and its
/// release, until it comes up. Each engine has its own.
class UiPointer final : public Service {
public:
    static UiPointer& Get();

    /// True when the UI took the press: a control took it, or it landed on an element that
    /// is no control (a panel, a bar), which the game must not see through. False when it hit
    /// nothing, the UI is locked (no active dispatcher) or the control refused it.
    bool Down(const PointerEvent& event);
    /// True when a control holds this pointer (it heard the move).
    bool Move(const PointerEvent& event);
    /// True when a control held this pointer (it heard the release).
    bool Up(const PointerEvent& event);
    /// Every held pointer comes up, pressing nothing.
    void ReleaseAll();
    bool Holds(std::int64_t pointer) const { return held_.count(pointer) > 0; }

private:
    std::map<std::int64_t, Ref<Selectable>> held_;
};

}  // namespace engine
