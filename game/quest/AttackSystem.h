#pragma once

#include "engine/core/Component.h"

namespace game {

/// A short-lived attack trigger volume: switched on for a bite, it switches itself off after
/// `offTime` seconds.
class AttackSystem : public engine::Component {
public:
    int _damage = 10;
    float offTime = 0.3f;

    void OnActivate() override;
    void Disable();
};

/// An enemy's bite: hurts the player once per activation.
class AIAttack : public AttackSystem {
public:
    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
