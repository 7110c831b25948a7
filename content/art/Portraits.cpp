/*
 * Renders dinosaur models into sprites through the engine's own renderer. A request looks its name
 * up among the registered sprites and otherwise registers a new one with a callback; when called,
 * that builds the model, frames it, draws it to an offscreen target and copies the pixels back.
 * Avatars take the same path and are then cut to a disc. Sprites are shared by name alone, so a
 * name must stand for one model and one size.
 */
#include "content/art/Portraits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/art/DinosaurModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace game {
namespace {

// In degrees. `ViewOf` uses it for both the camera's distance and the projection, so changing it
// alters the perspective while the model stays about the same size in the picture.
constexpr float kFieldOfView = 28.0f;
// Seen from ahead and to its left, a little above: head, flank and tail all show.
const glm::vec3 kViewFrom = glm::normalize(glm::vec3(-0.75f, 0.38f, 1.0f));

// A warm key light from behind the camera's shoulder, so the face is lit.
engine::LightData KeyLight() {
    engine::LightData light;
    light.enabled = true;
    // The way the light travels: downwards, and towards +x and -z as the camera looks.
    light.direction = glm::normalize(glm::vec3(0.45f, -0.8f, -0.55f));
    light.color = {1.0f, 0.95f, 0.86f};
    light.intensity = 1.05f;
    return light;
}

// A pale gradient behind the dinosaur, lighter at its feet, so any skin colour stands out.
engine::Environment Backdrop() {
    engine::Environment env;
    env.skyTopColor = {0.55f, 0.72f, 0.86f};
    env.skyHorizonColor = {0.86f, 0.91f, 0.93f};
    env.skyGroundColor = {0.93f, 0.90f, 0.80f};
    env.ambientColor = {0.52f, 0.54f, 0.58f};
    // Fog, stars and a sun disc would all disturb the plain gradient.
    env.fogMode = engine::FogMode::Off;
    env.stars = false;
    env.sunSize = 0.0f;
    return env;
}

// The defaults stand in for a model without vertices, giving `ViewOf` a radius it can work with.
struct Framed {
    glm::vec3 center{0.0f};
    float radius = 1.0f;
};

// The box round every vertex of the model as posed, as a sphere.
Framed Frame(const std::vector<engine::MeshRenderer*>& parts) {
    // The bounds start inside out, so the first vertex sets both; if they are still inside out
    // after the loop, there was no vertex.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const engine::MeshRenderer* part : parts) {
        const glm::mat4 model = part->transform().localToWorld();
        for (const glm::vec3& p : part->mesh->positions) {
            const glm::vec3 w = glm::vec3(model * glm::vec4(p, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    if (lo.x > hi.x) return {};
    // Half the box's diagonal reaches its corners: a 2 by 2 by 1 box gives 1.5. The floor keeps a
    // single point from putting the camera at distance zero.
    return {(lo + hi) * 0.5f, std::max(glm::length(hi - lo) * 0.5f, 0.01f)};
}

engine::ViewData ViewOf(const Framed& framed, int size) {
    engine::ViewData v;
    // Dividing by the sine of the half angle gives the distance at which the whole sphere just
    // fits; 0.72 then moves the camera closer. For radius 1 that is 4.13, brought in to 2.98.
    const float distance = framed.radius / std::sin(glm::radians(kFieldOfView * 0.5f)) * 0.72f;
    v.position = framed.center + kViewFrom * distance;
    v.forward = -kViewFrom;
    // Left-handed, with forward along +z; the projection below has to keep the same handedness.
    // `v.right` and `v.up` come from this same turn, so they agree with the view matrix.
    const glm::quat turn = glm::quatLookAtLH(v.forward, glm::vec3(0.0f, 1.0f, 0.0f));
    v.right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    v.up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    v.size = {size, size};
    // The planes sit two radii either side of the centre, leaving a radius to spare around the
    // sphere. The near plane must stay above zero for the perspective division.
    v.nearPlane = std::max(distance - framed.radius * 2.0f, 0.05f);
    v.farPlane = distance + framed.radius * 2.0f;
    // The inverse of the camera's placement in the world: turned first, then moved.
    v.view = glm::inverse(glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(turn));
    v.projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), 1.0f, v.nearPlane, v.farPlane);
    v.viewProjection = v.projection * v.view;
    v.planes = engine::FrustumPlanes(v.viewProjection);
    return v;
}

// One target per picture size, kept: painting every portrait on the first frame would otherwise
// leave a texture on the GPU for each until the renderer next sweeps.
engine::RenderTexture& TargetOfSize(int size) {
    static std::map<int, std::unique_ptr<engine::RenderTexture>> targets;
    auto& target = targets[size];
    // Looking up a new size leaves an empty pointer in the map, which is filled here once and
    // reused afterwards.
    if (!target) target = std::make_unique<engine::RenderTexture>(size, size, true);
    return *target;
}

// `rgba` must arrive already sized for the picture, four bytes a pixel. On failure it is left
// untouched and the result is false.
bool Paint(const SpeciesModel& species, int size, engine::Renderer& renderer,
           std::vector<std::uint8_t>& rgba) {
    if (!engine::Engine::HasCurrent()) return false;
    // The model is built under a switched-off object: nothing of it joins the world, so the
    // game's frame never draws it, and it is gone at the end of the frame.
    engine::Object* studio = engine::Object::Create("PortraitStudio");
    studio->SetActive(false);
    BuildDinosaurModel(species, studio);
    std::vector<engine::MeshRenderer*> parts;
    // The studio is switched off, so the search has to include inactive objects.
    for (engine::MeshRenderer* part : studio->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // `Frame` and the draw list below dereference the mesh and material without checking, so
        // parts lacking either are dropped here.
        if (part->mesh && part->material && !part->mesh->indices.empty()) parts.push_back(part);
    }

    engine::RenderPlan plan;
    plan.view = ViewOf(Frame(parts), size);
    plan.environment = Backdrop();
    plan.light = KeyLight();
    for (engine::MeshRenderer* part : parts) {
        // `firstInstance` is read before the matching instance is pushed, so the first part gets 0
        // and the second 1. Swapping the two pushes would give each part its neighbour's
        // transform.
        plan.opaque.push_back({.mesh = part->mesh.get(),
                               .material = part->material.get(),
                               .indexCount = static_cast<std::uint32_t>(part->mesh->indices.size()),
                               .firstInstance = static_cast<std::uint32_t>(plan.instances.size()),
                               .receiveShadows = false});
        plan.instances.push_back({part->transform().localToWorld(), glm::vec4(1.0f)});
    }

    engine::RenderTexture& target = TargetOfSize(size);
    engine::PixelImage image;
    // The order counts: pixels are read only after a successful draw, and the sizes are compared
    // before the copy, which relies on both buffers being equally long.
    const bool drawn = renderer.DrawPlan(plan, target) && renderer.ReadPixels(&target, image) &&
                       image.width == size && image.height == size &&
                       image.rgba.size() == rgba.size();
    if (drawn) std::memcpy(rgba.data(), image.rgba.data(), rgba.size());
    // The plan holds raw pointers to the parts' meshes and materials, so the studio goes only
    // after drawing, whether or not that worked.
    engine::Destroy(studio);
    return drawn;
}

// Cuts a painted square to a disc with a cream rim and a dark edge, anti-aliased, in place.
void CutToDisc(int size, std::vector<std::uint8_t>& rgba) {
    const float centre = static_cast<float>(size) * 0.5f;
    // One pixel short of the border, which leaves room for the soft edge. At 160 pixels the radius
    // is 79, the rim 8 and the dark edge 2.4.
    const float radius = centre - 1.0f;
    const float rim = static_cast<float>(size) * 0.05f;
    const float edge = std::max(1.5f, static_cast<float>(size) * 0.015f);
    const glm::vec3 rimColor{1.0f, 0.94f, 0.78f};
    const glm::vec3 edgeColor{0.09f, 0.07f, 0.12f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the middle of the pixel, hence the half.
            const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - centre,
                                                  static_cast<float>(y) + 0.5f - centre));
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            glm::vec3 color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
            // Each blend ramps over one pixel. At 160 pixels the cream begins around 71 from the
            // centre and the dark edge, mixed in afterwards so that it covers the cream, around
            // 76.6.
            color = glm::mix(color, rimColor, std::clamp(d - (radius - rim) + 0.5f, 0.0f, 1.0f));
            color = glm::mix(color, edgeColor, std::clamp(d - (radius - edge) + 0.5f, 0.0f, 1.0f));
            // Falls from full at 78.5 to nothing at 79.5 in the same example, replacing the alpha
            // the render left.
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // Adding a half rounds to the nearest value instead of cutting down.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(color[c] * 255.0f + 0.5f);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
}

}  // namespace

