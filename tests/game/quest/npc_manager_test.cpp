/*
 * Checks where and when the wandering dinosaurs of a quest are spawned. The fixture describes a
 * scene with two areas, each with its own waypoints, and starts it; the single test then reads the
 * copies the spawner made. Terrain side 0 must use the first area and the other sides the second,
 * while boss and bonus quests get no copies. Each case runs on a freshly built world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "QuestWorld.h"

namespace game {
namespace {

using questtest::QuestWorld;

// The size is the full extent around the centre, so copies may lie up to half of it to either
// side.
struct Area {
    glm::vec3 center;
    glm::vec3 size;
};
// Far apart, so a copy's position tells its area.
const Area kArea1{{100.0f, 2.0f, 0.0f}, {10.0f, 0.0f, 20.0f}};
const Area kArea2{{-100.0f, 5.0f, 50.0f}, {30.0f, 0.0f, 4.0f}};

struct SpawnCase {
    const char* name;
    int terrainSide;
    bool boss;
    bool bonus;
    // Copies per template, not in total: with two templates, 3 gives six dinosaurs.
    int objectsCount;
    int expectedArea;  // 0: no copies
};

// GoogleTest finds this function by the argument's type and uses it to show a failing case by its
// name instead of its raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << c.name;
}

class NpcSpawn : public QuestWorld, public ::testing::WithParamInterface<SpawnCase> {
protected:
    engine::Object* container = nullptr;
    engine::Object* waypoints[2] = {};

    // Building and starting happen here, so the world is already populated when the test body
    // runs. The container and waypoint pointers are kept for its checks.
    void SetUp() override {
        const SpawnCase& c = GetParam();
        quest.terrainSide = c.terrainSide;
        quest.boss = c.boss;
        quest.bonus = c.bonus;
        npcSpawner = [this, c](engine::Object& scene, NPCManager& npcs) {
            container = engine::Object::Create("Wanderers", &scene);
            engine::Object* centers[2];
            for (int a = 0; a < 2; ++a) {
                const Area& area = a == 0 ? kArea1 : kArea2;
                centers[a] = engine::Object::Create("Center" + std::to_string(a + 1), &scene);
                centers[a]->transform().SetLocalPosition(area.center);
                waypoints[a] = engine::Object::Create("Waypoints" + std::to_string(a + 1), &scene);
                // Four points are fewer than the five entries of a copy's route, so a route has to
                // visit some point more than once.
                for (int w = 0; w < 4; ++w) {
                    engine::Object::Create("Point" + std::to_string(w), waypoints[a]);
                }
            }
            npcs.NpcsToSpawn = {questtest::EnemyPrefab({.kind = "Compy", .npc = true}),
                                questtest::EnemyPrefab({.kind = "Gallimimus", .npc = true})};
            npcs.spawnedNpcsContainer = container;
            npcs.objectsCount = c.objectsCount;
            npcs.center1 = centers[0];
            npcs.center2 = centers[1];
            npcs.size1 = kArea1.size;
            npcs.size2 = kArea2.size;
            npcs.waypoints1 = waypoints[0];
            npcs.waypoints2 = waypoints[1];
        };
        Start();
        Frames(1);
    }
};

TEST_P(NpcSpawn, CopiesEveryTemplateIntoTheQuestsAreaWithItsOwnRoute) {
    const SpawnCase& c = GetParam();
    const NPCManager& npcs = *engine_.Find("NPCManager")->GetComponent<NPCManager>();
    // These cases must leave both the spawner's list and the container empty, so a copy that was
    // made but not recorded is noticed too.
    if (c.expectedArea == 0) {
        EXPECT_TRUE(npcs.spawnedNpcs.empty());
        EXPECT_EQ(container->transform().childCount(), 0u);
        return;
    }

    const Area& area = c.expectedArea == 1 ? kArea1 : kArea2;
    const engine::Object* route = waypoints[c.expectedArea - 1];
    ASSERT_EQ(npcs.spawnedNpcs.size(), 6u);
    EXPECT_EQ(container->transform().childCount(), 6u);
    // The quest lists no enemies of its own here, so the manager's list holds just the six copies,
    // in the order they were spawned.
    EXPECT_EQ(gm().currentAllAI.size(), 6u);
    for (std::size_t i = 0; i < npcs.spawnedNpcs.size(); ++i) {
        SCOPED_TRACE(i);
        const shared& copy = *npcs.spawnedNpcs[i];
        EXPECT_EQ(copy.object().name, i < 3 ? "Compy" : "Gallimimus") << "templates in order";
        EXPECT_EQ(copy.object().parent(), container);
        EXPECT_EQ(gm().currentAllAI[i].get(), &copy);
        const glm::vec3 offset = copy.transform().position() - area.center;
        // For the first area this allows x from 95 to 105, which is 100 plus or minus 10 / 2. The
        // small margin absorbs float rounding.
        EXPECT_LE(std::abs(offset.x), area.size.x / 2.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.z), area.size.z / 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f) << "at the centre's height";
        ASSERT_EQ(copy.waypoints.size(), 5u);
        for (const auto& point : copy.waypoints) {
            // The points of both areas have the same names, so the parent is what tells whose
            // route a copy received.
            EXPECT_EQ(point->parent(), route);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Quests, NpcSpawn,
                         ::testing::Values(SpawnCase{"Side0", 0, false, false, 3, 1},
                                           SpawnCase{"Side1", 1, false, false, 3, 2},
                                           SpawnCase{"Side7", 7, false, false, 3, 2},
                                           SpawnCase{"Boss", 0, true, false, 3, 0},
                                           SpawnCase{"Bonus", 1, false, true, 3, 0},
                                           SpawnCase{"NoCopies", 0, false, false, 0, 0}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, which a new case has to respect.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
