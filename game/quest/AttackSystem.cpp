#include "game/quest/AttackSystem.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"

namespace game {

void AttackSystem::OnActivate() {
    // A switch-off still pending from an earlier bite would cut this one short.
    CancelInvoke(&AttackSystem::Disable);
    Invoke(&AttackSystem::Disable, offTime);
}

void AttackSystem::Disable() {
    object().SetActive(false);
}

void AIAttack::OnContactBegin(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* player = other.GetComponentInParent<PlayerController>()) player->Damage(_damage);
    object().SetActive(false);
}

}  // namespace game
