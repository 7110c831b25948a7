#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraSystem;
class Object;

/// A weighted set of objects that a camera frames as one. A member whose object is destroyed
/// leaves the group the moment its destruction falls due, so counts are right at once.
class TargetGroup : public Component {
public:
    struct Member {
        Ref<Object> target;
        float weight = 1.0f;
        float radius = 1.0f;
    };
    struct Sphere {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    std::vector<Member> members;

    TargetGroup();
    ~TargetGroup() override;

    /// Adds `target` unless it is already a member or is gone.
    void AddMember(Object* target, float weight = 1.0f, float radius = 1.0f);
    void AddMember(Transform& target, float weight = 1.0f, float radius = 1.0f);
    void RemoveMember(const Object* target);
    /// The member's index, or -1.
    int FindMember(const Object* target) const;
    /// No member with a positive weight.
    bool IsEmpty() const;
    /// The weighted average position of the members; this object's position when empty.
    glm::vec3 Center() const;
    /// Centred on `Center()`, reaching the far side of every weighted member's radius.
    Sphere BoundingSphere() const;

private:
    friend class CameraSystem;
    void DropDestroyed();

    CameraSystem* registry_ = nullptr;
};

}  // namespace engine
