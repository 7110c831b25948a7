/*
 * Fills one set of input fields, from the keyboard and mouse for the player or from a
 * chase-and-patrol routine when AI is set, and CreatureLocomotion reads them to move and bite.
 * OnFrame settles death first, then drops a lost target, and only then produces inputs, so a
 * creature that has just died gets none. Body contacts made while attacking go through the
 * victim's TakeHealth, which hands the damage to the linked driver component.
 */
#include "game/creature/shared.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/EnemyAiTutorial.h"

namespace game {

namespace {

constexpr const char* kDead = "Dead";
// About 18 degrees either side of straight ahead counts as facing the goal.
constexpr float kFacingCosine = 0.95f;
constexpr float kTurnInput = 0.7f;
constexpr float kSprintBeyond = 1.5f;  // × stoppingDistance

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The solid body of a creature. Its object may also carry triggers (the pick-up sphere of a
// bonus level), and those must not deal body hits.
engine::Collider* HullOf(const engine::Object& creature) {
    for (engine::Collider* collider : creature.GetComponents<engine::Collider>()) {
        if (!collider->isTrigger && collider->isActiveAndEnabled()) return collider;
    }
    return nullptr;
}

}  // namespace

void shared::OnFirstFrame() {
    LinkDriver();
    if (!AI) {
        if (UIManager* ui = UIManager::ins.get()) {
            sprintGreen = ui->sprintGreen;
            attackGreen = ui->attackGreen;
        }
    }
    followCamera = SmoothFollow::ins;
}

// Only the component matching AI is looked up, so at most one driver is linked here and TakeHealth
// has a single place to send damage.
void shared::LinkDriver() {
    if (AI) {
        enemyAiTut = object().GetComponent<EnemyAiTutorial>();
    } else {
        playerController = object().GetComponent<PlayerController>();
    }
}

// With a driver linked, nothing is subtracted here: the driver handles the damage, and the check
// at the end acts on whatever Health it leaves. Only a creature with no driver loses Health
// directly.
void shared::TakeHealth(int damage) {
    // A hit can land before this creature's first frame has linked its game layer.
    if (!enemyAiTut && !playerController) LinkDriver();
    if (EnemyAiTutorial* enemy = enemyAiTut.get()) {
        enemy->TakeDamage(damage);
    } else if (PlayerController* player = playerController.get()) {
        player->Damage(damage);
    } else {
        Health -= static_cast<float>(damage);
    }
    if (Health <= 0.0f) Die();
}

void shared::Die() {
    // Must be read before behaviour is overwritten, or the one-time changes below would never run.
    const bool firstTime = behaviour != kDead;
    behaviour = kDead;
    if (auto* animator = object().GetComponent<engine::Animator>())
        animator->SetInteger("Idle", -1);
    IsControllable = false;
    Health = 0.0f;
    ReleaseInputs();
    // Hits on a body keep arriving; the body must not shrink again with each one.
    if (!firstTime || !AI) return;
    if (auto* sphere = object().GetComponent<engine::SphereCollider>()) sphere->radius *= 0.2f;
    // Lifting a freeze skips creatures that are no longer controllable, so an enemy that dies
    // frozen takes its speed back here.
    if (AnimSpeed < 0.2f) AnimSpeed *= 10.0f;
}

void shared::LookAtTarget(shared& other, bool isAI) {
    targetCreature = &other;
    lookTarget = &other;
    // Lets DropTargetOutOfRange tell a target that has vanished from one that was never set, since
    // both leave targetCreature empty.
    hadTarget_ = true;
    if (isAI) moveTarget = other.hitTarget;
}

// Passing true forces sprint off; passing false flips it.
void shared::LeftShiftToggle(bool checkIfSprinting) {
    leftShiftKey = checkIfSprinting ? false : !leftShiftKey;
    if (!leftShiftKey) IsRunning = false;
    if (sprintGreen) sprintGreen->SetActive(leftShiftKey);
}

void shared::OnFrame() {
    // Bites and enemies' attacks lower Health without passing through TakeHealth.
    if (Health <= 0.0f && behaviour != kDead) Die();
    DropTargetOutOfRange();
    if (!IsControllable) {
        ReleaseInputs();
        return;
    }
    if (AI) {
        UpdateAi();
    } else {
        UpdatePlayerInput();
    }
}

void shared::ReleaseInputs() {
    horizontal = 0.0f;
    vertical = 0.0f;
    leftMouseButton = false;
    IsRunning = false;
    if (attackGreen && attackGreen->activeSelf()) attackGreen->SetActive(false);
}

void shared::UpdatePlayerInput() {
    horizontal = engine::Input::GetAxis("Horizontal");
    vertical = engine::Input::GetAxis("Vertical");
    leftMouseButton =
        engine::Input::GetKey(engine::KeyCode::M) || engine::Input::GetKey(engine::KeyCode::Mouse0);
    if (attackGreen) attackGreen->SetActive(leftMouseButton);
    // Sprint latches: one press flips it, so the key need not be held.
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftShift)) {
        PlayerController* player = playerController.get();
        if (player && player->hasStamina) LeftShiftToggle(false);
    }
}

