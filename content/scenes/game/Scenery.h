#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace game {
class IslandShape;
}

namespace game::scene {

enum class SceneryKind { Pine, Broadleaf, Bush, Rock };

/// One plant or rock of the island, on the ground.
struct SceneryItem {
    SceneryKind kind = SceneryKind::Rock;
    glm::vec3 position{0.0f};
    float heading = 0.0f;  // degrees
    float scale = 1.0f;
    glm::vec4 tint{1.0f};
};

/// Where scenery may not stand: off the sand, clear of the lakes' shores, and with room round
/// each quest's start so the player never spawns inside a trunk.
struct SceneryRules {
    float minHeight = 2.4f;       // the sand reaches about 1.8 m
    float lakeMargin = 5.0f;      // metres past a lake's rim
    float startClearance = 9.0f;  // metres round a quest's start
    float edgeMargin = 32.0f;     // the sea band at the map's edge
    float maxTreeSlope = 0.35f;   // rise per metre; trees give way to rock on steeper ground
    int trees = 520;
    int bushes = 380;
    int rocks = 180;
};

/// True where (x, z) lies below the sea, or in a lake or within `margin` of its rim.
bool InWater(const IslandShape& island, glm::vec2 at, float margin = 0.0f);

/// The island's scenery, scattered from `seed`: the same seed always gives the same placement.
std::vector<SceneryItem> ScatterScenery(const IslandShape& island, std::uint32_t seed,
                                        const std::vector<glm::vec2>& keepClear,
                                        const SceneryRules& rules = {});

/// Builds the scattered items under `parent`, one instanced renderer per kind.
void BuildScenery(engine::Object* parent, const std::vector<SceneryItem>& items);

}  // namespace game::scene
