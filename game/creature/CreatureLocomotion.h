#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

class shared;

/// The species controller of the creature kit: moves and animates a dinosaur from the inputs of
/// its `shared` controller. It walks or runs along the terrain, turns toward its input, bites
/// (switching the attack trigger object on only during the strike) and plays the death.
class CreatureLocomotion : public engine::Component {
public:
    float walkSpeed = 4.0f;  // metres per second at AnimSpeed 1
    float runSpeed = 9.0f;
    float turnSpeed = 180.0f;  // degrees per second
    /// Height of the object's origin above the ground it stands on.
    float groundOffset = 0.0f;
    /// The bite's trigger object, switched on during the strike only.
    engine::Ref<engine::Object> attackTrigger;
    float biteWindup = 0.25f;    // seconds before the jaws close
    float biteStrike = 0.2f;     // seconds the trigger is on
    float biteRecovery = 0.35f;  // seconds before the next bite can start

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    bool isBiting() const { return biteClock_ >= 0.0f; }
    bool isStriking() const;

private:
    void Move(shared& creature, float step);
    void StandOnGround();
    void UpdateBite(const shared& creature, float step);
    void CancelBite();
    void SetStriking(bool striking);
    void UpdateAnimator(const shared& creature);
    void PlayDeath(shared& creature);

    engine::Ref<shared> creature_;
    engine::Ref<engine::Animator> animator_;
    float biteClock_ = -1.0f;  // bite time scaled by AnimSpeed; negative while no bite runs
    bool striking_ = false;
    int move_ = 0;  // the animator's "Move": 0 idle, 1 walk, 2 run
    bool deathPlayed_ = false;
};

}  // namespace game
