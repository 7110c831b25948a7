// Registration of the drawables with the engine's render world, and the small components.

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"

namespace engine {

// --- Render world ---------------------------------------------------------------------------

RenderWorld& RenderWorld::Get() {
    // Looks the world up in the current engine on each call, so it needs one to exist; the
    // generated OnDeactivate checks for that first.
    return Engine::Current().GetService<RenderWorld>();
}

DirectionalLight* RenderWorld::mainLight() const {
    // Takes the front of the list, while environment() takes the back: with two lights active the
    // first in the list shines, with two settings the last one rules.
    return lights.empty() ? nullptr : lights.front();
}

RenderSettings* RenderWorld::environment() const {
    return environments.empty() ? nullptr : environments.back();
}

void RenderWorld::OnComponentDoomed(Component& component) {
    // Deactivation hooks wait for the end of the frame; what is doomed must not be drawn till
    // then.
    Component* c = &component;
    // The tests below are independent, one per list. A new kind of drawable needs a line here as
    // well as its registration, or it would still be drawn between being doomed and its
    // deactivation hook. That hook later calls Leave again for a component already taken out here.
    const TypeId type = component.typeId();
    if (auto* x = TypedCast<MeshRenderer>(c, type)) Leave(meshes, x);
    if (auto* x = TypedCast<MeshGroup>(c, type)) Leave(meshGroups, x);
    if (auto* x = TypedCast<InstancedMeshRenderer>(c, type)) Leave(instanced, x);
    if (auto* x = TypedCast<TerrainRenderer>(c, type)) Leave(terrains, x);
    if (auto* x = TypedCast<WaterSurface>(c, type)) Leave(water, x);
    if (auto* x = TypedCast<ParticleSystem>(c, type)) Leave(particleSystems, x);
    if (auto* x = TypedCast<DirectionalLight>(c, type)) Leave(lights, x);
    if (auto* x = TypedCast<RenderSettings>(c, type)) Leave(environments, x);
}

// --- Registration ---------------------------------------------------------------------------

#define DINO_RENDER_REGISTERED(Type, list)                                           \
    void Type::OnActivate() {                                                        \
        RenderWorld::Join(RenderWorld::Get().list, this);                            \
    }                                                                                \
    void Type::OnDeactivate() {                                                      \
        if (Engine::HasCurrent()) RenderWorld::Leave(RenderWorld::Get().list, this); \
    }

// Each line writes OnActivate and OnDeactivate for one type and ties it to one list of the render
// world. Deactivation does nothing without a current engine, since components can outlive it at
// shutdown and Get() would have nowhere to look.
DINO_RENDER_REGISTERED(MeshRenderer, meshes)
DINO_RENDER_REGISTERED(InstancedMeshRenderer, instanced)
DINO_RENDER_REGISTERED(TerrainRenderer, terrains)
DINO_RENDER_REGISTERED(WaterSurface, water)
DINO_RENDER_REGISTERED(DirectionalLight, lights)
DINO_RENDER_REGISTERED(RenderSettings, environments)

#undef DINO_RENDER_REGISTERED

// --- Small components -----------------------------------------------------------------------

void InstancedMeshRenderer::Add(const glm::vec3& position, float headingDegrees, float scale,
                                const glm::vec4& color) {
    // The matrices multiply from the right, so a copy is scaled first, then turned about the y
    // axis, then moved. Another order would scale or swing the position too.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(headingDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::scale(m, glm::vec3(scale));
    // Brings the colours level with the instances before both grow by one. With 3 instances and 1
    // colour, two whites are filled in, so the new colour lands at index 3 beside its matrix;
    // surplus colours are cut off.
    colors.resize(instances.size(), glm::vec4(1.0f));
    instances.push_back(m);
    colors.push_back(color);
    MarkChanged();
}

bool InstancedMeshRenderer::KeptAtDensity(std::size_t index, float density) {
    // The ends are settled without hashing: 1 or more keeps every copy, 0 or less keeps none.
    if (density >= 1.0f) return true;
    if (density <= 0.0f) return false;
    // A fixed hash per index: the copies kept at a density are a subset of those kept at any
    // higher one, so raising the quality only adds trees.
    auto h = static_cast<std::uint32_t>(index) * 0x9E3779B1u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    // The low 16 bits become a fraction from 0 up to just under 1. At density 0.5 a copy stays
    // when those bits are below 32768. Index 0 hashes to 0, so the first copy stays at any density
    // above 0.
    return static_cast<float>(h & 0xFFFFu) / 65536.0f < density;
}

glm::vec3 DirectionalLight::direction() const {
    return transform().forward();
}

// --- Graphics -------------------------------------------------------------------------------

namespace {
// Null outside a frame; activeRenderer() then falls back to the current engine's renderer.
Renderer* g_activeRenderer = nullptr;

// Ordered from lowest to highest quality and indexed directly by level, so kLowest and kHighest
// must stay within 0..2. The first row's shadow map size of 0 makes the GL renderer skip its
// shadow pass.
const QualityLevel kLevels[3] = {
    {.renderScale = 0.6f,
     .shadowMapSize = 0,
     .shadowDistance = 0.0f,
     .drawDistance = 170.0f,
     .vegetationDensity = 0.5f,
     .bloom = false},
    {.renderScale = 0.8f,
     .shadowMapSize = 1024,
     .shadowDistance = 45.0f,
     .drawDistance = 280.0f,
     .vegetationDensity = 0.75f,
     .bloom = true},
    {.renderScale = 1.0f,
     .shadowMapSize = 2048,
     .shadowDistance = 70.0f,
     .drawDistance = 450.0f,
     .vegetationDensity = 1.0f,
     .bloom = true},
};
}  // namespace

namespace detail {
// Set by a frame renderer for the length of its frame; returns the one it replaces.
Renderer* SwapActiveRenderer(Renderer* renderer) {
    // Handing back the previous renderer lets one frame run inside another: the inner one restores
    // the outer one's pointer when it ends.
    Renderer* previous = g_activeRenderer;
    g_activeRenderer = renderer;
    return previous;
}
}  // namespace detail

int Graphics::quality() {
    return Engine::HasCurrent() ? Engine::Current().GetService<GraphicsSettings>().quality
                                : kHighest;
}

void Graphics::SetQuality(int level) {
    // Clamped as it is stored, so readers of the setting get a level within range from here.
    Engine::Current().GetService<GraphicsSettings>().quality = std::clamp(level, kLowest, kHighest);
}

const QualityLevel& Graphics::Level(int level) {
    // Clamps again because any number may be passed in, and one outside the table would read past
    // its end.
    return kLevels[std::clamp(level, kLowest, kHighest)];
}

Renderer* Graphics::activeRenderer() {
    // The renderer in the middle of a frame comes first, as it may not be the one the engine owns.
    if (g_activeRenderer) return g_activeRenderer;
    return Engine::HasCurrent() ? Renderer::Of(Engine::Current()) : nullptr;
}

void Graphics::Blit(RenderTexture& source, RenderTexture* destination, const Material* material) {
    if (Renderer* renderer = activeRenderer()) renderer->Blit(source, destination, material);
}

}  // namespace engine
