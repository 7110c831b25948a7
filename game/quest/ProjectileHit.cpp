/*
 * Carries a projectile along its attacker's facing until it touches a collider tagged "Enemy",
 * then spawns the hit effects at that spot and destroys the projectile's object; it does not move
 * while no attacker is set.
 */
#include "game/quest/ProjectileHit.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/quest/DestroyObject.h"

namespace game {

void ProjectileHit::SetDamage(engine::Object* attacker, int Damage, float speed) {
    attackerTranform = attacker;
    damage = Damage;
    this->speed = speed;
}

void ProjectileHit::OnFrame() {
    // Steered by the attacker's facing each frame, not by the projectile's own axis.
    if (!attackerTranform) return;
    transform().Translate(attackerTranform->transform().forward() * speed *
                          engine::Time::deltaTime());
}

void ProjectileHit::OnContactBegin(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    ApplyDamage(other.object());
    engine::Destroy(&object());
}

void ProjectileHit::ApplyDamage(engine::Object& hitObject) {
    const glm::vec3 at = transform().position();
    engine::Instantiate(hitEffect, at);
    if (!hitEffectProlonged) return;
    engine::Object* lingering = engine::Instantiate(hitEffectProlonged, at);
    if (!lingering) return;
    // Parenting comes before the local position, so the zero offset is measured from the struck
    // object and the effect follows it.
    lingering->transform().SetParent(&hitObject.transform());
    lingering->transform().SetLocalPosition(glm::vec3(0.0f));
    lingering->AddComponent<DestroyObject>();
}

}  // namespace game
