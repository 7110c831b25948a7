/*
 * Builds the game's small effects and its coins in two ways. The Build functions create an object
 * at once under the given parent, while the Prefab functions return a reference to a static
 * prefab, set up on the first call, that holds the recipe for its object. Particle systems begin
 * from one of two presets, on demand for dust and bite flash or a single burst for the boss and
 * fire effects, and are then styled; the coin pickup instead emits steadily. Objects that should
 * vanish by themselves carry a timed component, and the others are left to their owner.
 */
#include "content/prefabs/Effects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/hud/CoinMover.h"
#include "game/menu/Rotate.h"
#include "game/quest/DestroyObject.h"

namespace game {
namespace {

// Effects draw with random numbers of their own; each kind has its own seed so two never
// move in step.
enum Seed : std::uint32_t {
    // The boss effect also uses kBossSeed + 1, that is 38, for its second system, so a new seed
    // has to stay clear of that value too.
    kDustSeed = 11,
    kBiteSeed = 23,
    kBossSeed = 37,
    kFireSeed = 41,
    kSparkleSeed = 53
};

// A one-off burst that plays when its object is made.
void Burst(engine::ParticleSystem& p, int count) {
    // With the steady rate at zero, all particles come from the burst, so a caller that sets
    // maxParticles must keep it at or above `count`.
    p.looping = false;
    p.duration = 0.05f;
    p.emissionRate = 0.0f;
    p.burstCount = count;
}

// An emitter that only puffs when told to.
void OnDemand(engine::ParticleSystem& p) {
    // Without this the system would puff as soon as its dinosaur became active. Call the preset
    // first, so that the caller's own settings are applied on top of it.
    p.playOnActivate = false;
    p.looping = false;
    p.emissionRate = 0.0f;
}

}  // namespace

// One system serves all the feet of a dinosaur, so its limit of 96 particles is shared between
// them.
engine::Object* BuildFootDust(engine::Object* parent, float size) {
    size = std::max(size, 0.5f);
    engine::Object* dust = engine::Object::Create("FootDust", parent);
    dust->AddComponent<engine::ParticleSystem>([size](engine::ParticleSystem& p) {
        OnDemand(p);
        p.maxParticles = 96;
        p.lifetime = 0.8f;
        // Speed grows with the square root of size while the puffs grow in proportion. At size 4
        // the dust starts at 1.8, only twice the speed of size 1, but its puffs are four times as
        // large, so big animals raise heavy clouds and not fast sprays.
        p.startSpeed = 0.9f * std::sqrt(size);
        p.spreadDegrees = 75.0f;
        p.shapeRadius = 0.15f * size;
        p.gravity = {0.0f, -0.6f, 0.0f};
        p.drag = 0.2f;
        p.startSize = 0.25f * size;
        // The puff grows while its colour fades to zero alpha, so it thins out like a cloud and
        // does not pop out of sight.
        p.endSize = 0.9f * size;
        p.startColor = {0.72f, 0.63f, 0.48f, 0.55f};
        p.endColor = {0.78f, 0.72f, 0.60f, 0.0f};
        p.seed = kDustSeed;
    });
    return dust;
}

// The reverse of the dust: sparks shrink from 0.45 to 0.05 times the size within 0.3 seconds, and
// their speed scales fully with the size.
engine::Object* BuildBiteFlash(engine::Object* parent, float size) {
    // Even the smallest biter's flash must read from the follow camera.
    size = std::max(size, 0.8f);
    engine::Object* flash = engine::Object::Create("BiteFlash", parent);
    flash->AddComponent<engine::ParticleSystem>([size](engine::ParticleSystem& p) {
        OnDemand(p);
        p.maxParticles = 64;
        p.lifetime = 0.3f;
        p.startSpeed = 2.5f * size;
        p.spreadDegrees = 180.0f;
        p.shapeRadius = 0.1f * size;
        p.drag = 0.05f;
        p.startSize = 0.45f * size;
        p.endSize = 0.05f * size;
        p.startColor = {1.0f, 0.95f, 0.75f, 1.0f};
        p.endColor = {1.0f, 0.35f, 0.1f, 0.0f};
        // Additive colours brighten what is behind them, which suits a flash; the dust leaves this
        // unset because it should look like matter and not light.
        p.additive = true;
        p.seed = kBiteSeed;
    });
    return flash;
}

// The static is initialised once, on the first call, and lives until the program ends, so callers
// may keep the reference. The other prefab functions here work the same way.
const engine::Prefab& HitScorePopupPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("HitScore");
        root->AddComponent<engine::Canvas>([](engine::Canvas& c) {
            c.renderMode = engine::RenderMode::WorldSpace;
            c.sizeDelta = {200.0f, 80.0f};
        });
        // World-space canvases measure in UI units: a hundredth of a metre keeps it readable.
        root->transform().SetLocalScale(glm::vec3(0.01f));
        // Gives the popup its own one-second end, so whoever spawns it need not keep track of it.
        root->AddComponent<game::DestroyObject>([](game::DestroyObject& d) { d.duration = 1.0f; });
        // Keep the label as the first child, since users of the popup reach the text by that
        // position.
        engine::Object* label = engine::Object::Create("Text", root);
        label->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.anchorMin = {0.0f, 0.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.sizeDelta = {0.0f, 0.0f};
        });
        label->AddComponent<engine::Text>([](engine::Text& t) {
            t.fontSize = 48;
            t.alignment = engine::TextAnchor::MiddleCenter;
            t.color = {1.0f, 0.85f, 0.2f, 1.0f};
            // The number is only for show and must not catch pointer input meant for something
            // behind it.
            t.raycastTarget = false;
        });
        return root;
    });
    return prefab;
}

