#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Mesh;

/// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnActivate() override;
    void OnDeactivate() override;
};

/// Draws many copies of one mesh in one call: trees, rocks, grass. Copies are placed relative to
/// the object, culled one by one, and may each have a tint.
class InstancedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    /// Each copy's placement, relative to this object.
    std::vector<glm::mat4> instances;
    /// Multiplies each copy's vertex colours; missing entries read as white.
    std::vector<glm::vec4> colors;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Thinned by the quality's vegetation density: a stable share of the copies is drawn, so
    /// the same trees stay whatever the camera does.
    bool vegetation = false;

    void Add(const glm::vec3& position, float headingDegrees = 0.0f, float scale = 1.0f,
             const glm::vec4& color = glm::vec4(1.0f));

    /// Whether copy `index` is drawn at vegetation density `density` (0..1).
    static bool KeptAtDensity(std::size_t index, float density);

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
