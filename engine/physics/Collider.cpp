#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"

namespace engine {
namespace {

float LargestOf(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

glm::vec3 Magnitudes(const glm::vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Where a transform puts its object, read once per shape. Every collider's shape is read every
// step, and most colliders sit on roots, whose world values are their local ones: that skips
// the walk up the parents and the rebuild of a matrix the shape never reads.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;  // each axis made positive
};

Placement PlacementOf(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), Magnitudes(t.localScale())};
    return {t.position(), t.rotation(), Magnitudes(t.lossyScale())};
}

glm::vec3 CenterOf(const Collider& collider, const Transform& t, const Placement& placement) {
    if (collider.center == glm::vec3(0.0f)) return placement.position;
    return t.TransformPoint(collider.center);
}

// The object's local Y in the world: the middle column of the rotation's matrix, scaled by the
// inverse of the quaternion's squared norm rather than normalising it first, which needs no
// square root. A zero quaternion is read as no turn at all, as normalising reads it.
glm::vec3 TurnedUp(const glm::quat& q) {
    const float norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (!(norm > 0.0f)) return {0.0f, 1.0f, 0.0f};
    const float s = 2.0f / norm;
    return {s * (q.x * q.y - q.w * q.z), 1.0f - s * (q.x * q.x + q.z * q.z),
            s * (q.y * q.z + q.w * q.x)};
}

void AxesOf(const glm::quat& turn, glm::vec3 (&axes)[3]) {
    glm::quat rotation = glm::normalize(turn);
    axes[0] = rotation * glm::vec3(1, 0, 0);
    axes[1] = rotation * glm::vec3(0, 1, 0);
    axes[2] = rotation * glm::vec3(0, 0, 1);
}

}  // namespace

void Collider::OnActivate() {
    Physics::World().Add(*this);
}

void Collider::OnDeactivate() {
    if (Engine::HasCurrent()) Physics::World().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return Physics::World().BodyOf(object());
}

void SphereCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    const Placement placement = PlacementOf(t);
    shape.kind = ShapeKind::Sphere;
    shape.center = CenterOf(*this, t, placement);
    shape.radius = std::fabs(radius) * LargestOf(placement.scale);
}

void BoxCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    const Placement placement = PlacementOf(t);
    shape.kind = ShapeKind::Box;
    shape.center = CenterOf(*this, t, placement);
    AxesOf(placement.rotation, shape.axes);
    shape.halfExtents = Magnitudes(size) * placement.scale * 0.5f;
}

void CapsuleCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    const Placement placement = PlacementOf(t);
    const glm::vec3 up = TurnedUp(placement.rotation);
    const float r = std::fabs(radius) * std::max(placement.scale.x, placement.scale.z);
    const float halfCore = std::max(0.0f, std::fabs(height) * placement.scale.y * 0.5f - r);
    const glm::vec3 c = CenterOf(*this, t, placement);
    shape.kind = ShapeKind::Capsule;
    shape.center = c;
    shape.p0 = c - up * halfCore;
    shape.p1 = c + up * halfCore;
    shape.radius = r;
}

void TerrainCollider::WriteWorldShape(WorldShape& shape) const {
    shape.kind = ShapeKind::Terrain;
    shape.center = transform().position();
}

Terrain* TerrainCollider::terrain() const {
    return object().GetComponent<Terrain>();
}

}  // namespace engine
