/*
 * Chooses the pointer shape by going from the screen point to the graphic hit, then to its owning
 * control, then to whether that control may take input. A miss at any step gives the arrow.
 */
#include "engine/ui/PointerCursor.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"

namespace engine {

bool PointerCursor::IsOn() {
    for (Object* root : Engine::Current().Roots()) {
        for (PointerCursor* cursor : root->GetComponentsInChildren<PointerCursor>()) {
            if (cursor->isActiveAndEnabled()) return true;
        }
    }
    return false;
}

CursorShape PointerCursor::ShapeAt(std::optional<glm::vec2> screenPoint) {
    // Checking the switch first spares scenes without one the hit test.
    if (!screenPoint || !IsOn()) return CursorShape::Arrow;
    Graphic* hit = UiInput::HitTest(*screenPoint);
    Selectable* control = hit ? UiInput::OwnerOf(*hit) : nullptr;
    return control && UiInput::MayTakeInput(*control) ? CursorShape::Hand : CursorShape::Arrow;
}

}  // namespace engine
