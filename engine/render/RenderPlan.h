#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/render/UiGeometry.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class Mesh;
class RenderWorld;
struct QualityLevel;

/// Where a camera looks from, and what it can see.
struct ViewData {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    glm::ivec2 size{1, 1};
    /// Planes (normal, distance) facing inwards.
    std::array<glm::vec4, 6> planes{};

    static ViewData ForCamera(const Camera& camera, glm::ivec2 size, float drawDistance);
    /// Whether a sphere touches the view volume.
    bool Sees(const glm::vec3& center, float radius) const;
};

/// Planes facing inwards of the volume a view-projection matrix clips to.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection);
bool SphereInPlanes(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius);

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

/// One draw call: a range of a mesh's indices, once for each instance in a range of the plan's
/// instances.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 1;
    /// A mesh group's draw: each vertex follows the part matrix its part index names, counted
    /// from `firstPart` in the plan's part matrices (times the instance's matrix). 0 for any
    /// other draw.
    std::uint32_t firstPart = 0;
    std::uint32_t partCount = 0;
    bool receiveShadows = true;
    /// From the camera, for sorting what is blended.
    float distance = 0.0f;
    enum class Kind : std::uint8_t { Mesh, Instanced, Terrain, Water } kind = Kind::Mesh;
};

struct ParticleInstance {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    glm::vec4 color{1.0f};
};

struct ParticleBatch {
    bool additive = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float distance = 0.0f;
};

struct LightData {
    bool enabled = false;
    /// The way the light travels.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    float intensity = 0.0f;
    bool shadows = false;
    float shadowStrength = 0.0f;
    int shadowMapSize = 0;
    glm::mat4 shadowViewProjection{1.0f};
};

/// Everything one camera draws this frame, culled and sorted: what a renderer submits.
struct RenderPlan {
    ViewData view;
    Environment environment;
    LightData light;
    /// Game time, for waves.
    float time = 0.0f;
    std::vector<InstanceData> instances;
    /// Where the parts of the mesh groups drawn are in the world, for the view and the shadows
    /// alike.
    std::vector<glm::mat4> partMatrices;
    std::vector<DrawItem> opaque;
    /// Far to near.
    std::vector<DrawItem> transparent;
    std::vector<InstanceData> shadowInstances;
    std::vector<DrawItem> shadowCasters;
    std::vector<ParticleInstance> particles;
    /// Far to near.
    std::vector<ParticleBatch> particleBatches;
    UiGeometry worldUi;

    /// Fills the plan for `camera` from the registered drawables, keeping the vectors' storage.
    void Build(const Camera& camera, glm::ivec2 size, const QualityLevel& quality,
               RenderWorld& world, const std::vector<Canvas*>& worldCanvases, float gameTime);
    void Clear();

private:
    struct Pending {
        DrawItem item;
        glm::mat4 model;
    };

    void SetEnvironment(const RenderWorld& world);
    void SetLight(const RenderWorld& world, const QualityLevel& quality);
    void CullMeshGroups(const RenderWorld& world);
    void CullMeshes(const RenderWorld& world);
    void CullInstanced(const RenderWorld& world, const QualityLevel& quality);
    void CullTerrain(const RenderWorld& world);
    void CullWater(const RenderWorld& world);
    void CullParticles(const RenderWorld& world);
    void Sort();

    /// Whether a sphere in the world lies within the view and its draw distance.
    bool Visible(const glm::vec3& center, float radius) const;
    bool CastsIntoShadowMap(const glm::vec3& center, float radius) const;
    /// Files `item` as opaque or transparent, `center` giving its distance from the camera.
    void Add(DrawItem item, const glm::vec3& center);
    static void Batch(std::vector<Pending>& pending, std::vector<InstanceData>& into,
                      std::vector<DrawItem>& items);

    std::vector<Pending> batchable_;
    std::vector<Pending> shadowBatchable_;
    std::array<glm::vec4, 6> shadowPlanes_{};
};

}  // namespace engine
