/*
 * Each activation schedules the delayed destruction of the whole object, not just this component.
 */
#include "game/quest/DestroyObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

void DestroyObject::OnActivate() {
    engine::Destroy(&object(), duration);
}

}  // namespace game
