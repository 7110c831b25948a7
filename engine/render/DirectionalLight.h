#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Light from far away (the sun, the moon) shining along its object's forward axis. The first
/// active one lights the scene.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;
    /// 0..1: how dark a full shadow is.
    float shadowStrength = 0.7f;

    /// The direction the light travels, in the world.
    glm::vec3 direction() const;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
