#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace game {

/// Makes the island's water flow by scrolling its shared material. Every water surface shares
/// that one material, so a scene needs only one of these: a second would scroll it twice as
/// fast, so on its first frame each one removes the objects of any others.
class WaterFlow : public engine::Component {
public:
    /// Texture widths per second.
    float xSpeed = 0.5f;
    float ySpeed = 0.5f;
    /// Taken from a renderer on this object on the first frame when not set.
    std::shared_ptr<engine::Material> mat;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
