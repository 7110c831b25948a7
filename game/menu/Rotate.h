#pragma once

#include "engine/core/Component.h"

namespace game {

/// Turns its object at a steady rate: spinning pickups, turning markers.
class Rotate : public engine::Component {
public:
    /// Degrees per second about each axis.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void OnFrame() override;
};

}  // namespace game
