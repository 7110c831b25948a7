#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes its object `duration` seconds after it is switched on.
class DestroyObject : public engine::Component {
public:
    float duration = 2.0f;

    void OnActivate() override;
};

}  // namespace game
