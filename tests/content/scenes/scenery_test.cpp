/*
 * Checks how scenery is scattered over the island and what the loaded game scene makes of it. The
 * first tests call the scatter and water functions directly, with fixed seeds and start points, so
 * they run without loading a scene. The last one loads the whole scene through the content fixture
 * and inspects its objects: ground, water, instanced plants, sun and moon. Both halves check that
 * nothing stands where play begins, first against the rules' own clearance around sample starts
 * and then against the start points in the quest data.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/island/Island.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/Scenery.h"
#include "engine/physics/Terrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/store/Prefs.h"
#include "game/menu/EnvSettings.h"
#include "game/menu/WaterFlow.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using game::Island;
using game::IslandShape;
using game::scene::ScatterScenery;
using game::scene::SceneryItem;
using game::scene::SceneryKind;

const std::vector<glm::vec2> kStarts = {{0.0f, 0.0f}, {40.0f, -30.0f}, {-60.0f, 50.0f}};

// Compares item by item in order and with exact float equality, so the same items in another order
// count as a different placement. A seeded scatter has to repeat itself exactly, so no tolerance
// is given.
bool Same(const std::vector<SceneryItem>& a, const std::vector<SceneryItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].position != b[i].position ||
            a[i].heading != b[i].heading || a[i].scale != b[i].scale) {
            return false;
        }
    }
    return true;
}

TEST(Scenery, TheSameSeedGivesTheSamePlacementAndAnotherSeedAnother) {
    const auto first = ScatterScenery(Island(), 7, kStarts);
    EXPECT_TRUE(Same(first, ScatterScenery(Island(), 7, kStarts)));
    EXPECT_FALSE(Same(first, ScatterScenery(Island(), 8, kStarts)));
}

TEST(Scenery, EveryKindIsPlacedAndNothingStandsInWaterOnSandOrOnAStart) {
    const game::scene::SceneryRules rules;
    const auto items = ScatterScenery(Island(), 7, kStarts, rules);
    // Indexed by the numeric value of the kind, so those values have to stay within 0 to 3; a
    // further kind needs a larger array and a longer loop below.
    int counts[4] = {};
    for (const SceneryItem& item : items) {
        ++counts[static_cast<int>(item.kind)];
        // The ground plane is x and z, since y is height; from here on at.y holds the world's z.
        const glm::vec2 at{item.position.x, item.position.z};
        const float ground = Island().HeightAt(at.x, at.y);
        EXPECT_GE(ground, rules.minHeight) << at.x << ", " << at.y;
        for (const game::IslandLake& lake : Island().lakes()) {
            EXPECT_GE(glm::distance(at, lake.center), lake.radius + rules.lakeMargin);
        }
        for (const glm::vec2& start : kStarts) {
            EXPECT_GE(glm::distance(at, start), rules.startClearance);
        }
        EXPECT_LE(std::abs(at.x), IslandShape::kHalfExtent - rules.edgeMargin);
        EXPECT_LE(std::abs(at.y), IslandShape::kHalfExtent - rules.edgeMargin);
    }
    for (int kind = 0; kind < 4; ++kind) EXPECT_GT(counts[kind], 10) << kind;
    // Kinds 0 and 1 share the tree budget, and the scatter may fall up to a tenth short of it:
    // with a budget of 200, 180 placed would pass.
    EXPECT_GE(counts[0] + counts[1], rules.trees * 9 / 10);
}

TEST(Scenery, WaterIsTheSeaAndTheLakesWithTheirShores) {
    ASSERT_FALSE(Island().lakes().empty());
    const game::IslandLake& lake = Island().lakes().front();
    struct Case {
        glm::vec2 at;
        float margin;
        bool water;
    };
    // Lies 2 units outside the lake's edge, so it is dry with margin 0 but counts as water with
    // margin 3, which reaches past it.
    const glm::vec2 rim = lake.center + glm::vec2(lake.radius + 2.0f, 0.0f);
    const Case cases[] = {
        {lake.center, 0.0f, true},
        {rim, 0.0f, false},
        {rim, 3.0f, true},
        {{IslandShape::kHalfExtent - 1.0f, IslandShape::kHalfExtent - 1.0f}, 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::scene::InWater(Island(), c.at, c.margin), c.water)
            << c.at.x << ", " << c.at.y << " margin " << c.margin;
    }
}

class IslandScene : public support::ContentTest {
protected:
};

TEST_F(IslandScene, DressesTheIslandWithGroundWaterPlantsAndLight) {
    ASSERT_TRUE(stage.engine().LoadSceneNow("MainScene art"));
    stage.RunFrames(2);

    engine::Object* island = stage.Find("Island");
    ASSERT_NE(island, nullptr);
    EXPECT_NE(island->GetComponent<engine::TerrainRenderer>(), nullptr);

    std::vector<engine::WaterSurface*> water;
    std::vector<engine::InstancedMeshRenderer*> plants;
    int flows = 0;
    for (engine::Object* root : stage.engine().Roots()) {
        for (auto* w : root->GetComponentsInChildren<engine::WaterSurface>(true))
            water.push_back(w);
        for (auto* p : root->GetComponentsInChildren<engine::InstancedMeshRenderer>(true)) {
            plants.push_back(p);
        }
        flows += static_cast<int>(root->GetComponentsInChildren<game::WaterFlow>(true).size());
    }
    // The sea and each lake, all on the one material the one flow scrolls.
    ASSERT_EQ(water.size(), 1 + Island().lakes().size());
    EXPECT_EQ(flows, 1);
    // The size check above is an ASSERT and demands at least one surface, so front() is valid
    // whenever this line runs.
    for (auto* w : water) EXPECT_EQ(w->material, water.front()->material);

    ASSERT_GE(plants.size(), 4u);
    for (auto* p : plants) {
        // Lower quality thins the plants; the rocks stay.
        EXPECT_EQ(p->vegetation, p->object().name != "Rocks") << p->object().name;
        EXPECT_FALSE(p->instances.empty());
    }
    // Nothing stands where a quest begins.
    const auto& quests = game::RegisteredGameData().quests;
    for (auto* p : plants) {
        for (const glm::mat4& placed : p->instances) {
            // glm matrices are column-major, so column 3 holds the translation; its y is dropped
            // because the clearance is measured on the ground.
            const glm::vec2 at{placed[3].x, placed[3].z};
            for (const auto& quest : quests) ASSERT_GE(glm::distance(at, quest.start), 8.0f);
        }
    }

    engine::Object* sun = stage.Find("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->activeSelf());  // a fresh save plays by day
    EXPECT_FALSE(stage.Find("Moon")->activeSelf());
    EXPECT_NE(stage.Find("Environment")->GetComponent<game::EnvSettings>(), nullptr);
}

}  // namespace
