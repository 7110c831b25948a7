#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class EnemyAiTutorial;
class PlayerController;
class SmoothFollow;

/// The creature controller on every dinosaur: health, who drives it, its inputs and the AI's
/// chase and patrol rules. `CreatureLocomotion` on the same object turns the inputs into motion
/// and animation. Transform-typed fields hold the object whose transform they mean.
class shared : public engine::Component {
public:
    float Health = 100.0f;
    bool AI = false;
    bool IsControllable = true;
    bool IsRunning = false;
    float AnimSpeed = 1.0f;

    std::vector<engine::Ref<engine::Object>> waypoints;
    int cwpIndex = 0;
    engine::Ref<engine::Object> hitTarget;   // where attackers aim: a child near the body's centre
    engine::Ref<engine::Object> moveTarget;  // where the AI walks to while chasing
    int chaseTargMaxRange = 60;
    float stoppingDistance = 4.0f;
    float waitDuration = 2.0f;
    float attackDuration = 0.6f;
    float waitTimer = 0.0f;
    float attackTimer = 0.0f;
    /// Damage a body hit deals to this creature when an attacking creature runs into it.
    float damageTakenPerHit = 5.0f;

    // Links set on the first frame.
    engine::Ref<EnemyAiTutorial> enemyAiTut;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Object> sprintGreen;
    engine::Ref<engine::Object> attackGreen;
    engine::Ref<SmoothFollow> followCamera;

    // Inputs, from the player's controls or from the AI rules.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool leftMouseButton = false;
    bool leftShiftKey = false;

    /// The creature this one is after, and the one it looks at.
    engine::Ref<shared> targetCreature;
    engine::Ref<shared> lookTarget;
    /// "Dead" once killed; empty while alive.
    std::string behaviour;

    void TakeHealth(int damage);
    void LookAtTarget(shared& other, bool isAI);
    void LeftShiftToggle(bool checkIfSprinting);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(engine::Collider& other) override;

private:
    void UpdateAi();
    void UpdatePlayerInput();
    void DropTargetOutOfRange();
    void LinkDriver();
    void Die();
    void ReleaseInputs();

    bool hadTarget_ = false;  // a target was set, so its disappearance counts as a drop
};

}  // namespace game
