#include "game/creature/BiteFlash.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BiteFlash::OnContactBegin(engine::Collider& other) {
    if (!flash || other.isTrigger || !other.CompareTag(victimTag)) return;
    // Just short of the victim's middle, at the height of the jaws.
    const glm::vec3 jaws = transform().position();
    glm::vec3 body = other.transform().position();
    body.y = jaws.y;
    flash->EmitAt(jaws + (body - jaws) * 0.35f, burst);
}

}  // namespace game
