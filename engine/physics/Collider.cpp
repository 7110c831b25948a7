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

void AxesOf(const Transform& transform, glm::vec3 (&axes)[3]) {
    glm::quat rotation = glm::normalize(transform.rotation());
    axes[0] = rotation * glm::vec3(1, 0, 0);
    axes[1] = rotation * glm::vec3(0, 1, 0);
    axes[2] = rotation * glm::vec3(0, 0, 1);
}

// Every collider's shape is read every step, and most colliders sit on roots or one level
// down; a root's world values are its local ones, which skips the calls that walk parents.
glm::vec3 PositionOf(const Transform& t) {
    return t.parent() ? t.position() : t.localPosition();
}
glm::vec3 ScaleOf(const Transform& t) {
    return t.parent() ? t.lossyScale() : t.localScale();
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

glm::vec3 Collider::WorldCenter() const {
    const Transform& t = object().transform();
    if (center == glm::vec3(0.0f)) return PositionOf(t);
    return t.TransformPoint(center);
}

void SphereCollider::WriteWorldShape(WorldShape& shape) const {
    shape.kind = ShapeKind::Sphere;
    shape.center = WorldCenter();
    shape.radius = std::abs(radius) * LargestOf(glm::abs(ScaleOf(object().transform())));
}

void BoxCollider::WriteWorldShape(WorldShape& shape) const {
    shape.kind = ShapeKind::Box;
    shape.center = WorldCenter();
    AxesOf(transform(), shape.axes);
    shape.halfExtents = glm::abs(size) * glm::abs(ScaleOf(transform())) * 0.5f;
}

void CapsuleCollider::WriteWorldShape(WorldShape& shape) const {
    glm::vec3 scale = glm::abs(ScaleOf(transform()));
    glm::quat rotation = glm::normalize(transform().rotation());
    glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    float r = std::abs(radius) * std::max(scale.x, scale.z);
    float halfCore = std::max(0.0f, std::abs(height) * scale.y * 0.5f - r);
    glm::vec3 c = WorldCenter();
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
