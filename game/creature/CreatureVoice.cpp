/*
 * Compares this frame's striking and hunting state with the last frame's and plays a clip only
 * when one of them begins. OnFrame finds those edges, and Say asks Loudness for the volume and
 * drops clips that would be inaudible.
 */
#include "game/creature/CreatureVoice.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/shared.h"

namespace game {

void CreatureVoice::OnFirstFrame() {
    source_ = object().GetComponent<engine::AudioSource>();
    legs_ = object().GetComponent<CreatureLocomotion>();
    creature_ = object().GetComponent<shared>();
}

float CreatureVoice::Loudness() const {
    const engine::Camera* camera = engine::Camera::main();
    // A range of zero or less turns fading off and avoids the division. With a range of 45, a
    // camera 9 away gives 1 - 9/45 = 0.8.
    if (!camera || hearingDistance <= 0.0f) return 1.0f;
    const float distance =
        glm::length(camera->transform().position() - object().transform().position());
    return std::clamp(1.0f - distance / hearingDistance, 0.0f, 1.0f);
}

void CreatureVoice::Say(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || !source_ || !source_->isActiveAndEnabled()) return;
    if (const float loudness = Loudness(); loudness > 0.0f) source_->PlayOneShot(clip, loudness);
}

void CreatureVoice::OnFrame() {
    const shared* creature = creature_.get();
    const bool alive = !creature || (creature->Health > 0.0f && creature->behaviour != "Dead");
    const bool striking = legs_ && legs_->isStriking();
    const bool hunting = creature && creature->AI && creature->targetCreature;
    if (alive && striking && !striking_) Say(biteSound);
    if (alive && hunting && !hunting_) Say(roarSound);
    // Remembered even when nothing was played, so a held state sounds once.
    striking_ = striking;
    hunting_ = hunting;
}

}  // namespace game
