#include <string>
#include <vector>

#include "content/art/DinosaurModel.h"
#include "content/audio/Clips.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/prefabs/SoundObjects.h"
#include "content/scenes/Reporting.h"
#include "content/scenes/menu/MenuParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/PointerCursor.h"
#include "engine/ui/UiInput.h"
#include "game/ads/UserReward.h"
#include "game/creature/CreatureRig.h"
#include "game/menu/EnvSettings.h"
#include "game/menu/Rotate.h"

namespace game::scene {
namespace {

using engine::Object;

// Every dinosaur stands on the stand at about one length, whatever its size in the wild, so
// a sauropod and a raptor both fill the view between the panels.
constexpr float kShownSize = 1.5f;
constexpr float kTurnDegreesPerSecond = 20.0f;

void BuildCameraAndLight() {
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.0f, 3.6f, -13.5f});
    camera->transform().SetEulerAngles({9.0f, 0.0f, 0.0f});
    camera->AddComponent<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 40.0f;
        c.farClipPlane = 200.0f;
    });
    camera->AddComponent<engine::AudioListener>();

    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({35.0f, -30.0f, 0.0f});
    auto* sunLight = sun->AddComponent<engine::DirectionalLight>([](engine::DirectionalLight& l) {
        l.intensity = 1.2f;
        l.shadowStrength = 0.55f;
    });
    Object* moon = Object::Create("Moon");
    // The moon lights the stand from the front too: the dinosaur on show must read at night.
    moon->transform().SetEulerAngles({50.0f, -20.0f, 0.0f});
    auto* moonLight = moon->AddComponent<engine::DirectionalLight>([](engine::DirectionalLight& l) {
        l.intensity = 1.0f;
        l.shadowStrength = 0.4f;
    });
    moon->SetActive(false);
    Object* environment = Object::Create("Environment");
    auto* settings = environment->AddComponent<engine::RenderSettings>();
    // The menu shows the island's look of the player's choice, and changes with it at once.
    environment->AddComponent<EnvSettings>([&](EnvSettings& env) {
        env.dLight = sunLight;
        env.dLight_Night = moonLight;
        env.environment = settings;
    });
}

Object* BuildStand(Object* parent) {
    auto flat = std::make_shared<engine::Material>("Standard");
    flat->SetFloat("_Flat", 1.0f);
    const auto disc = [&flat](Object* object, float bottom, float top, float height,
                              glm::vec4 colour) {
        object->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = engine::Mesh::Cylinder(bottom, top, height, 28, colour);
            r.material = flat;
        });
    };
    Object* stand = Object::Create("Stand", parent);
    stand->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    disc(stand, 4.6f, 4.0f, 1.0f, {0.5f, 0.45f, 0.38f, 1.0f});
    Object* turf = Object::Create("Top", stand);
    turf->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    disc(turf, 4.0f, 3.9f, 0.12f, {0.33f, 0.52f, 0.22f, 1.0f});
    // The stand is a rock in a calm sea that runs to the horizon.
    Object* sea = Object::Create("Sea", parent);
    sea->transform().SetLocalPosition({0.0f, -0.9f, 0.0f});
    disc(sea, 160.0f, 160.0f, 0.01f, {0.16f, 0.5f, 0.62f, 1.0f});
    return stand;
}

}  // namespace

void BuildMenuServices() {
    Object* events = Object::Create("EventSystem");
    events->AddComponent<engine::UiInputDispatcher>();
    // A menu is all controls: the pointer turns to a hand over whatever would take a click.
    events->AddComponent<engine::PointerCursor>();
    BuildReporting();
    Object::Create("UserReward")->AddComponent<UserReward>();
    BuildSoundManager(nullptr);
    BuildCameraAndLight();
}

std::vector<Object*> BuildShowcase() {
    Object* showcase = Object::Create("Showcase");
    BuildStand(showcase);
    Object* turntable = Object::Create("Turntable", showcase);
    turntable->transform().SetLocalPosition({0.0f, 0.12f, 0.0f});
    // A three-quarter view of the head as the menu opens.
    turntable->transform().SetLocalEulerAngles({0.0f, 215.0f, 0.0f});
    turntable->AddComponent<Rotate>([](Rotate& r) { r.y = kTurnDegreesPerSecond; });
    std::vector<Object*> models;
    const auto& roster = RegisteredGameData().roster;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        // No tag and no collider: a showcase model is nobody's target.
        Object* dinosaur = Object::Create("Dino" + std::to_string(i), turntable);
        dinosaur->transform().SetLocalScale(glm::vec3(kShownSize / roster[i].model.size));
        BuildDinosaurModel(roster[i].model, dinosaur);
        dinosaur->AddComponent<CreatureRig>();
        dinosaur->SetActive(false);
        models.push_back(dinosaur);
    }
    return models;
}

}  // namespace game::scene
