#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class FogMode {
    Off,
    /// From nothing at `fogStart` to full at `fogEnd`.
    Linear,
    /// 1 - e^(-density × distance).
    Exponential,
    /// 1 - e^(-(density × distance)²): clear near, thick far.
    ExponentialSquared,
};

/// The world around the scene: the sky, the light that comes from everywhere, and fog.
struct Environment {
    glm::vec3 skyTopColor{0.30f, 0.52f, 0.86f};
    glm::vec3 skyHorizonColor{0.74f, 0.84f, 0.94f};
    /// Below the horizon, where no ground is drawn.
    glm::vec3 skyGroundColor{0.42f, 0.46f, 0.50f};
    glm::vec3 ambientColor{0.42f, 0.46f, 0.52f};
    FogMode fogMode = FogMode::Linear;
    glm::vec3 fogColor{0.74f, 0.84f, 0.94f};
    float fogDensity = 0.01f;
    float fogStart = 80.0f;
    float fogEnd = 450.0f;
    /// Points of light in the upper sky, for the night.
    bool stars = false;
    /// The angular radius in degrees of the light's disc in the sky (sun or moon); 0 for none.
    float sunSize = 1.2f;
};

/// The scene's environment: the most recently activated active one is used; with none, the
/// defaults of `Environment`.
class RenderSettings : public Component, public Environment {
public:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
