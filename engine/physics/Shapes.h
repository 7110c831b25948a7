#pragma once

#include <cmath>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box in world space.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

enum class ShapeKind : unsigned char { Sphere, Box, Capsule, Terrain };

/// A collider's shape placed in the world. Only the fields of its kind are meaningful:
/// a sphere is `center` and `radius`; a box is `center`, `axes` and `halfExtents`; a capsule is
/// the segment `p0`–`p1` swept by `radius`. A terrain has no geometry here: it is sampled from
/// its heightfield instead.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    glm::vec3 halfExtents{0.0f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 p0{0.0f};
    glm::vec3 p1{0.0f};

    static WorldShape Sphere(const glm::vec3& center, float radius) {
        WorldShape s;
        s.kind = ShapeKind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    /// `axes` are the box's unit local X, Y and Z in the world.
    static WorldShape Box(const glm::vec3& center, const glm::vec3 (&axes)[3],
                          const glm::vec3& halfExtents) {
        WorldShape s;
        s.kind = ShapeKind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
        return s;
    }
    static WorldShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius) {
        WorldShape s;
        s.kind = ShapeKind::Capsule;
        s.center = 0.5f * (p0 + p1);
        s.p0 = p0;
        s.p1 = p1;
        s.radius = radius;
        return s;
    }
};

/// How far two shapes interpenetrate: moving the second by `normal * depth` (or the first by
/// the opposite) separates them. Touching shapes overlap with a depth of zero.
struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the first shape towards the second
    float depth = 0.0f;
};

/// Two balls; inline because the broadphase calls it for most of its candidate pairs.
inline std::optional<Penetration> TestSpheres(const glm::vec3& ca, float ra, const glm::vec3& cb,
                                              float rb) {
    glm::vec3 d = cb - ca;
    float distSq = glm::dot(d, d);
    float reach = ra + rb;
    if (!(distSq <= reach * reach)) return std::nullopt;  // NaN included
    float dist = std::sqrt(distSq);
    // Coincident centres have no direction of their own; up is as good as any and stable.
    glm::vec3 normal = dist > 1e-6f ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    return Penetration{normal, reach - dist};
}

// Forced inline: it is read once per collider every step, and a call returns the box through
// memory, in pieces the caller then reads whole, which stalls on every collider.
[[gnu::always_inline]] inline Aabb BoundsOf(const WorldShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return {shape.center - glm::vec3(shape.radius), shape.center + glm::vec3(shape.radius)};
        case ShapeKind::Capsule:
            return {glm::min(shape.p0, shape.p1) - glm::vec3(shape.radius),
                    glm::max(shape.p0, shape.p1) + glm::vec3(shape.radius)};
        case ShapeKind::Box: {
            glm::vec3 reach = glm::abs(shape.axes[0]) * shape.halfExtents.x +
                              glm::abs(shape.axes[1]) * shape.halfExtents.y +
                              glm::abs(shape.axes[2]) * shape.halfExtents.z;
            return {shape.center - reach, shape.center + reach};
        }
        case ShapeKind::Terrain:
            break;
    }
    return {shape.center, shape.center};
}

/// The shape's point furthest down (least y): what rests on the ground.
glm::vec3 LowestPoint(const WorldShape& shape);

/// The overlap test of two shapes, touching included. Every pair is exact except capsule–box:
/// there the segment point nearest the box is found by a golden-section search (the distance
/// from a segment's points to a box is convex along it), so contact is decided to a few
/// hundredths of a millimetre; and once the capsule's core line enters the box, the push-out is
/// the least one over the box's face normals, the capsule's axis and their cross products,
/// which can overstate the true least push near the box's edges. Terrains yield nothing here.
std::optional<Penetration> TestOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
