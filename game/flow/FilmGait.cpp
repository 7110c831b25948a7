/*
 * Measures how far its object moved since the last frame and feeds the resulting speed to the rig.
 */
#include "game/flow/FilmGait.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/creature/CreatureRig.h"

namespace game {
namespace {

// Below this a drift of the track reads as standing.
constexpr float kStandingSpeed = 0.2f;

}  // namespace

void FilmGait::OnFirstFrame() {
    last_ = object().transform().position();
    if (rig) rig->Bind();
}

void FilmGait::OnFrame() {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 now = object().transform().position();
    // Height is left out: 0.05 units across the ground in 0.02 s gives speed 2.5, so `move` is 1.
    const glm::vec2 moved{now.x - last_.x, now.z - last_.z};
    // Stored before the early return, so a skipped frame's distance cannot inflate the next speed.
    last_ = now;
    if (!rig || dt <= 0.0f) return;
    CreatureRig::Drive drive;
    drive.groundSpeed = glm::length(moved) / dt;
    drive.move = drive.groundSpeed > kStandingSpeed ? 1 : 0;
    drive.striking = roar && roar->activeInHierarchy();
    rig->Advance(drive, dt);
}

}  // namespace game
