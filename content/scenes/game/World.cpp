#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/audio/Clips.h"
#include "content/data/GameData.h"
#include "content/island/Island.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/prefabs/SoundObjects.h"
#include "content/scenes/Reporting.h"
#include "content/scenes/game/GameSceneParts.h"
#include "content/scenes/game/Scenery.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/PostProcessSettings.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"
#include "game/ads/UserReward.h"
#include "game/menu/EnvSettings.h"
#include "game/menu/WaterFlow.h"
#include "game/player/CameraEffects.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/quest/NPCManager.h"

namespace game::scene {
namespace {

using engine::Object;

glm::vec3 OnGround(float x, float z) {
    return {x, Island().HeightAt(x, z), z};
}

struct Area {
    const char* name;
    glm::vec2 center;
    glm::vec2 size;
};

// The western and eastern halves of the island, where the grazers roam; both stop short of
// the lakes in the south.
constexpr Area kAreas[] = {
    {"Area1", {-85.0f, 7.0f}, {110.0f, 190.0f}},
    {"Area2", {85.0f, 7.0f}, {110.0f, 190.0f}},
};
constexpr int kWaypointsPerArea = 8;

Object* BuildArea(const Area& area, Object* parent) {
    Object* center = Object::Create(area.name, parent);
    center->transform().SetPosition(OnGround(area.center.x, area.center.y));
    return center;
}

// A loop of waypoints round the area's middle, each on the ground.
Object* BuildWaypoints(const std::string& name, const Area& area, Object* parent) {
    Object* set = Object::Create(name, parent);
    for (int i = 0; i < kWaypointsPerArea; ++i) {
        float angle = glm::two_pi<float>() * static_cast<float>(i) / kWaypointsPerArea;
        glm::vec2 p = area.center + glm::vec2(std::cos(angle), std::sin(angle)) * area.size * 0.35f;
        Object* point = Object::Create("Waypoint" + std::to_string(i), set);
        point->transform().SetPosition(OnGround(p.x, p.y));
    }
    return set;
}

void BuildWaterVolume(const std::string& name, Object* parent, glm::vec3 center, glm::vec3 size) {
    Object* volume = Object::Create(name, parent);
    volume->tag = "Water";
    volume->transform().SetPosition(center);
    volume->AddComponent<engine::BoxCollider>([size](engine::BoxCollider& b) {
        b.isTrigger = true;
        b.size = size;
    });
}

engine::WaterSurface* BuildWaterSheet(const std::string& name, Object* parent, glm::vec3 center,
                                      glm::vec2 size, float cellSize,
                                      const std::shared_ptr<engine::Material>& material) {
    Object* sheet = Object::Create(name, parent);
    sheet->transform().SetPosition(center);
    return sheet->AddComponent<engine::WaterSurface>([&](engine::WaterSurface& w) {
        w.size = size;
        w.cellSize = cellSize;
        w.material = material;
    });
}

// The sea and every lake share one material, so the one flow moves all the water together.
void BuildWaterSurfaces(const IslandShape& island, Object* parent) {
    auto material = engine::WaterSurface::MakeMaterial();
    // Far wider than the map, so the sea runs on to the horizon past the island's edge.
    constexpr float kSeaSize = 6.0f * IslandShape::kHalfExtent;
    engine::WaterSurface* sea =
        BuildWaterSheet("SeaSurface", parent, {0.0f, IslandShape::kSeaLevel, 0.0f},
                        {kSeaSize, kSeaSize}, 6.0f, material);
    for (std::size_t i = 0; i < island.lakes().size(); ++i) {
        const IslandLake& lake = island.lakes()[i];
        const float across = lake.radius * 2.0f + 4.0f;
        BuildWaterSheet("LakeSurface" + std::to_string(i), parent,
                        {lake.center.x, lake.level, lake.center.y}, {across, across}, 1.5f,
                        material);
    }
    sea->object().AddComponent<WaterFlow>([&material](WaterFlow& flow) {
        flow.mat = material;
        // Slow enough to read as a swell, not a river.
        flow.xSpeed = 0.03f;
        flow.ySpeed = 0.02f;
    });
}

std::vector<glm::vec2> QuestStarts() {
    std::vector<glm::vec2> starts;
    for (const QuestDef& quest : RegisteredGameData().quests) starts.push_back(quest.start);
    return starts;
}

// A low golden sun by day, a high cold moon by night; the settings switch on just one.
void BuildSkyAndLight() {
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({26.0f, -40.0f, 0.0f});
    auto* sunLight = sun->AddComponent<engine::DirectionalLight>([](engine::DirectionalLight& l) {
        l.intensity = 1.15f;
        l.shadowStrength = 0.65f;
    });
    Object* moon = Object::Create("Moon");
    moon->transform().SetEulerAngles({52.0f, 130.0f, 0.0f});
    auto* moonLight = moon->AddComponent<engine::DirectionalLight>([](engine::DirectionalLight& l) {
        l.intensity = 0.7f;
        l.shadowStrength = 0.45f;
    });
    moon->SetActive(false);

    Object* environment = Object::Create("Environment");
    auto* settings =
        environment->AddComponent<engine::RenderSettings>([](engine::RenderSettings& r) {
            // A light haze that softens the far shore without hiding it.
            r.fogMode = engine::FogMode::Linear;
            r.fogStart = 110.0f;
            r.fogEnd = 520.0f;
        });
    environment->AddComponent<EnvSettings>([&](EnvSettings& env) {
        env.dLight = sunLight;
        env.dLight_Night = moonLight;
        env.environment = settings;
    });
}

}  // namespace

void BuildCameraRig() {
    Object* rig = Object::Create("CameraRig");
    rig->transform().SetPosition({0.0f, 8.0f, -12.0f});
    // Made before the main camera's brain, so each frame the rig moves first and the camera
    // takes the new pose in the same frame.
    auto* follow = rig->AddComponent<SmoothFollow>();

    Object* group = Object::Create("TargetGroup", rig);
    auto* targetGroup = group->AddComponent<engine::TargetGroup>();

    // The rig's own view looks down on the dinosaur from behind; noise shakes it.
    Object* view = Object::Create("Vcam", rig);
    view->transform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
    auto* vcam = view->AddComponent<engine::VirtualCamera>(
        [](engine::VirtualCamera& v) { v.priority = 10; });
    view->AddComponent<engine::CameraNoise>([](engine::CameraNoise& n) {
        n.amplitudeGain = 0.0f;
        n.frequencyGain = 0.0f;
    });

    // While enemies are engaged, a wider view from higher up frames the whole fight.
    Object* groupView = Object::Create("GroupVcam", rig);
    groupView->transform().SetLocalPosition({0.0f, 6.0f, -10.0f});
    groupView->transform().SetLocalEulerAngles({32.0f, 0.0f, 0.0f});
    auto* groupCam = groupView->AddComponent<engine::VirtualCamera>(
        [](engine::VirtualCamera& v) { v.priority = 20; });
    groupView->AddComponent<engine::CameraNoise>([](engine::CameraNoise& n) {
        n.amplitudeGain = 0.0f;
        n.frequencyGain = 0.0f;
    });
    groupView->SetActive(false);

    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 55.0f;
        c.farClipPlane = 800.0f;
    });
    camera->AddComponent<engine::CameraBrain>();
    camera->AddComponent<engine::AudioListener>();
    auto* effects = camera->AddComponent<engine::PostProcessSettings>();
    // Its own numbers as they come: full colour, a lens bow too slight to see as such, no blur.
    camera->AddComponent<CameraEffects>([](CameraEffects& e) {
        e.saturationMaterial = std::make_shared<engine::Material>("Fullscreen/Saturation");
        e.lensDistortMaterial = std::make_shared<engine::Material>("Fullscreen/LensDistortion");
        e.dofBlurMaterial = std::make_shared<engine::Material>("Fullscreen/DepthBlur");
        e.dummyEffectMaterial = std::make_shared<engine::Material>("Fullscreen/PassThrough");
    });

    follow->vcams = {vcam, groupCam};
    follow->targetGroup = targetGroup;
    follow->groupVcam = groupView;
    follow->camEffectsSettings = effects;
}