// Steers toward a single goal in the ground plane, so height differences affect neither distance
// nor heading. A chase takes priority over the waypoints.
void shared::UpdateAi() {
    shared* player = targetCreature.get();
    const bool chasing = player && !player->AI;  // a target out of range was dropped already

    engine::Object* goal = nullptr;
    if (chasing) {
        // The goal falls back from the point stored by LookAtTarget, to the player's own
        // hitTarget, to the player's object.
        if (moveTarget) {
            goal = moveTarget.get();
        } else if (player->hitTarget) {
            goal = player->hitTarget.get();
        } else {
            goal = &player->object();
        }
    } else if (!waypoints.empty()) {
        // Restarts the patrol if the index doesn't fit the list, for example after the list got
        // shorter.
        if (cwpIndex < 0 || cwpIndex >= static_cast<int>(waypoints.size())) cwpIndex = 0;
        goal = waypoints[static_cast<std::size_t>(cwpIndex)].get();
    }
    if (!goal) {
        horizontal = 0.0f;
        vertical = 0.0f;
        leftMouseButton = false;
        leftShiftKey = false;
        return;
    }

    const glm::vec2 toGoal = Flat(goal->transform().position() - transform().position());
    const float distance = glm::length(toGoal);
    // Stays at 1, meaning no turn, when the goal is directly underfoot or the forward vector has
    // no horizontal part; normalizing would divide by zero there.
    float cosine = 1.0f;
    glm::vec2 forward = Flat(transform().forward());
    if (distance > 1e-4f && glm::length(forward) > 1e-4f) {
        cosine = glm::dot(glm::normalize(forward), toGoal / distance);
    }
    if (cosine > kFacingCosine) {
        horizontal = 0.0f;
    } else {
        // The sign of the dot product with the right vector picks the side. A goal directly behind
        // gives about zero, and an exact zero turns right, so the creature doesn't stall facing
        // away.
        horizontal = glm::dot(Flat(transform().right()), toGoal) >= 0.0f ? kTurnInput : -kTurnInput;
    }

    const float dt = engine::Time::deltaTime();
    if (distance > stoppingDistance) {
        vertical = 1.0f;
        if (chasing) {
            // With a stoppingDistance of 2, the creature sprints beyond 3 and, between 2 and 3,
            // walks with the attack held.
            const bool sprint = distance > kSprintBeyond * stoppingDistance;
            leftShiftKey = sprint;
            leftMouseButton = !sprint;
        } else {
            leftShiftKey = false;
            leftMouseButton = false;
        }
        return;
    }

    vertical = 0.0f;
    leftShiftKey = false;
    // Within reach of a living player the attack input flips every attackDuration seconds, so a
    // full on-off cycle takes twice that.
    if (chasing && player->Health > 0.0f) {
        attackTimer += dt;
        if (attackTimer >= attackDuration) {
            attackTimer = 0.0f;
            leftMouseButton = !leftMouseButton;
        }
        return;
    }
    // Reached at a waypoint, or beside a chased player whose Health has run out. After
    // waitDuration the patrol index steps on and wraps: with three waypoints, 2 goes to 0.
    leftMouseButton = false;
    waitTimer += dt;
    if (waitTimer >= waitDuration) {
        waitTimer = 0.0f;
        if (!waypoints.empty()) cwpIndex = (cwpIndex + 1) % static_cast<int>(waypoints.size());
    }
}

void shared::DropTargetOutOfRange() {
    if (shared* target = targetCreature.get()) {
        // Measured in full 3D, unlike the flat distance in UpdateAi, so height counts toward the
        // chase range.
        const float distance =
            glm::distance(transform().position(), target->transform().position());
        if (distance <= static_cast<float>(chaseTargMaxRange)) return;
    } else if (!hadTarget_) {
        return;
    }
    // Out of range, or the target is gone (a dinosaur swapped for an offered one): either way
    // the chase is over and the camera must stop framing this creature.
    targetCreature = nullptr;
    lookTarget = nullptr;
    moveTarget = nullptr;
    hadTarget_ = false;
    EnemyAiTutorial* enemy = enemyAiTut.get();
    if (!enemy || !enemy->isCameraGrouped) return;
    // Cleared before the camera call so the group is left once per chase, not on every frame.
    enemy->isCameraGrouped = false;
    SmoothFollow* camera = followCamera ? followCamera.get() : SmoothFollow::ins.get();
    if (camera) camera->ChangeTargetGroup(false, object(), 1.0f, 0.0f);
}

// A hit needs the attack input held and a solid collider on the other side. AI creatures don't
// hurt each other this way, but player and AI can hurt one another.
void shared::OnContactBegin(engine::Collider& other) {
    if (!leftMouseButton || other.isTrigger) return;
    shared* victim = other.GetComponentInParent<shared>();
    if (!victim || victim == this || (AI && victim->AI)) return;
    engine::Collider* hull = HullOf(object());
    // The contact may have come from one of this object's triggers, so the solid hull itself must
    // be touching the other collider.
    if (!hull || !engine::Physics::World().AreInContact(*hull, other)) return;
    // The victim's own setting decides the damage, and the fraction is dropped: 12.7 costs 12.
    const float damage = std::clamp(victim->damageTakenPerHit, 0.1f, 100.0f);
    victim->TakeHealth(static_cast<int>(std::trunc(damage)));
}

}  // namespace game
