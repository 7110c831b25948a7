#pragma once

#include "engine/core/Component.h"

namespace game {

/// Hides its own object `delay` seconds (game time) after each activation.
class DisableScript : public engine::Component {
public:
    float delay = 0.0f;

    void OnActivate() override;
    void Disable();
};

}  // namespace game