// Unlike the score popup and the fire effect, this object has no timed removal, so its owner has
// to destroy it.
const engine::Prefab& SpawnParticlePrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("SpawnParticle");
        // A bright flare that bursts out of the old form...
        root->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
            Burst(p, 90);
            p.maxParticles = 160;
            p.lifetime = 0.9f;
            // Uneven lifetimes let the flare die away raggedly and not all in one frame.
            p.lifetimeVariation = 0.35f;
            p.startSpeed = 7.0f;
            p.spreadDegrees = 180.0f;
            p.shapeRadius = 1.0f;
            p.drag = 0.08f;
            p.gravity = {0.0f, 1.5f, 0.0f};
            p.startSize = 1.6f;
            p.endSize = 0.2f;
            p.startColor = {1.0f, 0.95f, 0.8f, 1.0f};
            p.endColor = {0.75f, 0.25f, 1.0f, 0.0f};
            p.additive = true;
            p.seed = kBossSeed;
        });
        root->transform().SetPosition({0.0f, 1.5f, 0.0f});
        // ...and a ring of dust where the bigger one lands.
        engine::Object* ring = engine::Object::Create("Shockwave", root);
        ring->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
            Burst(p, 60);
            p.maxParticles = 60;
            p.lifetime = 1.2f;
            p.startSpeed = 6.0f;
            // A spread just short of 90 degrees sends the dust out almost level, which is what
            // makes a ring and not a ball.
            p.spreadDegrees = 88.0f;
            p.drag = 0.1f;
            p.startSize = 0.8f;
            p.endSize = 2.4f;
            p.startColor = {0.75f, 0.66f, 0.5f, 0.6f};
            p.endColor = {0.8f, 0.74f, 0.62f, 0.0f};
            // A seed of its own keeps the ring from repeating the flare's random pattern.
            p.seed = kBossSeed + 1;
        });
        return root;
    });
    return prefab;
}

