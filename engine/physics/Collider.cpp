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

// Every collider's shape is read every step, and most colliders sit on roots or one level
// down; a root's world values are its local ones, which skips the calls that walk parents and
// the rebuild of a matrix the shape never reads.
glm::vec3 PositionOf(const Transform& t) {
    return t.parent() ? t.position() : t.localPosition();
}
glm::quat RotationOf(const Transform& t) {
    return t.parent() ? t.rotation() : t.localRotation();
}
glm::vec3 ScaleOf(const Transform& t) {
    return t.parent() ? t.lossyScale() : t.localScale();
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

void AxesOf(const Transform& transform, glm::vec3 (&axes)[3]) {
    glm::quat rotation = glm::normalize(RotationOf(transform));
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

glm::vec3 Collider::WorldCenter(const Transform& t) const {
    if (center == glm::vec3(0.0f)) return PositionOf(t);
    return t.TransformPoint(center);
}

void SphereCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    shape.kind = ShapeKind::Sphere;
    shape.center = WorldCenter(t);
    shape.radius = std::abs(radius) * LargestOf(glm::abs(ScaleOf(t)));
}

void BoxCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    shape.kind = ShapeKind::Box;
    shape.center = WorldCenter(t);
    AxesOf(t, shape.axes);
    shape.halfExtents = glm::abs(size) * glm::abs(ScaleOf(t)) * 0.5f;
}

void CapsuleCollider::WriteWorldShape(WorldShape& shape) const {
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(ScaleOf(t));
    glm::vec3 up = TurnedUp(RotationOf(t));
    float r = std::abs(radius) * std::max(scale.x, scale.z);
    float halfCore = std::max(0.0f, std::abs(height) * scale.y * 0.5f - r);
    glm::vec3 c = WorldCenter(t);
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
