#pragma once

#include "engine/core/Component.h"

namespace game {

/// A countdown that removes a dead enemy (and moves a boss on to its next form).
class DestroyOnDeath : public engine::Component {
public:
    float deathTime = 5.0f;
    bool timeEnabled = false;
    bool lastBoss = false;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
};

}  // namespace game
