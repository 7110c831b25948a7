#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/UniformGrid.h"

namespace {

using engine::Aabb;
using engine::UniformGrid;
using Pairs = std::set<std::pair<std::uint32_t, std::uint32_t>>;

struct Boxes {
    std::vector<Aabb> boxes;
    std::vector<std::uint32_t> groups;

    void Add(glm::vec3 min, glm::vec3 max, std::uint32_t group) {
        boxes.push_back({min, max});
        groups.push_back(group);
    }
    /// A box of `size` standing with its lowest corner at `at`, in a group of its own.
    void Add(glm::vec3 at, glm::vec3 size) {
        Add(at, at + size, static_cast<std::uint32_t>(boxes.size()) + 1);
    }
};

bool IsFinite(const Aabb& box) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis])) return false;
    }
    return true;
}

/// Every pair of finite boxes that overlaps (touching included) and whose groups differ, lower
/// index first.
Pairs Exhaustive(const Boxes& set) {
    Pairs pairs;
    for (std::uint32_t i = 0; i < set.boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < set.boxes.size(); ++j) {
            if (!IsFinite(set.boxes[i]) || !IsFinite(set.boxes[j])) continue;
            if (set.groups[i] != set.groups[j] && set.boxes[i].Overlaps(set.boxes[j])) {
                pairs.insert({i, j});
            }
        }
    }
    return pairs;
}

Pairs FromGrid(UniformGrid& grid, const Boxes& set) {
    grid.Build(set.boxes.data(), set.groups.data(), set.boxes.size());
    Pairs pairs;
    std::size_t visits = 0;
    grid.ForEachPair([&](std::uint32_t i, std::uint32_t j) {
        ++visits;
        pairs.insert(std::minmax(i, j));
    });
    EXPECT_EQ(visits, pairs.size()) << "a pair came out twice";
    return pairs;
}

/// A crowd standing on flat ground, as creatures stand on the island: up to 2 m wide and 3 m
/// tall, on a square of `side` metres.
void Crowd(Boxes& set, int count, float side, std::mt19937& random) {
    std::uniform_real_distribution<float> where(0.0f, side), size(0.3f, 2.0f);
    for (int i = 0; i < count; ++i) {
        float width = size(random);
        set.Add({where(random), 0.0f, where(random)}, {width, 1.5f * size(random), width});
    }
}

TEST(UniformGridTest, FindsExactlyThePairsOfAnExhaustiveSearch) {
    constexpr float kHuge = std::numeric_limits<float>::max();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(Boxes&, std::mt19937&)> build;
    };
    const Case cases[] = {
        {"a crowd on flat ground", [](Boxes& set, std::mt19937& r) { Crowd(set, 300, 40, r); }},
        {"towers stacked in one column, each box touching the next",
         [](Boxes& set, std::mt19937&) {
             for (int i = 0; i < 40; ++i) set.Add({0.0f, i * 1.0f, 0.0f}, glm::vec3(1.0f));
             // A second tower half a box across: each of its boxes meets two of the first.
             for (int i = 0; i < 40; ++i) set.Add({0.5f, i + 0.5f, 0.5f}, glm::vec3(1.0f));
         }},
        {"bodies far outside the spread of the crowd",
         [](Boxes& set, std::mt19937& r) {
             Crowd(set, 200, 30, r);
             // Two that touch a world away, and one at the edge of what a float holds: the
             // rows have to deepen by far to cover them all.
             set.Add({1e7f, 0.0f, -1e7f}, glm::vec3(1.0f));
             set.Add({1e7f + 1.0f, 0.5f, -1e7f + 0.5f}, glm::vec3(1.0f));
             set.Add({-kHuge, 0.0f, -kHuge}, {-kHuge / 2, 1.0f, -kHuge / 2}, 9998);
             set.Add({0.0f, 0.0f, kHuge / 2}, {1.0f, 1.0f, kHuge}, 9999);
             Crowd(set, 100, 30, r);
         }},
        {"a line along z, across many rows",
         [](Boxes& set, std::mt19937&) {
             for (int i = 0; i < 200; ++i) set.Add({0.0f, 0.0f, i * 0.9f}, glm::vec3(1.0f));
         }},
        {"a line along x, all in one row",
         [](Boxes& set, std::mt19937&) {
             for (int i = 0; i < 200; ++i) set.Add({i * 0.9f, 0.0f, 0.0f}, glm::vec3(1.0f));
         }},
        {"edges on the rows' bounds",
         [](Boxes& set, std::mt19937&) {
             // Corners on whole multiples of every cell size tried, touching across them.
             for (int x = 0; x < 6; ++x) {
                 for (int z = 0; z < 6; ++z) set.Add({x * 4.0f, 0.0f, z * 4.0f}, glm::vec3(4.0f));
             }
         }},
        {"boxes deep across many rows among a crowd",
         [](Boxes& set, std::mt19937& r) {
             Crowd(set, 200, 40, r);
             set.Add({10.0f, 0.0f, -5.0f}, {2.0f, 1.0f, 30.0f});        // a wall along z
             set.Add({-50.0f, -1.0f, -50.0f}, {150.0f, 1.0f, 150.0f});  // a floor under all
             set.Add({-60.0f, 0.5f, -60.0f}, {160.0f, 0.1f, 160.0f});   // a second one
             Crowd(set, 50, 40, r);
         }},
        {"bodies of several colliders never pair with themselves",
         [](Boxes& set, std::mt19937& r) {
             Crowd(set, 300, 20, r);
             for (std::size_t i = 0; i < set.groups.size(); ++i) {
                 set.groups[i] = static_cast<std::uint32_t>(i % 7);
             }
         }},
        {"boxes with corners no grid can place are left out",
         [](Boxes& set, std::mt19937& r) {
             Crowd(set, 100, 20, r);
             set.Add({kNaN, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 5000);
             set.Add({0.0f, 0.0f, -kInfinity}, {1.0f, 1.0f, 1.0f}, 5001);
             set.Add({0.0f, 0.0f, 0.0f}, {1.0f, kInfinity, 1.0f}, 5002);
             Crowd(set, 100, 20, r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        Boxes set;
        c.build(set, random);
        const Pairs expected = Exhaustive(set);
        for (float cell : {0.5f, 4.0f, 50.0f}) {
            SCOPED_TRACE(cell);
            UniformGrid grid(cell);
            EXPECT_EQ(FromGrid(grid, set), expected);
            // Moved a little, as from one step to the next: the grid keeps its order of the
            // boxes between builds.
            Boxes moved = set;
            std::uniform_real_distribution<float> nudge(-0.3f, 0.3f);
            for (Aabb& box : moved.boxes) {
                glm::vec3 by(nudge(random), nudge(random), nudge(random));
                box.min += by;
                box.max += by;
            }
            EXPECT_EQ(FromGrid(grid, moved), Exhaustive(moved));
            // Fewer boxes, then none.
            moved.boxes.resize(moved.boxes.size() / 2);
            moved.groups.resize(moved.boxes.size());
            EXPECT_EQ(FromGrid(grid, moved), Exhaustive(moved));
            EXPECT_TRUE(FromGrid(grid, Boxes{}).empty());
        }
    }
}

}  // namespace
