/*
 * Looks up the audio source once, then plays it, if found, when contact begins with a collider
 * tagged Ground.
 */
#include "game/player/Footstep.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

void Footstep::OnFirstFrame() {
    audioSource = object().GetComponent<engine::AudioSource>();
}

void Footstep::OnContactBegin(engine::Collider& other) {
    if (other.CompareTag("Ground") && audioSource) audioSource->Play();
}

}  // namespace game
