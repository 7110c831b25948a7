/*
 * Stages the intro film on the island. BuildIntro picks one stretch of shore, then builds for each
 * roster entry a dinosaur, a set of virtual cameras and a director whose timeline moves and films
 * it. A timeline names its parts as strings, and each director binds those names to its own
 * dinosaur, roar and cameras. The dinosaurs and camera sets start inactive and no director plays
 * by itself; IntroManager receives them in three lists where the same index means the same roster
 * entry.
 */
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/art/DinosaurModel.h"
#include "content/audio/Clips.h"
#include "content/island/Island.h"
#include "content/prefabs/Effects.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/prefabs/SoundObjects.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/game/GameSceneParts.h"
#include "engine/anim/Director.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/creature/CreatureRig.h"
#include "game/flow/CamShakeTrigger.h"
#include "game/flow/FilmGait.h"
#include "game/flow/IntroManager.h"
#include "game/flow/Loading.h"

namespace game {
namespace {

using engine::Object;

// The film: out of the trees, down to the shore, a roar, and the wide hero shot.
constexpr double kWalkEnd = 7.0;
// The roar starts 0.3 seconds after the walk ends and lasts 1.6. Film's camera cuts repeat 8.9 as
// a plain number, so a new end must be entered there too.
constexpr double kRoarStart = 7.3, kRoarEnd = 8.9;
constexpr double kFilmSeconds = 10.5;
// Covered in 7 seconds, this is a pace of about 3.7 units a second.
constexpr float kWalkLength = 26.0f;

// Where the film is shot: the first shore, going round from the east, with a rise of forest
// behind it.
struct Path {
    // The walk ends here; its start lies kWalkLength back against the heading.
    glm::vec2 shore;
    glm::vec2 heading;  // from the trees towards the sea
};

// Tries 72 bearings 5 degrees apart, going outwards from radius 20 in steps of 2 until the ground
// is at most 0.8 above the sea. Low ground first met at radius 60 gives a shore at 57 and a walk
// starting at 31. The bearing is taken if that start is more than 2 above the sea.
Path FindShore(const IslandShape& island) {
    for (int step = 0; step < 72; ++step) {
        const float angle = glm::radians(5.0f * static_cast<float>(step));
        const glm::vec2 out{std::cos(angle), std::sin(angle)};
        for (float r = 20.0f; r < IslandShape::kHalfExtent - 20.0f; r += 2.0f) {
            const glm::vec2 at = out * r;
            if (island.HeightAt(at.x, at.y) > IslandShape::kSeaLevel + 0.8f) continue;
            const glm::vec2 shore = at - out * 3.0f;
            // This may pass the island's centre: low ground at radius 20 gives a shore at 17 and a
            // start at -9, on the opposite side.
            const glm::vec2 start = shore - out * kWalkLength;
            if (island.HeightAt(start.x, start.y) > IslandShape::kSeaLevel + 2.0f) {
                return {shore, out};
            }
            // Only the first low ground on a bearing counts; if its start is too low, the search
            // moves to the next bearing.
            break;
        }
    }
    // No bearing fitted, so the walk ends at the island's centre, heading along +x.
    return {{0.0f, 0.0f}, {1.0f, 0.0f}};
}

glm::vec3 OnGround(const IslandShape& island, glm::vec2 at, float above = 0.0f) {
    return {at.x, island.HeightAt(at.x, at.y) + above, at.y};
}

// The walk follows the ground key by key, every half second.
std::shared_ptr<engine::TimelineAsset> Film(const IslandShape& island, const Path& path) {
    auto film = std::make_shared<engine::TimelineAsset>();
    film->duration = kFilmSeconds;
    // The left-handed form turns +z onto the heading. The path is straight, so one rotation serves
    // every key.
    const glm::quat facing = glm::quatLookAtLH(glm::vec3(path.heading.x, 0.0f, path.heading.y),
                                               glm::vec3(0.0f, 1.0f, 0.0f));
    engine::TransformTrack walk{"Dino", {}};
    const glm::vec2 start = path.shore - path.heading * kWalkLength;
    // Gives 15 keys, from 0 to 7 seconds. The 1e-9 would save the last key from rounding if the
    // step were changed to one that binary cannot hold exactly. At 3.5 seconds the share is 0.5,
    // halfway to the shore.
    for (double t = 0.0; t <= kWalkEnd + 1e-9; t += 0.5) {
        const float share = static_cast<float>(t / kWalkEnd);
        walk.keys.push_back({t, OnGround(island, glm::mix(start, path.shore, share)), facing});
    }
    film->transformTracks.push_back(std::move(walk));
    film->activationTracks.push_back({"Roar", {{kRoarStart, kRoarEnd}}});
    // Each cut begins where the previous one ends, so no moment of the film lacks a camera. "Side"
    // holds 0.2 seconds past the end of the walk, and "Head" covers the whole roar.
    film->cameraCutTracks.push_back({{{0.0, 3.0, "Wide"},
                                      {3.0, 5.5, "Low"},
                                      {5.5, 7.2, "Side"},
                                      {7.2, 8.9, "Head"},
                                      {8.9, kFilmSeconds, "Wide"}}});
    return film;
}

// The camera aims at the target either way. Without `follows` it has no follow target, so the
// caller must place it, as is done for "Wide".
Object* VirtualCam(const std::string& name, Object* parent, Object* target, glm::vec3 offset,
                   bool follows) {
    Object* cam = Object::Create(name, parent);
    cam->AddComponent<engine::VirtualCamera>([&](engine::VirtualCamera& v) {
        v.priority = 10;
        v.lookAt = target;
        if (follows) v.follow = target;
        v.followOffset = offset;
    });
    cam->AddComponent<engine::CameraNoise>([](engine::CameraNoise& n) {
        n.amplitudeGain = 0.0f;
        n.frequencyGain = 0.0f;
    });
    return cam;
}

// Searches depth first and returns the first match, or null; `in` itself is not tested.
Object* FindDeep(Object& in, std::string_view name) {
    for (engine::Transform* child : in.transform().children()) {
        Object& o = child->object();
        if (o.name == name) return &o;
        if (Object* found = FindDeep(o, name)) return found;
    }
    return nullptr;
}

// Plain pointers that carry one roster entry's finished objects to IntroManager's lists.
struct Actors {
    Object* model;
    engine::Director* director;
    Object* cameras;
};

Actors BuildActors(int number, const RosterEntry& entry, const IslandShape& island,
                   const Path& path) {
    const std::string n = std::to_string(number);
    // The floor keeps a zero or negative size from collapsing the foot colliders and camera
    // distances; the model itself still gets the authored value.
    const float size = std::max(entry.model.size, 0.1f);
    Object* dino = Object::Create("Player" + n);
    // Kinematic, so gravity and collisions cannot push it off the path the timeline sets.
    dino->AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.isKinematic = true; });
    BuildDinosaurModel(entry.model, dino);
    auto* rig = dino->AddComponent<CreatureRig>();
    rig->SetEnabled(false);  // the film's gait drives it
    Object* roar = Object::Create("Roar", dino);
    roar->AddComponent<engine::AudioSource>([](engine::AudioSource& a) {
        a.clip = Sounds().roar;
        a.playOnAwake = true;
    });
    // Its source plays on awake, so it must stay off until the timeline's activation track
    // switches it on at 7.3 seconds.
    roar->SetActive(false);
    dino->AddComponent<FilmGait>([rig, roar](FilmGait& g) {
        g.rig = rig;
        g.roar = roar;
    });
    // Each sole feels the ground: the heavy footfalls of the film.
    for (const char* foot : {"FootBL", "FootBR", "FootFL", "FootFR"}) {
        // Feet are found by name; a model lacking one just gets no trigger there.
        Object* sole = FindDeep(*dino, foot);
        if (!sole) continue;
        const float radius = 0.18f * size;
        sole->AddComponent<engine::SphereCollider>([radius](engine::SphereCollider& s) {
            s.isTrigger = true;
            s.groundOnly = true;
            s.radius = radius;
            // Raised by half a radius, the sphere still reaches below the sole: at size 2 the
            // radius is 0.36, the centre 0.18 up and the lowest point 0.18 down.
            s.center = {0.0f, radius * 0.5f, 0.0f};
        });
        sole->AddComponent<CamShakeTrigger>([sole](CamShakeTrigger& t) { t.stepPoint = sole; });
    }
    // Every entry's dinosaur uses the same path, so they would stand inside one another if they
    // were all active.
    dino->SetActive(false);

