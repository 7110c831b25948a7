/*
 * Walks from an object up to its root on each call and caches nothing, so a changed group or a new
 * parent counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

float CanvasGroup::AlphaAt(const Object& object) {
    float alpha = 1.0f;
    for (const Object* o = &object; o; o = o->parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
