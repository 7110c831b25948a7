#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class shared;

/// Places the wandering dinosaurs of an ordinary quest in one of two areas, each with a random
/// patrol route.
class NPCManager : public engine::Component {
public:
    std::vector<engine::Prefab> NpcsToSpawn;
    engine::Ref<engine::Object> spawnedNpcsContainer;
    int objectsCount = 3;
    engine::Ref<engine::Object> center1;
    engine::Ref<engine::Object> center2;
    glm::vec3 size1{100.0f};
    glm::vec3 size2{100.0f};
    std::vector<engine::Ref<shared>> spawnedNpcs;
    int waypointsAmountPerNPC = 5;
    engine::Ref<engine::Object> waypoints1;
    engine::Ref<engine::Object> waypoints2;

    void OnFirstFrame() override;
    void SpawnNPCs(engine::Object& _center, glm::vec3 _size, engine::Object& _waypoints);
};

}  // namespace game
