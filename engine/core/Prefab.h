#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Object;

/// A template for an object tree: a factory that builds a fresh tree with its fields set.
/// Copies share one factory and one dormant template.
class Prefab {
public:
    using Factory = std::function<Object*()>;

    Prefab() = default;
    explicit Prefab(Factory factory);

    /// False for the empty prefab that an unknown resource path gives.
    explicit operator bool() const { return state_ != nullptr; }

    /// A dormant copy of the tree, built on first use: never active, never in physics, and it
    /// runs no hooks. Read template data from it; nullptr for the empty prefab.
    Object* Template() const;

private:
    friend Object* Instantiate(const Prefab&, const glm::vec3&, const glm::quat&, Object*);
    struct State {
        Factory factory;
        Ref<Object> dormant;
    };
    std::shared_ptr<State> state_;
};

/// Builds the prefab's tree under `parent` at a world position and rotation, then activates
/// it: its creation hooks run at once and see the fields set, and references inside the tree
/// point into the new copy. Inside a scene build the hooks wait for the end of the build.
/// Returns nullptr for the empty prefab.
Object* Instantiate(const Prefab& prefab, const glm::vec3& position = glm::vec3(0.0f),
                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                    Object* parent = nullptr);

}  // namespace engine
