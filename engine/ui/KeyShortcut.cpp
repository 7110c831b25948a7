#include "engine/ui/KeyShortcut.h"

#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"

namespace engine {

void KeyShortcut::OnFrame() {
    if (!armed_ || !Input::GetKeyDown(key)) return;
    if (auto* control = object().GetComponent<Selectable>()) UiInput::Click(*control);
}

}  // namespace engine
