/*
 * Keeps each transform's world matrix, position, rotation and scale as a cache over its local
 * values. Local setters and parent changes go through MarkStale, which spreads down the children.
 * A world read runs Refresh on a stale level, which first asks the parent for its own world
 * values. World-space setters convert into the parent's space and then use the local setters, so
 * there is one path by which values change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Folds an angle into 0 up to but not including 360: 725 gives 5 and -90 gives 270. A rounding
// error such as -0.0001 would become 359.9999, so the top sliver reads as 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9995f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor turns a vector first. EulerFromQuat takes its matrix entries from this
    // same order, so the two must change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
    // In this order the entry holds minus the sine of x. Rounding can push it just past 1, where
    // asin would give NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near x = 90 or -90 the heading and roll turn about the same line, and the entries used here
    // shrink towards zero. The other branch puts the whole turn into y: (90, 30, 10) comes back as
    // (90, 20, 0).
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

void Transform::Refresh() const {
    // translate * rotate * scale, written out: the products with the unit and zero entries of
    // the translation and scale matrices are exact, so this is the same matrix for a fraction
    // of the work.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const glm::mat4 local(
        glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
        glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        const World& above = parent_->world();
        world_.matrix = above.matrix * local;
        world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1.0f));
        // Rotation and scale are composed on their own, not taken out of the matrix, where turned
        // and unevenly scaled parents can mix them.
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale * localScale_;
    } else {
        world_ = {local, localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
    inverseStale_ = true;
    // Tells the parent that a level below it is fresh again. Without this its next MarkStale would
    // stop early and leave this transform with old world values.
    if (parent_) parent_->freshBelow_ = true;
}

void Transform::MarkStale() {
    if (stale_) return;
    stale_ = true;
    // A level that moves again before anything below it was read (a creature's root, moved
    // and set on the ground in one step) has nothing below to mark.
    if (!freshBelow_) return;
    // Cleared before going down, because afterwards every child is stale until a Refresh below
    // sets it again.
    freshBelow_ = false;
    for (Transform* child : children_) child->MarkStale();
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // World is parent times local, so the parent's inverse goes on the left: heading 120 under a
    // parent at 90 gives a local 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(world().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Read the matrix before testing the flag: this call may run Refresh, which is what marks the
    // inverse stale.
    const glm::mat4& matrix = this->world().matrix;
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(matrix);
        inverseStale_ = false;
    }
    return glm::vec3(worldToLocal_ * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the object's own axes. Normalizing keeps repeated turns
    // from drifting off unit length.
    SetLocalRotation(glm::normalize(localRotation_ * QuatFromEuler(degrees)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // An up vector along the direction leaves no sideways axis to build from, as when looking
    // straight up with the default.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH points +Z at the direction, which is this engine's forward.
    SetRotation(glm::quatLookAtLH(direction, up));
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world values must be read before detaching, while they still come from the old parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    hierarchyVersion_.fetch_add(1, std::memory_order_relaxed);
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World size 6 under a parent of scale 2 gives a local 3. The floor avoids dividing by a
        // zero parent scale.
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-12f)));
    }
    // A former root that keeps its local values has passed no other marking step, so it needs this
    // one.
    MarkStale();
    owner_.OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    hierarchyVersion_.fetch_add(1, std::memory_order_relaxed);
    MarkStale();
}

// An empty path gives this transform. At each level the first living child of that name is
// followed with no return to later namesakes, so "Panel/Button" fails if the first Panel has no
// Button.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.name == name && child->owner_.IsAlive()) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as its own child here, since the walk starts at itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
