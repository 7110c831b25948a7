#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Rigidbody;
class Terrain;

/// A shape that takes part in contacts. It is in the physics world while it is active and
/// enabled; its object's tag tells others what they touched. Contacts are delivered to every
/// component of the collider's object, naming the other collider. Derived classes that
/// override `OnActivate` or `OnDeactivate` must call these.
class Collider : public Component {
public:
    /// A trigger reports contacts but is never pushed, and pushes nothing.
    bool isTrigger = false;
    /// Offset of the shape's centre in the object's local space.
    glm::vec3 center{0.0f};
    /// Pairs with the ground and nothing else: a sensor on a moving part (a foot) that must not
    /// brush against what the game's own colliders meet.
    bool groundOnly = false;

    /// The shape where the transform puts it now.
    WorldShape ComputeWorldShape() const {
        WorldShape shape;
        WriteWorldShape(shape);
        return shape;
    }

    /// The body this collider moves with: the nearest `Rigidbody` on its object or above it, or
    /// nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The first component of type T on this collider's object or its parents, nearest first:
    /// from a contact, `other.GetComponentInParent<Health>()` finds whom the collider belongs to.
    template <class T>
    T* GetComponentInParent() const {
        return object().GetComponentInParent<T>();
    }
    bool CompareTag(std::string_view tag) const { return object().CompareTag(tag); }
    /// True while the collider is in the physics world.
    bool isRegistered() const { return registration_ != 0; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    /// Sets the kind of `shape` and the fields that kind uses, and leaves the rest alone: the
    /// world refreshes every shape every step in place.
    virtual void WriteWorldShape(WorldShape& shape) const = 0;

private:
    friend class PhysicsWorld;
    std::uint32_t id_ = 0;            // given when it first joins the world; orders the pairs
    std::uint32_t registration_ = 0;  // nonzero while in the world, new each time it joins
    std::uint32_t slot_ = 0;          // index in the world's list
    // The body found for it, kept while neither the bodies nor the hierarchy change.
    Rigidbody* body_ = nullptr;
    std::uint32_t bodyGroup_ = 0;
    std::uint64_t bodyStamp_ = 0;  // the world's stamp when `body_` was found; 0 for never
};

/// A ball. Its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void WriteWorldShape(WorldShape& shape) const override;
};

/// An oriented box of `size` (full edge lengths), scaled and turned with the object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    void WriteWorldShape(WorldShape& shape) const override;
};

/// A capsule along the object's local Y: `height` is the full length, caps included, and scales
/// with Y; the radius scales with the larger of X and Z.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

protected:
    void WriteWorldShape(WorldShape& shape) const override;
};

/// The ground: pairs with every collider that has a body and whose lowest point is at or below
/// the heightfield of the `Terrain` on the same object. The grid never holds it.
class TerrainCollider : public Collider {
public:
    /// The heightfield it stands for, or nullptr if its object has none.
    Terrain* terrain() const;

protected:
    void WriteWorldShape(WorldShape& shape) const override;
};

}  // namespace engine
