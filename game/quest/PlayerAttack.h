#pragma once

#include "game/quest/AttackSystem.h"

namespace game {

/// The player's bite: sized and powered by the selected dinosaur's saved stats, it hurts every
/// enemy it touches once per activation.
class PlayerAttack : public AttackSystem {
public:
    bool fire = false;
    static constexpr const char* ENEMY = "Enemy";
    bool noGizmo = false;

    void OnFirstFrame() override;
    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
