/*
 * Samples the generated height field at chosen points and compares it with the sea level, the lake
 * levels and the places quests use. The seed test builds its own shapes, while the rest read the
 * single island from game::Island(). Quest places live in the game data, so the test that walks
 * them must load that data first. A coordinate pair is always the ground plane, with the height as
 * the result.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "content/data/GameData.h"
#include "content/island/Island.h"

namespace {

using game::IslandShape;

TEST(Island, TheSameSeedGivesTheSameIslandAndAnotherSeedAnother) {
    IslandShape a(7), b(7), c(8);
    // The height lists are compared without tolerance, so anything besides the seed that
    // influenced generation would show up here.
    EXPECT_EQ(a.heights(), b.heights());
    EXPECT_NE(a.heights(), c.heights());
    EXPECT_EQ(a.heights().size(),
              static_cast<std::size_t>(IslandShape::kSamples) * IslandShape::kSamples);
}

TEST(Island, IsLandInTheMiddleAndSeaAllRound) {
    const IslandShape& island = game::Island();
    const float edge = IslandShape::kHalfExtent;
    // Four edge midpoints and two opposite corners stand for the whole rim.
    for (glm::vec2 rim : {glm::vec2(edge, 0), glm::vec2(-edge, 0), glm::vec2(0, edge),
                          glm::vec2(0, -edge), glm::vec2(edge, edge), glm::vec2(-edge, -edge)}) {
        EXPECT_LT(island.HeightAt(rim.x, rim.y), IslandShape::kSeaLevel) << rim.x << "," << rim.y;
    }
    EXPECT_GT(island.HeightAt(0, 0), IslandShape::kSeaLevel + 1.0f);
}

TEST(Island, LakesHoldTheirWater) {
    const IslandShape& island = game::Island();
    ASSERT_GE(island.lakes().size(), 2u);
    for (const game::IslandLake& lake : island.lakes()) {
        SCOPED_TRACE(std::to_string(lake.center.x) + "," + std::to_string(lake.center.y));
        EXPECT_LT(island.HeightAt(lake.center.x, lake.center.y), lake.level - 1.0f);
        // Ground round the bowl stands above the surface, or the water would spill away.
        for (int step = 0; step < 64; ++step) {
            // Sixty-four samples are 5.625 degrees apart; step 16, for example, is 90 degrees and
            // lands at radius + 4 along the second axis.
            float angle = glm::two_pi<float>() * static_cast<float>(step) / 64.0f;
            glm::vec2 p =
                lake.center + glm::vec2(std::cos(angle), std::sin(angle)) * (lake.radius + 4.0f);
            EXPECT_GT(island.HeightAt(p.x, p.y), lake.level) << "spills at angle " << angle;
        }
    }
}

// The quests were authored for this island: every place they use must be dry land.
TEST(Island, EveryQuestPlaceIsOnDryLand) {
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    const IslandShape& island = game::Island();
    // Height alone is not enough: a lake bed can lie above the sea and still be under water, so
    // points within radius + 2 of a lake are refused too.
    auto dry = [&island](glm::vec2 p) {
        if (island.HeightAt(p.x, p.y) < IslandShape::kSeaLevel + 0.5f) return false;
        for (const game::IslandLake& lake : island.lakes()) {
            if (glm::length(p - lake.center) < lake.radius + 2.0f) return false;
        }
        return true;
    };
    for (const game::QuestDef& quest : game::GameData::Get().quests) {
        SCOPED_TRACE("quest " + std::to_string(quest.number));
        EXPECT_TRUE(dry(quest.start)) << "start";
        for (const auto& enemy : quest.enemies) EXPECT_TRUE(dry(enemy.position)) << enemy.kind;
        for (glm::vec2 coin : quest.coins) EXPECT_TRUE(dry(coin)) << coin.x << "," << coin.y;
    }
}

}  // namespace
