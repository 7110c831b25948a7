/*
 * Turns each new contact with a "Ground" collider into one burst at this object's position.
 */
#include "game/creature/FootDust.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void FootDust::OnContactBegin(engine::Collider& other) {
    if (dust && other.CompareTag("Ground")) dust->EmitAt(transform().position(), puff);
}

}  // namespace game