    Object* cameras = Object::Create("Cams" + n);
    // The heading turned a quarter: {1, 0} gives {0, 1}.
    const glm::vec2 side{-path.heading.y, path.heading.x};
    // The one fixed camera of the set: 6 units seaward of the shore and, for size 1, 16 to the
    // side and 5 above the ground. Distances scale with size so that a larger animal still fits
    // the picture.
    Object* wide = VirtualCam("Wide", cameras, dino, {}, false);
    wide->transform().SetPosition(
        OnGround(island, path.shore + path.heading * 6.0f + side * 16.0f * size, 5.0f * size));
    VirtualCam("Low", cameras, dino, {2.0f * size, 0.8f * size, -7.0f * size}, true);
    VirtualCam("Side", cameras, dino, {8.0f * size, 2.0f * size, 1.0f * size}, true);
    VirtualCam("Head", cameras, dino, {1.0f * size, 2.6f * size, 4.5f * size}, true);
    cameras->SetActive(false);

    auto* director =
        Object::Create("Director" + n)->AddComponent<engine::Director>([&](engine::Director& d) {
            d.playableAsset = Film(island, path);
            d.playOnAwake = false;
            d.SetBinding("Dino", dino);
            d.SetBinding("Roar", roar);
            // These names must match the ones in Film's camera cuts as well as the objects made
            // above.
            for (const char* cam : {"Wide", "Low", "Side", "Head"}) {
                d.SetBinding(cam, cameras->Find(cam));
            }
        });
    return {dino, director, cameras};
}

}  // namespace

