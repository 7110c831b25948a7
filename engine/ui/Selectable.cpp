/*
 * Combines a control's own flag with the state of the canvas groups around its object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(object());
}

}  // namespace engine
