/*
 * Decides whether two placed shapes overlap and, if so, along which unit normal and how far to
 * part them. TestOverlap puts the pair in a fixed order of kinds and hands it to one routine per
 * pairing. Spheres and capsules reduce to two nearest points and TestSpheres; boxes are measured
 * in their own axes or by projection onto candidate axes. Nothing is stored between calls, so they
 * may come in any order.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// For pairs measured from second to first: negating the normal restores the promised direction,
// and the depth is the same both ways.
Penetration Flipped(Penetration p) {
    p.normal = -p.normal;
    return p;
}

// Projects the point onto the line and clamps to the ends. From (0,0,0) to (4,0,0), the point
// (6,1,0) gives 24 / 16 = 1.5, clamped to 1, the far end. A segment without length returns p0
// before the division by zero.
glm::vec3 ClosestOnSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& point) {
    glm::vec3 d = p1 - p0;
    float lengthSq = glm::dot(d, d);
    if (lengthSq <= 0.0f) return p0;
    float t = std::clamp(glm::dot(point - p0, d) / lengthSq, 0.0f, 1.0f);
    return p0 + d * t;
}

// The nearest points of two segments (after Ericson, Real-Time Collision Detection, 5.1.9).
std::pair<glm::vec3, glm::vec3> ClosestBetweenSegments(const glm::vec3& p0, const glm::vec3& p1,
                                                       const glm::vec3& q0, const glm::vec3& q1) {
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point.
    constexpr float kTiny = 1e-12f;
    glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) return {p0, q0};
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single nearest pair and a vanishing denominator, so s
            // stays 0 and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // The s above suited the unclamped t; once t is pinned to an end, s must be found
            // again for that end point.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p0 + d1 * s, q0 + d2 * t};
}

// Dot products give coordinates only because the axes are unit and perpendicular; FromBoxLocal
// relies on the same to undo this.
glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& point) {
    glm::vec3 rel = point - box.center;
    return {glm::dot(rel, box.axes[0]), glm::dot(rel, box.axes[1]), glm::dot(rel, box.axes[2])};
}

glm::vec3 FromBoxLocal(const WorldShape& box, const glm::vec3& local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

glm::vec3 ClosestInBox(const WorldShape& box, const glm::vec3& point) {
    glm::vec3 local = glm::clamp(ToBoxLocal(box, point), -box.halfExtents, box.halfExtents);
    return FromBoxLocal(box, local);
}

// Normal from the box towards the sphere.
std::optional<Penetration> BoxSphere(const WorldShape& box, const glm::vec3& center, float radius) {
    glm::vec3 local = ToBoxLocal(box, center);
    glm::vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    glm::vec3 outside = local - clamped;
    float distSq = glm::dot(outside, outside);
    if (!(distSq <= radius * radius)) return std::nullopt;  // NaN included
    // With half extents of 1, a local centre (1.5, 0, 0) and radius 1, the distance is 0.5, so the
    // push is 0.5 along the box's +X.
    if (distSq > 0.0f) {
        float dist = std::sqrt(distSq);
        glm::vec3 n = outside / dist;
        return Penetration{box.axes[0] * n.x + box.axes[1] * n.y + box.axes[2] * n.z,
                           radius - dist};
    }
    // The centre is inside: leave through the nearest face.
    int face = 0;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float room = box.halfExtents[i] - std::abs(local[i]);
        if (room < least) {
            least = room;
            face = i;
        }
    }
    // A centre exactly on the middle plane takes the positive side, so the normal is never zero.
    float side = local[face] < 0.0f ? -1.0f : 1.0f;
    // The centre must first reach the face and then clear it by a radius: 0.3 of room and radius 1
    // give 1.3.
    return Penetration{box.axes[face] * side, radius + least};
}

// Half the length of the box's shadow on the axis; it is a distance only if the axis is unit.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating-axis test over the 3 + 3 face normals and the 9 edge cross products.
std::optional<Penetration> BoxBox(const WorldShape& a, const WorldShape& b) {
    glm::vec3 between = b.center - a.center;
    Penetration best;
    best.depth = std::numeric_limits<float>::max();
    auto tryAxis = [&](glm::vec3 axis, float preference) {
        float overlap =
            ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(glm::dot(between, axis));
        if (!(overlap >= 0.0f)) return false;  // NaN included
        // Edge axes must win clearly, so resting boxes push out along a face and do not jitter.
        if (overlap * preference < best.depth) {
            // The raw overlap is stored, not the weighted one, so the depth stays a true distance.
            // Against a best of 0.100, an edge overlap of 0.097 weighs 0.102 and loses, while
            // 0.090 weighs 0.0945 and wins.
            best.depth = overlap;
            best.normal = glm::dot(between, axis) < 0.0f ? -axis : axis;
        }
        return true;
    };
    for (const glm::vec3& axis : a.axes) {
        if (!tryAxis(axis, 1.0f)) return std::nullopt;
    }
    for (const glm::vec3& axis : b.axes) {
        if (!tryAxis(axis, 1.0f)) return std::nullopt;
    }
    for (const glm::vec3& ea : a.axes) {
        for (const glm::vec3& eb : b.axes) {
            glm::vec3 axis = glm::cross(ea, eb);
            float length = glm::length(axis);
            if (length < 1e-5f) continue;  // parallel edges: the face axes already cover them
            // Normalized so that its overlap compares with those of the face axes; one separating
            // axis is enough to end the test.
            if (!tryAxis(axis / length, 1.05f)) return std::nullopt;
        }
    }
    return best;
}

// Normal from the box towards the capsule.
std::optional<Penetration> BoxCapsule(const WorldShape& box, const WorldShape& capsule) {
    auto distSqAt = [&](float t) {
        glm::vec3 p = capsule.p0 + (capsule.p1 - capsule.p0) * t;
        glm::vec3 d = p - ClosestInBox(box, p);
        return glm::dot(d, d);
    };
    constexpr float kGolden = 0.6180340f;
    float lo = 0.0f, hi = 1.0f;
    // The golden ratio lets one probe be reused each round: dropping the part above 0.618 leaves
    // the old probe at 0.382 where the new upper one belongs. After 28 rounds the bracket is about
    // 1.4e-6 of the segment.
    float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
    float f1 = distSqAt(m1), f2 = distSqAt(m2);
    for (int round = 0; round < 28; ++round) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kGolden * (hi - lo);
            f1 = distSqAt(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kGolden * (hi - lo);
            f2 = distSqAt(m2);
        }
    }
    // The ends are candidates too: the search only narrows inside them.
    float t = 0.5f * (lo + hi);
    float best = distSqAt(t);
    for (float end : {0.0f, 1.0f}) {
        float f = distSqAt(end);
        if (f < best) {
            best = f;
            t = end;
        }
    }
    if (!(best <= 0.0f)) {  // apart from the box, or NaN, which the sphere test turns down
        return BoxSphere(box, capsule.p0 + (capsule.p1 - capsule.p0) * t, capsule.radius);
    }
    // The core line is in the box: any point of it there would give a push, but a poor one
    // for a long capsule, so take the least overlap over the axes that can part a segment
    // from a box.
    glm::vec3 along = capsule.p1 - capsule.p0;
    glm::vec3 between = capsule.center - box.center;
    Penetration least;
    least.depth = std::numeric_limits<float>::max();
    auto tryAxis = [&](const glm::vec3& axis) {
        float reach =
            ProjectedRadius(box, axis) + 0.5f * std::abs(glm::dot(along, axis)) + capsule.radius;
        // Unlike in BoxBox, no axis rejects here, since contact is already settled. For a box of
        // half extents 1 and a core from (0, 0.5, 0) to (0, 3.5, 0) with radius 0.25, Y gives 1 +
        // 1.5 + 0.25 - 2 = 0.75, less than the 1.25 on X, so the capsule moves up.
        float overlap = reach - std::abs(glm::dot(between, axis));
        if (overlap < least.depth) {
            least.depth = overlap;
            least.normal = glm::dot(between, axis) < 0.0f ? -axis : axis;
        }
    };
    for (const glm::vec3& axis : box.axes) tryAxis(axis);
    float length = glm::length(along);
    // A capsule without length has no direction to normalize; the face axes alone serve it.
    if (length > 1e-6f) {
        glm::vec3 direction = along / length;
        tryAxis(direction);
        for (const glm::vec3& axis : box.axes) {
            glm::vec3 cross = glm::cross(direction, axis);
            float crossLength = glm::length(cross);
            if (crossLength > 1e-5f) tryAxis(cross / crossLength);
        }
    }
    // Rounding can leave a barely touching overlap just under zero.
    least.depth = std::max(least.depth, 0.0f);
    return least;
}

}  // namespace

glm::vec3 LowestPoint(const WorldShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return shape.center - kUp * shape.radius;
        case ShapeKind::Capsule:
            // Of two ends at equal height, p0 is taken.
            return (shape.p0.y <= shape.p1.y ? shape.p0 : shape.p1) - kUp * shape.radius;
        case ShapeKind::Box: {
            glm::vec3 p = shape.center;
            for (int i = 0; i < 3; ++i) {
                // Steps along each axis towards its lower end. A level axis still takes a step, so
                // a box lying flat yields a bottom corner, not the middle of its face.
                float down = shape.axes[i].y > 0.0f ? -1.0f : 1.0f;
                p += shape.axes[i] * (shape.halfExtents[i] * down);
            }
            return p;
        }
        case ShapeKind::Terrain:
            break;
    }
    return shape.center;
}

std::optional<Penetration> TestOverlap(const WorldShape& a, const WorldShape& b) {
    using K = ShapeKind;
    // Must come first: the box and capsule cases below take whatever kind is left for a capsule,
    // and would read a terrain as one.
    if (a.kind == K::Terrain || b.kind == K::Terrain) return std::nullopt;
    // Each pair is written once, with the simpler kind first; the rest flip.
    if (b.kind < a.kind) {
        auto flipped = TestOverlap(b, a);
        if (flipped) return Flipped(*flipped);
        return std::nullopt;
    }
    switch (a.kind) {
        case K::Sphere:
            switch (b.kind) {
                case K::Sphere:
                    return TestSpheres(a.center, a.radius, b.center, b.radius);
                case K::Box:
                    // BoxSphere points away from the box, but here the sphere is the first shape.
                    if (auto p = BoxSphere(b, a.center, a.radius)) return Flipped(*p);
                    return std::nullopt;
                case K::Capsule:
                    return TestSpheres(a.center, a.radius, ClosestOnSegment(b.p0, b.p1, a.center),
                                       b.radius);
                default:
                    return std::nullopt;
            }
        case K::Box:
            if (b.kind == K::Box) return BoxBox(a, b);
            return BoxCapsule(a, b);
        case K::Capsule: {
            // Two capsules touch exactly when balls at their nearest core points do.
            auto [pa, pb] = ClosestBetweenSegments(a.p0, a.p1, b.p0, b.p1);
            return TestSpheres(pa, a.radius, pb, b.radius);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
