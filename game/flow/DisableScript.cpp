/*
 * Switches its object off through a call scheduled at each activation.
 */
#include "game/flow/DisableScript.h"

#include "engine/core/Object.h"

namespace game {

void DisableScript::OnActivate() {
    Invoke(&DisableScript::Disable, delay);
}

void DisableScript::Disable() {
    object().SetActive(false);
}

}  // namespace game