void BuildQuestRun() {
    Object* manager = Object::Create("GameManager");
    manager->AddComponent<GameManager>([](GameManager& run) { run.players = PlayerPrefabs(); });
}

void BuildNpcSpawner() {
    Object* root = Object::Create("NPCManager");
    Object* container = Object::Create("SpawnedNpcs", root);
    Object* center1 = BuildArea(kAreas[0], root);
    Object* center2 = BuildArea(kAreas[1], root);
    Object* waypoints1 = BuildWaypoints("Waypoints1", kAreas[0], root);
    Object* waypoints2 = BuildWaypoints("Waypoints2", kAreas[1], root);
    root->AddComponent<NPCManager>([&](NPCManager& npcs) {
        npcs.NpcsToSpawn = NpcPrefabs();
        npcs.spawnedNpcsContainer = container;
        npcs.objectsCount = 2;
        npcs.center1 = center1;
        npcs.center2 = center2;
        npcs.size1 = {kAreas[0].size.x, 0.0f, kAreas[0].size.y};
        npcs.size2 = {kAreas[1].size.x, 0.0f, kAreas[1].size.y};
        npcs.waypointsAmountPerNPC = 5;
        npcs.waypoints1 = waypoints1;
        npcs.waypoints2 = waypoints2;
    });
}

