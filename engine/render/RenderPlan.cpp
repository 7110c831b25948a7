/*
 * Turns one camera's view of the world into the flat lists a renderer submits. Build empties the
 * plan, works out the view, the fog and the light, then tests the registered drawables against the
 * view and, where they can cast, against the shadow box. What passes appends matrices to a shared
 * instance array and a draw item that refers to them by index, so ranges stay valid only while
 * those arrays grow at the end. Sorting comes last and moves the draw items, never the instances.
 * The view has to be known before the fog and light, and the light before culling.
 */
#include "engine/render/RenderPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"

namespace engine {

// --- Views ----------------------------------------------------------------------------------

std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm stores matrices by column, so m[c][i] over the four columns gathers row i.
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // A point is inside when -w <= x, y, z <= w in clip space. Each inequality is a sum or
    // difference of the w row and another row: x >= -w gives row(3) + row(0) >= 0, which is the
    // left plane. The z pair relies on a clip depth of -1 to 1, as the _NO projections here
    // produce.
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& p : planes) {
        float length = glm::length(glm::vec3(p));
        // Unit normals make the plane equation yield a distance in world units, which the
        // comparison with a radius needs. A plane without a normal is left as it is rather than
        // divided by zero.
        if (length > 0.0f) p /= length;
    }
    return planes;
}

// A conservative test: the sphere is rejected only when it lies wholly behind one plane. With
// radius 3, a signed distance of -2 still passes and -4 fails. A sphere just outside a corner can
// pass although it touches nothing visible, which costs a draw but loses no object.
bool SphereInPlanes(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

ViewData ViewData::ForCamera(const Camera& camera, glm::ivec2 size, float drawDistance) {
    ViewData v;
    const Transform& t = camera.transform();
    glm::quat rotation = glm::normalize(t.rotation());
    v.position = t.position();
    v.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    v.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    v.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    v.size = glm::max(size, glm::ivec2(1));
    v.nearPlane = std::max(camera.nearClipPlane, 0.01f);
    // Depends on the near plane set just before: the far plane is the shorter of the camera's own
    // and the draw distance, but stays at least 0.1 beyond the near one so the projection keeps
    // some depth. A camera far plane of 1000 with a draw distance of 200 gives 200.
    v.farPlane = std::max(std::min(camera.farClipPlane, drawDistance), v.nearPlane + 0.1f);
    // The engine's world is left-handed (+X right, +Y up, +Z ahead), as the view is.
    v.view = glm::inverse(glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(rotation));
    float aspect = static_cast<float>(v.size.x) / static_cast<float>(v.size.y);
    // Clamped short of 0 and 180 degrees, where the tangent of the half angle makes the projection
    // degenerate.
    float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    v.projection = glm::perspectiveLH_NO(fov, aspect, v.nearPlane, v.farPlane);
    v.viewProjection = v.projection * v.view;
    v.planes = FrustumPlanes(v.viewProjection);
    return v;
}

bool ViewData::Sees(const glm::vec3& center, float radius) const {
    return SphereInPlanes(planes, center, radius);
}

// --- Plan -----------------------------------------------------------------------------------

namespace {

// The longest of the three axis columns, compared as squared lengths so that a single square root
// is enough. Axes scaled by 1, 3 and 2 give 3.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                               glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

struct WorldSphere {
    glm::vec3 center;
    float radius;
};

// Carries a mesh's local bounding sphere into the world. The radius grows by the largest axis
// scale, so a mesh stretched along one axis still fits: radius 2 under scales 1, 3 and 2 becomes
// 6.
WorldSphere Place(const glm::mat4& model, const glm::vec3& center, float radius) {
    return {glm::vec3(model * glm::vec4(center, 1.0f)), radius * MaxScale(model)};
}

// The box the shadow map covers: round the ground just ahead of the camera, snapped to whole
// texels so shadow edges do not crawl as the camera moves.
glm::mat4 ShadowViewProjection(const ViewData& view, const glm::vec3& direction, float distance,
                               int mapSize) {
    // Together with the centre below, this spans from 0.1 of the distance behind the camera to the
    // full distance ahead. For 100 units the centre is 45 ahead and the radius 55, so it reaches
    // from -10 to 100.
    float radius = distance * 0.55f;
    glm::vec3 center = view.position + view.forward * (distance * 0.45f);
    // An up vector almost parallel to the light would leave lookAt without a usable sideways axis,
    // so a steep light takes +Z instead of +Y.
    glm::vec3 up =
        std::abs(direction.y) > 0.95f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looks from the origin, not from the camera, so the light's axes depend on its direction
    // alone. The texel grid then stays put in the world while the camera moves.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.0f));
    // World units covered by one shadow texel: a radius of 55 on a 2048 map gives 110 / 2048,
    // about 0.054. Only x and y are snapped to it, since z does not decide which texel a point
    // falls in.
    float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Reaching well back towards the light, so tall casters outside the box still cast into it.
    glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           c.z - radius - 80.0f, c.z + radius);
    return projection * lightView;
}

}  // namespace