std::shared_ptr<const engine::Sprite> Portrait(const std::string& name, const SpeciesModel& model,
                                               int size) {
    // Only the name is compared: a later call with another model or size still gets the first
    // sprite.
    if (auto made = engine::Sprites::Find(name)) return made;
    auto sprite = engine::Sprite::Make(name, size, size);
    engine::Sprites::RegisterPainted(
        sprite, [model, size](engine::Renderer& renderer, std::vector<std::uint8_t>& rgba) {
            return Paint(model, size, renderer, rgba);
        });
    return sprite;
}

// Keyed by `picture`, so kinds with the same one share a portrait, made from whichever was asked
// for first.
std::shared_ptr<const engine::Sprite> EnemyPortrait(const EnemyKind& kind) {
    return Portrait(kind.picture, kind.model, kEnemyPortraitSize);
}

std::shared_ptr<const engine::Sprite> RosterPortrait(const RosterEntry& entry) {
    return Portrait(entry.name, entry.model, kRosterPortraitSize);
}

std::shared_ptr<const engine::Sprite> AvatarPortrait(const RosterEntry& entry) {
    // The prefix keeps the avatar apart from the roster portrait, which is registered under the
    // bare name.
    std::string name = "Avatar";
    name.append(entry.name);
    if (auto made = engine::Sprites::Find(name)) return made;
    auto sprite = engine::Sprite::Make(name, kAvatarSize, kAvatarSize);
    engine::Sprites::RegisterPainted(
        sprite, [model = entry.model](engine::Renderer& renderer, std::vector<std::uint8_t>& rgba) {
            // The disc is cut only from a finished render; a failed one passes its false on with
            // the pixels unchanged.
            if (!Paint(model, kAvatarSize, renderer, rgba)) return false;
            CutToDisc(kAvatarSize, rgba);
            return true;
        });
    return sprite;
}

}  // namespace game
