#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

/// Position, rotation and scale of an object, relative to its parent. Rotations are quaternions;
/// the Euler helpers speak degrees, applied in Z, X, Y order (roll, pitch, then heading).
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& local) { localPosition_ = local; }
    void SetLocalRotation(const glm::quat& local) { localRotation_ = local; }
    void SetLocalScale(const glm::vec3& local) { localScale_ = local; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    /// The scale in the world, ignoring any rotation between the levels.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y

    /// Local-to-world matrix of this level and all its parents.
    glm::mat4 localToWorld() const;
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

private:
    friend class Engine;
    friend class Object;
    void DetachFromParent();

    Object& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

/// Degrees to a quaternion and back, in the same Z, X, Y order as `Transform`.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
