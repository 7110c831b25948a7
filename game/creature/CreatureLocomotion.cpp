#include "game/creature/CreatureLocomotion.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Terrain.h"
#include "game/creature/shared.h"
#include "game/player/SmoothFollow.h"

namespace game {

namespace {

constexpr float kDeadZone = 0.01f;

// Heading in degrees about +Y, 0 along +Z; the sign follows the transform's Euler angles.
float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::vec3 Heading(float yaw) {
    const float radians = glm::radians(yaw);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

// The signed shortest turn from `from` to `to`, in -180..180.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

bool HasState(const engine::Animator& animator, std::string_view state) {
    return std::any_of(animator.states.begin(), animator.states.end(),
                       [&](const engine::AnimatorState& s) { return s.name == state; });
}

}  // namespace

void CreatureLocomotion::OnFirstFrame() {
    creature_ = object().GetComponent<shared>();
    animator_ = object().GetComponent<engine::Animator>();
}

bool CreatureLocomotion::isStriking() const {
    return biteClock_ >= biteWindup && biteClock_ < biteWindup + biteStrike;
}

void CreatureLocomotion::OnPhysicsStep() {
    shared* creature = creature_.get();
    if (!creature) return;
    const float step = engine::Time::deltaTime();
    if (creature->behaviour == "Dead" || creature->Health <= 0.0f) {
        PlayDeath(*creature);
        return;
    }
    StandOnGround();
    if (!creature->IsControllable) {
        CancelBite();
        creature->IsRunning = false;
        move_ = 0;
    } else {
        Move(*creature, step);
        UpdateBite(*creature, step);
    }
    UpdateAnimator(*creature);
}

void CreatureLocomotion::Move(shared& creature, float step) {
    engine::Transform& body = transform();
    float yaw = YawOf(body.forward());
    const float turn = turnSpeed * creature.AnimSpeed * step;
    glm::vec3 direction{0.0f};
    float amount = 0.0f;

    if (creature.AI) {
        // The AI steers like a driver: horizontal turns, vertical drives along the heading.
        yaw += std::clamp(creature.horizontal, -1.0f, 1.0f) * turn;
        const float drive = std::clamp(creature.vertical, -1.0f, 1.0f);
        amount = std::abs(drive);
        direction = Heading(yaw) * (drive < 0.0f ? -1.0f : 1.0f);
    } else {
        // The stick is read in the camera's frame, so "up" is always away from the viewer.
        float cameraYaw = 0.0f;
        if (SmoothFollow* camera = SmoothFollow::ins.get()) {
            if (engine::Object* view = camera->mainTrans.get()) {
                const glm::vec3 forward = view->transform().forward();
                if (std::abs(forward.x) + std::abs(forward.z) > 1e-5f) cameraYaw = YawOf(forward);
            }
        }
        const glm::vec3 right = Heading(cameraYaw + 90.0f);
        const glm::vec3 world =
            right * creature.horizontal + Heading(cameraYaw) * creature.vertical;
        amount = std::min(1.0f, glm::length(world));
        if (amount > kDeadZone) {
            direction = glm::normalize(world);
            yaw += std::clamp(DeltaAngle(yaw, YawOf(direction)), -turn, turn);
        } else if (isBiting()) {
            // Standing and biting: face the creature it is fighting.
            if (shared* foe = creature.lookTarget.get()) {
                const glm::vec3 to = foe->transform().position() - body.position();
                if (std::abs(to.x) + std::abs(to.z) > 1e-4f) {
                    yaw += std::clamp(DeltaAngle(yaw, YawOf(to)), -turn, turn);
                }
            }
        }
    }

    const bool moving = amount > kDeadZone;
    creature.IsRunning = creature.leftShiftKey && moving;
    move_ = moving ? (creature.IsRunning ? 2 : 1) : 0;
    body.SetRotation(engine::QuatFromEuler({0.0f, yaw, 0.0f}));
    if (!moving) return;
    const float speed = (creature.IsRunning ? runSpeed : walkSpeed) * creature.AnimSpeed * amount;
    body.SetPosition(body.position() + direction * (speed * step));
    StandOnGround();
}

void CreatureLocomotion::StandOnGround() {
    const engine::Terrain* ground = engine::Terrain::activeTerrain();
    if (!ground) return;
    glm::vec3 position = transform().position();
    position.y = ground->SampleHeight(position.x, position.z) + groundOffset;
    transform().SetPosition(position);
}

void CreatureLocomotion::UpdateBite(const shared& creature, float step) {
    if (isBiting()) {
        biteClock_ += step * creature.AnimSpeed;
        if (biteClock_ >= biteWindup + biteStrike + biteRecovery) biteClock_ = -1.0f;
    }
    if (!isBiting() && creature.leftMouseButton) {
        biteClock_ = 0.0f;
        if (engine::Animator* animator = animator_.get(); animator && HasState(*animator, "Bite")) {
            animator->Play("Bite");
        }
    }
    SetStriking(isStriking());
}

void CreatureLocomotion::CancelBite() {
    biteClock_ = -1.0f;
    SetStriking(false);
}

// Only the edges switch the trigger: an enemy's bite switches itself off after its one hit,
// and must not be switched on again within the same strike.
void CreatureLocomotion::SetStriking(bool striking) {
    if (striking == striking_) return;
    striking_ = striking;
    if (engine::Object* trigger = attackTrigger.get()) trigger->SetActive(striking);
}

namespace {
// The "Idle" value the game sets while the dinosaur eats or drinks.
constexpr int kEatingPose = 5;
// Set every frame by every creature: interned once.
const engine::NameId kMove("Move");
const engine::NameId kIdle("Idle");
}  // namespace

void CreatureLocomotion::UpdateAnimator(const shared& creature) {
    engine::Animator* animator = animator_.get();
    if (!animator) return;
    animator->SetInteger(kMove, move_);
    // The eating pose lasts until the creature moves off again.
    if (move_ != 0 && animator->GetInteger(kIdle) == kEatingPose) animator->SetInteger(kIdle, 0);
    animator->speed = creature.AnimSpeed;
}

void CreatureLocomotion::PlayDeath(shared& creature) {
    engine::Animator* animator = animator_.get();
    if (!deathPlayed_) {
        deathPlayed_ = true;
        CancelBite();
        creature.IsRunning = false;
        move_ = 0;
        if (animator) {
            animator->SetInteger(kMove, 0);
            animator->SetInteger(kIdle, -1);
            if (HasState(*animator, "Dead")) animator->Play("Dead");
        }
    }
    // The death pose keeps following AnimSpeed, which the death itself may restore.
    if (animator) animator->speed = creature.AnimSpeed;
}

}  // namespace game