// Merges pending draws that share material, mesh and shadow flag into one item per group, writing
// their matrices side by side. Pending keys A, B, A become A, A, B after sorting: with `into`
// empty, the first item covers instances 0 to 1 and the second starts at 2 with a count of 1.
void RenderPlan::Batch(std::vector<Pending>& pending, std::vector<InstanceData>& into,
                       std::vector<DrawItem>& items) {
    auto key = [](const Pending& p) {
        return std::tie(p.item.material, p.item.mesh, p.item.receiveShadows);
    };
    // Sorting brings equal keys next to each other, which the run search below relies on; being
    // stable, it keeps copies in the order they were gathered.
    std::stable_sort(pending.begin(), pending.end(),
                     [&](const Pending& a, const Pending& b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < pending.size();) {
        std::size_t end = i + 1;
        while (end < pending.size() && key(pending[end]) == key(pending[i])) ++end;
        DrawItem item = pending[i].item;
        // Taken before the run's matrices are pushed, so it points at the first of them even when
        // `into` already holds instances from elsewhere.
        item.firstInstance = static_cast<std::uint32_t>(into.size());
        item.instanceCount = static_cast<std::uint32_t>(end - i);
        for (std::size_t k = i; k < end; ++k) into.push_back({pending[k].model, glm::vec4(1.0f)});
        items.push_back(item);
        i = end;
    }
}

// Empties the lists but keeps their capacity for the next frame. The light has to be reset here
// because SetLight returns early when there is no sun; view, time and environment are simply
// overwritten by Build.
void RenderPlan::Clear() {
    instances.clear();
    partMatrices.clear();
    opaque.clear();
    transparent.clear();
    shadowInstances.clear();
    shadowCasters.clear();
    particles.clear();
    particleBatches.clear();
    worldUi.Clear();
    light = LightData{};
}

// Adds a distance limit to the plane test, because the corners of the far plane lie farther away
// than its middle. With a square view of 90 degrees a corner is about 1.73 times the far distance
// from the camera.
bool RenderPlan::Visible(const glm::vec3& center, float radius) const {
    return glm::length(center - view.position) - radius <= view.farPlane &&
           view.Sees(center, radius);
}

// Meaningful only while light.shadows is set. Otherwise the planes are all zero and would let any
// sphere through, so callers check the flag first.
bool RenderPlan::CastsIntoShadowMap(const glm::vec3& center, float radius) const {
    return SphereInPlanes(shadowPlanes_, center, radius);
}

// Works on its own copy of the item, so CullMeshGroups can go on to use the same item for the
// shadow pass with another firstInstance.
void RenderPlan::Add(DrawItem item, const glm::vec3& center) {
    item.distance = glm::length(center - view.position);
    (item.material->isTransparent() ? transparent : opaque).push_back(item);
}

void RenderPlan::Build(const Camera& camera, glm::ivec2 size, const QualityLevel& quality,
                       RenderWorld& world, const std::vector<Canvas*>& worldCanvases,
                       float gameTime) {
    Clear();
    time = gameTime;
    // Comes before the environment and the light, which read its far plane and position, and
    // before the cull steps, which test against it.
    view = ViewData::ForCamera(camera, size, quality.drawDistance);
    SetEnvironment(world);
    SetLight(world, quality);
    // First, so every group has claimed its parts before the renderers are looked at one by one.
    CullMeshGroups(world);
    CullMeshes(world);
    CullInstanced(world, quality);
    CullTerrain(world);
    CullWater(world);
    CullParticles(world);
    Sort();
    worldUi.AddWorldCanvases(worldCanvases, view);
}

void RenderPlan::SetEnvironment(const RenderWorld& world) {
    // A copy of the settings, so the fog changes below last for this plan and leave the scene's
    // component alone.
    environment =
        world.environment() ? static_cast<const Environment&>(*world.environment()) : Environment{};
    // A short draw distance pulls linear fog in with it, so the world ends in haze rather than at
    // a hard edge against the sky.
    if (environment.fogMode == FogMode::Linear && environment.fogEnd > view.farPlane) {
        // Start and end shrink by the same factor, computed before fogEnd is overwritten. Fog from
        // 80 to 450 with a far plane of 225 gives a scale of 0.5, hence 40 to 225.
        const float scale = view.farPlane / std::max(environment.fogEnd, 1e-3f);
        environment.fogStart *= scale;
        environment.fogEnd = view.farPlane;
    }
}

void RenderPlan::SetLight(const RenderWorld& world, const QualityLevel& quality) {
    shadowPlanes_ = {};
    DirectionalLight* sun = world.mainLight();
    if (!sun) return;
    light.enabled = true;
    light.direction = glm::normalize(sun->direction());
    light.color = sun->color;
    light.intensity = sun->intensity;
    // Shadows need both the light's consent and a quality level with a map size and a distance
    // above zero. The cull steps read this flag, not the sun's own.
    light.shadows = sun->shadows && quality.shadowMapSize > 0 && quality.shadowDistance > 0.0f;
    light.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    if (!light.shadows) return;
    light.shadowMapSize = quality.shadowMapSize;
    light.shadowViewProjection =
        ShadowViewProjection(view, light.direction, quality.shadowDistance, quality.shadowMapSize);
    // Culling casters against the same matrix the shadow map is drawn with keeps the two in
    // agreement.
    shadowPlanes_ = FrustumPlanes(light.shadowViewProjection);
}

// A group is drawn in one call, culled as the box round its parts' spheres, posed as they are
// now.
void RenderPlan::CullMeshGroups(const RenderWorld& world) {
    for (MeshGroup* group : world.meshGroups) {
        const std::vector<Ref<MeshRenderer>>& parts = group->parts();
        const std::shared_ptr<Mesh>& mesh = group->mesh();
        if (!mesh) continue;
        const auto first = static_cast<std::uint32_t>(partMatrices.size());
        glm::vec3 lo(std::numeric_limits<float>::max());
        glm::vec3 hi(std::numeric_limits<float>::lowest());
        bool any = false;
        for (const Ref<MeshRenderer>& ref : parts) {
            const MeshRenderer* part = ref.get();
            if (!part) {  // destroyed this frame: the group lets it go before the next
                // The zero matrix holds the slot. Vertices name their part by index, so dropping
                // the entry would shift the parts after it onto the wrong matrices.
                partMatrices.emplace_back(0.0f);
                continue;
            }
            any = true;
            const glm::mat4 model = part->transform().localToWorld();
            partMatrices.push_back(model);
            const Mesh::Bounds& b = part->mesh->bounds();
            const WorldSphere s = Place(model, b.center, b.radius);
            // Grows a box round the part spheres. It starts inverted, with the largest value as
            // its low corner, so the first part sets both corners.
            lo = glm::min(lo, s.center - s.radius);
            hi = glm::max(hi, s.center + s.radius);
        }
        if (!any) {
            // With no living part, the placeholders are taken back off, leaving the array as it
            // was before this group.
            partMatrices.resize(first);
            continue;
        }
        // The sphere through the box's corners: from (0, 0, 0) to (2, 4, 4) the diagonal is 6, so
        // the centre is (1, 2, 2) and the radius 3.
        const WorldSphere sphere{(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
        DrawItem item{.mesh = mesh.get(),
                      .material = group->material().get(),
                      .indexCount = static_cast<std::uint32_t>(mesh->indices.size()),
                      .firstPart = first,
                      .partCount = static_cast<std::uint32_t>(parts.size()),
                      .receiveShadows = group->receiveShadows()};
        if (Visible(sphere.center, sphere.radius)) {
            item.firstInstance = static_cast<std::uint32_t>(instances.size());
            // An identity matrix, because the part matrices already place the vertices in the
            // world.
            instances.push_back({glm::mat4(1.0f), glm::vec4(1.0f)});
            Add(item, sphere.center);
        }
        if (light.shadows && group->castShadows() &&
            CastsIntoShadowMap(sphere.center, sphere.radius)) {
            item.firstInstance = static_cast<std::uint32_t>(shadowInstances.size());
            shadowInstances.push_back({glm::mat4(1.0f), glm::vec4(1.0f)});
            shadowCasters.push_back(item);
        }
    }
}

// Opaque mesh renderers that share a mesh and a material are drawn as one instanced call, so
// twenty copies of a rock cost what one does.
void RenderPlan::CullMeshes(const RenderWorld& world) {
    batchable_.clear();
    shadowBatchable_.clear();
    for (MeshRenderer* renderer : world.meshes) {
        // Parts of an active group are drawn by CullMeshGroups and would appear twice here. When
        // the group is inactive, they are drawn singly as ordinary meshes.
        if (renderer->group && renderer->group->isActiveAndEnabled()) continue;
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material.get();
        if (!mesh || !material || mesh->indices.empty()) continue;
        glm::mat4 model = renderer->transform().localToWorld();
        const Mesh::Bounds& b = mesh->bounds();
        WorldSphere sphere = Place(model, b.center, b.radius);
        DrawItem item{.mesh = mesh,
                      .material = material,
                      .indexCount = static_cast<std::uint32_t>(mesh->indices.size()),
                      .receiveShadows = renderer->receiveShadows};
        if (Visible(sphere.center, sphere.radius)) {
            // A transparent mesh keeps a draw of its own, since blending order needs a distance
            // for each one. An opaque one waits in the scratch list, and Batch gives it its place
            // among the instances.
            if (material->isTransparent()) {
                item.firstInstance = static_cast<std::uint32_t>(instances.size());
                instances.push_back({model, glm::vec4(1.0f)});
                Add(item, sphere.center);
            } else {
                batchable_.push_back({item, model});
            }
        }
        // Tested apart from visibility: a mesh behind the camera can still throw its shadow into
        // view.
        if (light.shadows && renderer->castShadows && !material->isTransparent() &&
            CastsIntoShadowMap(sphere.center, sphere.radius)) {
            shadowBatchable_.push_back({item, model});
        }
    }
    Batch(batchable_, instances, opaque);
    Batch(shadowBatchable_, shadowInstances, shadowCasters);
}

void RenderPlan::CullInstanced(const RenderWorld& world, const QualityLevel& quality) {
    for (InstancedMeshRenderer* renderer : world.instanced) {
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material.get();
        if (!mesh || !material || mesh->indices.empty() || renderer->instances.empty()) continue;
        const glm::mat4 base = renderer->transform().localToWorld();
        const Mesh::Bounds& b = mesh->bounds();
        const float density = renderer->vegetation ? quality.vegetationDensity : 1.0f;
        const bool casts = light.shadows && renderer->castShadows && !material->isTransparent();
        // Both ranges start at the current ends of their arrays and are filled by the loops below.
        // Nothing else may append to those arrays until this renderer is done, or its range would
        // no longer be contiguous.
        DrawItem item{.mesh = mesh,
                      .material = material,
                      .indexCount = static_cast<std::uint32_t>(mesh->indices.size()),
                      .firstInstance = static_cast<std::uint32_t>(instances.size()),
                      .instanceCount = 0,
                      .receiveShadows = renderer->receiveShadows,
                      .kind = DrawItem::Kind::Instanced};
        DrawItem shadowItem = item;
        shadowItem.firstInstance = static_cast<std::uint32_t>(shadowInstances.size());
        glm::vec3 sum(0.0f);
        const std::vector<std::uint32_t>& order = renderer->cellOrder();
        // A cell seen by neither the camera nor the light is passed over whole; the copies of
        // the others are culled one by one, still in one call per renderer.
        for (const InstancedMeshRenderer::Cell& cell : renderer->cells()) {
            const WorldSphere bounds = Place(base, cell.center, cell.radius);
            const bool cellSeen = Visible(bounds.center, bounds.radius);
            const bool cellCasts = casts && CastsIntoShadowMap(bounds.center, bounds.radius);
            if (!cellSeen && !cellCasts) continue;
            for (std::uint32_t k = cell.first; k < cell.first + cell.count; ++k) {
                // Cells are ranges in the order list, not in the instances: a cell with first 4
                // and count 3 covers order[4] to order[6], whose values index the matrices and
                // colours.
                const std::uint32_t i = order[k];
                if (!InstancedMeshRenderer::KeptAtDensity(i, density)) continue;
                glm::mat4 model = base * renderer->instances[i];
                glm::vec4 tint =
                    i < renderer->colors.size() ? renderer->colors[i] : glm::vec4(1.0f);
                WorldSphere sphere = Place(model, b.center, b.radius);
                // A plant the camera stands in would fill the screen with the inside of its
                // leaves: it is left out of the view, though it still casts its shadow.
                const bool holdsCamera =
                    renderer->vegetation &&
                    glm::distance(sphere.center, view.position) < sphere.radius;
                // The cell's result is checked again because a cell may have been entered only for
                // its shadow; its copies then skip the view test.
                if (cellSeen && !holdsCamera && Visible(sphere.center, sphere.radius)) {
                    instances.push_back({model, tint});
                    ++item.instanceCount;
                    sum += sphere.center;
                }
                if (cellCasts && CastsIntoShadowMap(sphere.center, sphere.radius)) {
                    shadowInstances.push_back({model, tint});
                    ++shadowItem.instanceCount;
                }
            }
        }
        // One distance stands for the whole draw: the mean of the visible centres. Centres at x =
        // 0, 3 and 6 give 3. The check on the count avoids both an empty draw and a division by
        // zero.
        if (item.instanceCount > 0) Add(item, sum / static_cast<float>(item.instanceCount));
        if (shadowItem.instanceCount > 0) shadowCasters.push_back(shadowItem);
    }
}

void RenderPlan::CullTerrain(const RenderWorld& world) {
    for (TerrainRenderer* renderer : world.terrains) {
        const std::shared_ptr<Mesh>& mesh = renderer->mesh();
        if (!mesh || !renderer->material) continue;
        // The heightfield lies in the world as it is; its object's transform does not move it.
        auto identity = static_cast<std::uint32_t>(instances.size());
        bool any = false;
        for (const SubMesh& part : mesh->subMeshes) {
            if (!Visible(part.center, part.radius)) continue;
            any = true;
            // Each visible chunk is its own draw over a slice of the mesh's indices, and all of
            // them name the same instance, which is appended only after the loop.
            Add({.mesh = mesh.get(),
                 .material = renderer->material.get(),
                 .firstIndex = part.firstIndex,
                 .indexCount = part.indexCount,
                 .firstInstance = identity,
                 .receiveShadows = renderer->receiveShadows,
                 .kind = DrawItem::Kind::Terrain},
                part.center);
        }
        // Fills the slot the chunks already refer to, and only if one was visible, so a hidden
        // terrain leaves no unused instance behind.
        if (any) instances.push_back({glm::mat4(1.0f), glm::vec4(1.0f)});
    }
}

void RenderPlan::CullWater(const RenderWorld& world) {
    for (WaterSurface* surface : world.water) {
        const std::shared_ptr<Mesh>& mesh = surface->mesh();
        if (!mesh || !surface->material) continue;
        // Only the position is applied. Without rotation the box stays aligned to the world axes,
        // which the clamp to its corners further down depends on.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), surface->transform().position());
        const Mesh::Bounds& b = mesh->bounds();
        WorldSphere sphere = Place(model, b.center, b.radius);
        if (!Visible(sphere.center, sphere.radius)) continue;
        DrawItem item{.mesh = mesh.get(),
                      .material = surface->material.get(),
                      .indexCount = static_cast<std::uint32_t>(mesh->indices.size()),
                      .firstInstance = static_cast<std::uint32_t>(instances.size()),
                      .kind = DrawItem::Kind::Water};
        instances.push_back({model, glm::vec4(1.0f)});
        // Water is seen from above and sorted as the plane it is: by its nearest point.
        glm::vec3 nearest = glm::clamp(view.position, glm::vec3(model * glm::vec4(b.min, 1.0f)),
                                       glm::vec3(model * glm::vec4(b.max, 1.0f)));
        // For a camera at (40, 3, 0) over a surface spanning -50 to 50 at height 0, the nearest
        // point is (40, 0, 0) and the distance 3, where the centre would have given about 40. Add
        // measures to a single centre, so it is bypassed and the item is filed as transparent
        // directly.
        item.distance = glm::length(nearest - view.position);
        transparent.push_back(item);
    }
}

void RenderPlan::CullParticles(const RenderWorld& world) {
    for (ParticleSystem* system : world.particleSystems) {
        if (system->particles().empty()) continue;
        glm::vec3 at = system->transform().position();
        float distance = glm::length(at - view.position);
        // Measured to the system's own position, so the whole system drops out at once, wherever
        // its particles have drifted.
        if (distance > view.farPlane) continue;
        ParticleBatch batch{.additive = system->additive,
                            .first = static_cast<std::uint32_t>(particles.size()),
                            .distance = distance};
        for (const ParticleSystem::Particle& p : system->particles()) {
            // The share of its life a particle has used, which picks its size and colour: age 1.5
            // of 2 gives 0.75.
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            float size = system->SizeAt(t);
            // The size doubles as the culling radius, and a particle shrunk to nothing is dropped.
            if (size <= 0.0f || !view.Sees(p.position, size)) continue;
            particles.push_back({p.position, size, system->ColorAt(t)});
        }
        // Counted from how far the shared array grew, so particles culled above are left out.
        // Within a batch they keep the system's order; only whole batches are sorted later.
        batch.count = static_cast<std::uint32_t>(particles.size()) - batch.first;
        if (batch.count > 0) particleBatches.push_back(batch);
    }
}

// Few state changes for what is opaque; far to near for what blends.
void RenderPlan::Sort() {
    // Ordered by address, which has no meaning beyond putting equal materials, and then equal
    // meshes, side by side.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // Stable, so draws at equal distance keep the order in which the cull steps filed them, with
    // water after the rest.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    std::stable_sort(
        particleBatches.begin(), particleBatches.end(),
        [](const ParticleBatch& a, const ParticleBatch& b) { return a.distance > b.distance; });
}

}  // namespace engine
