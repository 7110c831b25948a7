/*
 * Tests the random generator through seeding, raw bits, integer ranges and float ranges. Integer
 * ranges leave out their upper bound, while float ranges and the unit value may reach it. The
 * generator is one shared static state, so each test seeds it with a fixed number before drawing,
 * which makes a failure repeatable.
 */
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "support/Stage.h"

namespace {

using engine::Random;

// Enough draws that each value of a span of five or fewer is all but sure to turn up, while a span
// of 1000 would still miss many.
constexpr int kDraws = 2000;

TEST(RandomInt, StaysInsideAHalfOpenRange) {
    struct Case {
        int min, max;
        bool everyValueSeen;  // small spans: each value turns up within the draws
    };
    const Case cases[] = {{0, 1, true},
                          {0, 3, true},
                          {-3, 2, true},
                          {-10, -7, true},
                          {5, 5, true},
                          {5, 2, true},
                          {0, 1000, false},
                          {INT_MIN, INT_MAX, false},
                          {INT_MAX - 1, INT_MAX, true}};
    Random::InitState(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        const int high = c.max <= c.min ? c.min : c.max - 1;  // max <= min always gives min
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, high);
            seen.insert(v);
        }
        if (c.everyValueSeen) {
            // For [-3, 2) high is 1, so 1 + 3 + 1 gives five distinct values. The widening comes
            // before the subtraction, so a wide range cannot overflow int.
            EXPECT_EQ(seen.size(),
                      static_cast<std::size_t>(static_cast<long long>(high) - c.min + 1));
        }
    }
}

TEST(RandomFloat, IncludesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xffffffffu), 1.0f);
    // The middle of the bit range has to stay below one, so a conversion that rounds large inputs
    // straight up to one would fail here.
    EXPECT_LT(Random::UnitFromBits(0x80000000u), 1.0f);

    struct Case {
        float min, max;
    };
    Random::InitState(7);
    for (Case c : {Case{0.0f, 1.0f}, Case{-2.5f, 4.0f}, Case{3.0f, 3.0f}, Case{10.0f, 1e6f}}) {
        SCOPED_TRACE(c.min);
        for (int i = 0; i < kDraws; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

std::vector<std::uint32_t> Draw(int count) {
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(Random::NextBits());
        drawn.push_back(static_cast<std::uint32_t>(Random::Range(0, 1 << 20)));
    }
    return drawn;
}

TEST(RandomSeed, SameSeedGivesTheSameSequence) {
    Random::InitState(2024);
    std::vector<std::uint32_t> first = Draw(50);
    Random::InitState(2024);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(2025);
    EXPECT_NE(Draw(50), first);
    {
        // An engine seeds the generator with its own seed.
        stage::Stage s({.seed = 2024});
        EXPECT_EQ(Draw(50), first);
    }
}

}  // namespace