const engine::Prefab& FireEffectPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("FireEffect");
        // The last particles are gone after about 0.75 seconds, 0.05 of burst plus 0.7 of life, so
        // removal after 2 seconds never cuts the fire short.
        root->AddComponent<game::DestroyObject>([](game::DestroyObject& d) { d.duration = 2.0f; });
        root->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
            Burst(p, 30);
            p.lifetime = 0.7f;
            p.startSpeed = 2.0f;
            p.spreadDegrees = 35.0f;
            p.shapeRadius = 0.6f;
            // Upward gravity makes the particles rise like flames.
            p.gravity = {0.0f, 2.0f, 0.0f};
            p.startSize = 0.8f;
            p.endSize = 0.1f;
            p.startColor = {1.0f, 0.8f, 0.3f, 1.0f};
            p.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
            p.additive = true;
            p.seed = kFireSeed;
        });
        return root;
    });
    return prefab;
}

const engine::Prefab& FlyingCoinPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("FlyingCoin");
        // The root is a UI rectangle with no canvas of its own, so it has to be placed under one
        // to show. At the starting scale of 0.4 its 72 units appear as 28.8.
        root->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.sizeDelta = {72.0f, 72.0f};
        });
        root->AddComponent<engine::Image>([](engine::Image& i) {
            // Found by name when the coin is made, so the "Coin" picture must be registered by
            // then; RegisterGamePrefabs sees to that.
            i.sprite = engine::Sprites::Find("Coin");
            i.color = {1.0f, 0.84f, 0.1f, 1.0f};
            i.raycastTarget = false;
        });
        // It grows into the counter as it flies.
        root->transform().SetLocalScale(glm::vec3(0.4f));
        root->AddComponent<game::CoinMover>([](game::CoinMover& m) {
            m.speed = 4.0f;
            m.destroyTime = 0.8f;
        });
        return root;
    });
    return prefab;
}

// The outer object carries the tag, the trigger and the sparkle, and its children carry only the
// looks. The trigger's radius of 1 is over twice the disc's 0.45, so passing close by is enough to
// touch it.
engine::Object* BuildCoinPickup(const glm::vec3& position, engine::Object* parent) {
    engine::Object* coin = engine::Object::Create("Coin", parent);
    coin->tag = "Coin";
    coin->transform().SetPosition(position);
    coin->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) {
        s.isTrigger = true;
        s.radius = 1.0f;
    });
    // The disc spins on a child, so the pickup itself stays as the quest placed it.
    static const std::shared_ptr<engine::Mesh> disc =
        engine::Mesh::Cylinder(0.45f, 0.45f, 0.1f, 14, {1.0f, 0.8f, 0.2f, 1.0f});
    // Mesh and material are made once and shared by every coin, so changing either one at run time
    // changes all coins.
    static const std::shared_ptr<engine::Material> gold = [] {
        auto m = std::make_shared<engine::Material>("Standard");
        m->SetColor("_Emission", {0.35f, 0.25f, 0.0f, 1.0f});
        return m;
    }();
    engine::Object* spinner = engine::Object::Create("Disc", coin);
    spinner->AddComponent<game::Rotate>([](game::Rotate& r) { r.y = 120.0f; });
    engine::Object* face = engine::Object::Create("Face", spinner);
    // Tips the disc onto its edge. The tilt sits on a child of the spinner because turning the
    // tilted disc about its own axis would hardly show, whereas this way its face sweeps round.
    face->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    face->AddComponent<engine::MeshRenderer>([](engine::MeshRenderer& r) {
        // `disc` and `gold` are static locals, so the lambda can use them without capturing them.
        r.mesh = disc;
        r.material = gold;
        r.castShadows = false;
    });
    coin->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
        // Five particles a second living 0.6 seconds leave about three alive at a time, far below
        // the limit of 16.
        p.emissionRate = 5.0f;
        p.maxParticles = 16;
        p.lifetime = 0.6f;
        p.startSpeed = 0.3f;
        p.spreadDegrees = 180.0f;
        p.shapeRadius = 0.55f;
        p.startSize = 0.22f;
        p.endSize = 0.0f;
        p.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
        p.endColor = {1.0f, 0.8f, 0.2f, 0.0f};
        p.additive = true;
        p.seed = kSparkleSeed;
    });
    return coin;
}

}  // namespace game
