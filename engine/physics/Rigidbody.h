#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Marks the object that moves as one body: every collider on it and below it, down to the
/// next body, belongs to it, and colliders of one body never touch each other. Each physics
/// step moves a body that is not kinematic by its velocity; solid contacts push it out of what
/// it ran into. Characters are steered by their own controllers, so gravity is off by default.
class Rigidbody : public Component {
public:
    /// Metres per second, applied each step unless kinematic.
    glm::vec3 velocity{0.0f};
    /// A kinematic body is moved only by code: neither its velocity nor contacts move it.
    bool isKinematic = false;
    bool useGravity = false;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    std::uint32_t serial_ = 0;  // nonzero while registered
    std::uint32_t slot_ = 0;
    glm::vec3 push_{0.0f};  // the step's gathered push-out
    bool pushed_ = false;
};

}  // namespace engine
