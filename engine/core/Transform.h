#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

/// Position, rotation and scale of an object, relative to its parent. Rotations are quaternions;
/// the Euler helpers speak degrees, applied in Z, X, Y order (roll, pitch, then heading).
///
/// The world values are kept, not rebuilt at each read: a rig's feet, the HUD and the AI read
/// world positions far more often than anything moves. Every change to a local value or to the
/// parent marks the transform and everything below it stale, and the next world read
/// recomputes the stale levels from the nearest fresh one. The local values are reached only
/// through the setters for that reason.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& local) {
        localPosition_ = local;
        MarkStale();
    }
    void SetLocalRotation(const glm::quat& local) {
        localRotation_ = local;
        MarkStale();
    }
    void SetLocalScale(const glm::vec3& local) {
        localScale_ = local;
        MarkStale();
    }

    glm::vec3 position() const { return world().position; }
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const { return world().rotation; }
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    /// The scale in the world, ignoring any rotation between the levels.
    glm::vec3 lossyScale() const { return world().scale; }

    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y

    /// Local-to-world matrix of this level and all its parents.
    glm::mat4 localToWorld() const { return world().matrix; }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    /// Turns about the object's own axes by Euler angles in degrees.
    void Rotate(const glm::vec3& degrees);
    /// Turns the object so its forward axis points at `worldTarget`, keeping `worldUp` up.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    Transform* parent() const { return parent_; }
    /// Re-parents under `parent` (nullptr for a root). With `keepWorldPosition` the object keeps
    /// its place, turn and size in the world; without it, its local values are kept.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_.at(index); }
    /// A descendant by a relative path of names, "Panel/Button"; nullptr if there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    /// Grows whenever any transform anywhere gains, loses or changes its parent, so that what
    /// is worked out from the hierarchy (such as the body each collider belongs to) can be
    /// kept until it changes.
    static std::uint64_t hierarchyVersion() {
        return hierarchyVersion_.load(std::memory_order_relaxed);
    }

private:
    friend class Engine;
    friend class Object;
    // The world values, each composed the way a walk up the parents would compose it.
    struct World {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    const World& world() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // A stale transform's whole subtree is stale (a level is refreshed only after its parent),
    // so marking stops at the first level that already is, and goes below a level only when a
    // child has been refreshed since that level last marked them.
    void MarkStale();
    void DetachFromParent();

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
    // The world matrix's inverse, made when first asked for after a refresh: a creature set on
    // the ground under its parent several times a step would otherwise invert the parent's
    // matrix each time.
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable bool inverseStale_ = true;
    mutable bool stale_ = true;
    mutable bool freshBelow_ = false;  // some child may have been refreshed since the last mark
    static inline std::atomic<std::uint64_t> hierarchyVersion_{0};
};

/// Degrees to a quaternion and back, in the same Z, X, Y order as `Transform`.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
