/*
 * Checks the geometry of spheres, capsules and boxes: whether two shapes overlap and how to push
 * them apart, the bounds of one shape, and its lowest point. Small helpers build the shapes, and a
 * table of named pairs feeds one parameterised test that runs each pair in both orders. The
 * expected push-out normal points from the first shape towards the second, so swapping the two
 * flips it and leaves the depth alone. Bounds and lowest points are compared with values worked
 * out by hand.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Shapes.h"

namespace {

using engine::Penetration;
using engine::WorldShape;

WorldShape Ball(glm::vec3 c, float r) {
    return WorldShape::Sphere(c, r);
}

// `p0` and `p1` are the ends of the core segment, not of the whole shape: the round caps reach `r`
// beyond them.
WorldShape Pill(glm::vec3 p0, glm::vec3 p1, float r) {
    return WorldShape::Capsule(p0, p1, r);
}

// A box turned by Euler angles in degrees, applied X then Y then Z about the world axes.
WorldShape Crate(glm::vec3 c, glm::vec3 half, glm::vec3 degrees = {}) {
    glm::quat q = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1)) *
                  glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                  glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    // The box's own axes in world space, each of unit length; `half` is measured along these and
    // not along the world axes.
    glm::vec3 axes[3] = {q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
    return WorldShape::Box(c, axes, half);
}

struct OverlapCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits and underscores.
    std::string name;
    WorldShape a, b;
    std::optional<Penetration> expected;  // nullopt: apart
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Apart and touching are different results: two unit spheres 2 apart give a contact of depth 0,
// while at 2.01 there is none.
TEST_P(OverlapTest, DecidesContactAndPushOut) {
    const OverlapCase& c = GetParam();
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "b against a" : "a against b");
        std::optional<Penetration> got =
            swapped ? engine::TestOverlap(c.b, c.a) : engine::TestOverlap(c.a, c.b);
        // Has to be an ASSERT: the lines below read both optionals, which is valid only when they
        // agree on holding a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        // The table gives the normal from `a` towards `b`. With the arguments swapped the same
        // contact is seen from the other side, so its sign changes.
        glm::vec3 normal = swapped ? -c.expected->normal : c.expected->normal;
        EXPECT_NEAR(got->depth, c.expected->depth, 1e-3f);
        EXPECT_NEAR(got->normal.x, normal.x, 1e-3f);
        EXPECT_NEAR(got->normal.y, normal.y, 1e-3f);
        EXPECT_NEAR(got->normal.z, normal.z, 1e-3f);
    }
}

const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
const glm::vec3 kHalf{0.5f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresApart", Ball({}, 1), Ball({2.01f, 0, 0}, 1), std::nullopt},
        OverlapCase{"SpheresTouching", Ball({}, 1), Ball({2, 0, 0}, 1), Penetration{kX, 0}},
        OverlapCase{"SpheresSunk", Ball({}, 1), Ball({0, 1.5f, 0}, 1), Penetration{kY, 0.5f}},
        OverlapCase{"SphereBesideCapsuleCore", Ball({0.8f, 1, 0}, 0.5f),
                    Pill({0, 0, 0}, {0, 2, 0}, 0.5f), Penetration{-kX, 0.2f}},
        OverlapCase{"SpherePastCapsuleCap", Ball({0, 3.1f, 0}, 0.5f),
                    Pill({0, 0, 0}, {0, 2, 0}, 0.5f), std::nullopt},
        OverlapCase{"CapsulesCrossing", Pill({-1, 0, 0}, {1, 0, 0}, 0.5f),
                    Pill({0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f), Penetration{kY, 0.2f}},
        OverlapCase{"CapsulesParallelApart", Pill({0, 0, 0}, {0, 2, 0}, 0.5f),
                    Pill({1.1f, 0, 0}, {1.1f, 2, 0}, 0.5f), std::nullopt},
        OverlapCase{"SphereOnBoxFace", Crate({}, kHalf), Ball({0, 0.9f, 0}, 0.5f),
                    Penetration{kY, 0.1f}},
        // Inside the box's bounds on every axis, yet beyond the rounded corner.
        OverlapCase{"SphereOffBoxCorner", Crate({}, kHalf), Ball({0.9f, 0.9f, 0.9f}, 0.6f),
                    std::nullopt},
        OverlapCase{"SphereCentreInsideBox", Crate({}, {2, 1, 2}), Ball({0.5f, 0.7f, 0}, 0.25f),
                    Penetration{kY, 0.55f}},
        OverlapCase{"TurnedSphereOnBoxFace", Crate({}, kHalf, {0, 0, 45}),
                    Ball(glm::normalize(glm::vec3(1, 1, 0)) * 0.55f, 0.1f),
                    Penetration{glm::normalize(glm::vec3(1, 1, 0)), 0.05f}},
        OverlapCase{"BoxesStacked", Crate({}, kHalf), Crate({0.2f, 0.9f, 0}, kHalf),
                    Penetration{kY, 0.1f}},
        // The boxes' bounds overlap but a face of the turned one keeps them apart.
        OverlapCase{"TurnedBoxClearOfCorner", Crate({}, kHalf),
                    Crate({1.2f, 1.2f, 0}, kHalf, {0, 0, 45}), std::nullopt},
        // Edge on edge: only the cross product of the two edges separates them.
        OverlapCase{"CrossedEdgesApart", Crate({}, kHalf, {0, 0, 45}),
                    Crate({0, 1.43f, 0}, kHalf, {45, 0, 0}), std::nullopt},
        OverlapCase{"CrossedEdgesTouching", Crate({}, kHalf, {0, 0, 45}),
                    Crate({0, 1.40f, 0}, kHalf, {45, 0, 0}), Penetration{kY, 1.41421f - 1.40f}},
        OverlapCase{"CapsuleLyingOnBox", Crate({}, kHalf),
                    Pill({-2, 0.9f, 0.1f}, {2, 0.9f, 0.1f}, 0.5f), Penetration{kY, 0.1f}},
        OverlapCase{"CapsuleTiltedPastBoxEdge", Crate({}, kHalf),
                    Pill({0.9f, 0.2f, 0}, {2.0f, 1.5f, 0}, 0.3f), std::nullopt},
        OverlapCase{"CapsuleEndOnBoxCorner", Crate({}, kHalf),
                    Pill({0.7f, 0.7f, 0.5f}, {2.0f, 2.0f, 0.5f}, 0.3f),
                    Penetration{glm::normalize(glm::vec3(1, 1, 0)), 0.3f - 0.28284f}},
        OverlapCase{"CapsuleThroughBox", Crate({}, {1, 0.5f, 1}),
                    Pill({0.2f, -3, 0}, {0.2f, 3, 0}, 0.1f), Penetration{kX, 1.0f - 0.2f + 0.1f}}),
    [](const auto& info) { return info.param.name; });

// Turned by 45 degrees about z, the box reaches half its diagonal, 0.7071, along x and y, while z
// keeps its 0.5. With the centre at x = 1 that makes 1.7071. The capsule's bounds are those of its
// core segment grown by the radius on every side.
TEST(ShapeBoundsTest, CoverTurnedBoxAndCapsule) {
    engine::Aabb box = engine::BoundsOf(Crate({1, 0, 0}, kHalf, {0, 0, 45}));
    EXPECT_NEAR(box.max.x, 1.7071f, 1e-3f);
    EXPECT_NEAR(box.min.y, -0.7071f, 1e-3f);
    EXPECT_NEAR(box.max.z, 0.5f, 1e-3f);
    engine::Aabb pill = engine::BoundsOf(Pill({0, 0, 0}, {0, 2, 0}, 0.5f));
    EXPECT_EQ(pill.min, glm::vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(pill.max, glm::vec3(0.5f, 2.5f, 0.5f));
}

// For the capsule the lower end decides, whichever argument it was: (1, 1, 0) less the radius
// gives (1, 0.5, 0). The turned box stands on an edge straight below its centre, at 2 - 0.7071.
// That edge runs along z with all its points equally low, so z is not checked.
TEST(ShapeLowestPointTest, FindsWhatRestsOnTheGround) {
    EXPECT_EQ(engine::LowestPoint(Ball({0, 2, 0}, 0.5f)), glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(engine::LowestPoint(Pill({0, 3, 0}, {1, 1, 0}, 0.5f)), glm::vec3(1, 0.5f, 0));
    glm::vec3 corner = engine::LowestPoint(Crate({0, 2, 0}, kHalf, {0, 0, 45}));
    EXPECT_NEAR(corner.y, 2 - 0.7071f, 1e-3f);
    EXPECT_NEAR(corner.x, 0, 1e-3f);
}

}  // namespace