void BuildIsland() {
    const IslandShape& island = Island();
    Object* ground = Object::Create("Island");
    ground->tag = "Ground";
    ground->AddComponent<engine::Terrain>([&island](engine::Terrain& t) { island.ApplyTo(t); });
    ground->AddComponent<engine::TerrainCollider>();
    ground->AddComponent<engine::TerrainRenderer>([](engine::TerrainRenderer& r) {
        // The sand stops where the meadows start, above the reach of the swell.
        r.sandHeight = IslandShape::kSeaLevel + 1.0f;
    });
    BuildSkyAndLight();

    Object* water = Object::Create("Water");
    for (std::size_t i = 0; i < island.lakes().size(); ++i) {
        const IslandLake& lake = island.lakes()[i];
        // The box reaches a little above the surface, so a dinosaur at the edge can drink.
        constexpr float kDepth = 4.0f, kAbove = 0.3f;
        BuildWaterVolume("Lake" + std::to_string(i), water,
                         {lake.center.x, lake.level + kAbove - kDepth * 0.5f, lake.center.y},
                         {lake.radius * 2.0f, kDepth, lake.radius * 2.0f});
    }
    // The sea all round: a band over the shallows at each edge of the map.
    constexpr float kEdge = IslandShape::kHalfExtent;
    constexpr float kBand = 30.0f, kSeaDepth = 6.0f, kSeaTop = IslandShape::kSeaLevel + 0.3f;
    const float y = kSeaTop - kSeaDepth * 0.5f;
    const float along = 2.0f * kEdge;
    BuildWaterVolume("SeaNorth", water, {0.0f, y, kEdge - kBand * 0.5f}, {along, kSeaDepth, kBand});
    BuildWaterVolume("SeaSouth", water, {0.0f, y, -kEdge + kBand * 0.5f},
                     {along, kSeaDepth, kBand});
    BuildWaterVolume("SeaEast", water, {kEdge - kBand * 0.5f, y, 0.0f}, {kBand, kSeaDepth, along});
    BuildWaterVolume("SeaWest", water, {-kEdge + kBand * 0.5f, y, 0.0f}, {kBand, kSeaDepth, along});
    BuildWaterSurfaces(island, water);

    // Seeded from the island, so the forest is the same on every run and every device.
    Object* scenery = Object::Create("Scenery");
    BuildScenery(scenery, ScatterScenery(island, island.seed() ^ 0x5eed7eeeu, QuestStarts()));
}

void BuildServices() {
    BuildReporting();
    Object::Create("UserReward")->AddComponent<UserReward>();
    BuildSoundManager(GameplayMusic());
}

}  // namespace game::scene
