#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

/// A view the renderer draws: lens, clear colour, draw order and target. The main camera is
/// the first active camera on an object tagged "MainCamera".
class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// The clear colour.
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Cameras draw in rising depth order.
    float depth = 0.0f;
    /// Drawn into this texture instead of the screen when set; not owned.
    RenderTexture* targetTexture = nullptr;

    /// The current main camera, or nullptr.
    static Camera* main();

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