void BuildIntro() {
    const IslandShape& island = Island();
    scene::BuildIsland();
    BuildSoundManager(MenuMusic());
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>([](engine::Camera& c) {
        c.fieldOfView = 50.0f;
        c.farClipPlane = 800.0f;
    });
    camera->AddComponent<engine::CameraBrain>();
    camera->AddComponent<engine::AudioListener>();

    const Path path = FindShore(island);
    Object* startVcam = Object::Create("StartVcam");
    // Outranks the film cameras, which all have priority 10.
    startVcam->AddComponent<engine::VirtualCamera>()->priority = 100;
    // The position comes before LookAt, which aims from where the object stands at that moment.
    startVcam->transform().SetPosition(OnGround(island, path.shore + path.heading * 10.0f, 12.0f));
    startVcam->transform().LookAt(OnGround(island, path.shore - path.heading * kWalkLength, 4.0f));
    startVcam->SetActive(false);

    Object* dust = BuildFootDust(nullptr, 2.5f);
    dust->name = "StepDust";

    Object* canvas = scene::ScreenCanvas();
    // Built inactive; activating its object later starts the hand-over to the game scene.
    Loading& loading = scene::BuildLoadingScreen(canvas, "MainScene art");

    Object* root = Object::Create("Intro");
    auto* intro = root->AddComponent<IntroManager>();
    const GameData& data = RegisteredGameData();
    for (int i = 0; i < static_cast<int>(data.roster.size()); ++i) {
        const Actors actors =
            BuildActors(i, data.roster[static_cast<std::size_t>(i)], island, path);
        intro->players.emplace_back(actors.model);
        intro->directors.emplace_back(actors.director);
        intro->vcamsCollectionContainer.emplace_back(actors.cameras);
    }
    intro->startVcam = startVcam;
    intro->stepEffect = dust->GetComponent<engine::ParticleSystem>();
    intro->loadingScreen = &loading.object();
}

}  // namespace game
