#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/UniformGrid.h"

namespace engine {

/// The physics of one engine: the active colliders, bodies and terrains, and the contacts
/// between them. Each step (after every `OnPhysicsStep`) it moves the bodies, finds what
/// overlaps, pushes solid pairs apart, and then tells both objects of every pair that began,
/// went on or ended. Get it with `Physics::World()`.
class PhysicsWorld : public Service {
public:
    /// Two colliders that overlap: `a` first joined the world before `b`, and the normal of
    /// `penetration` points from `a` towards `b`.
    struct Overlap {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody* bodyA = nullptr;  // nullptr for a static collider
        Rigidbody* bodyB = nullptr;
        Penetration penetration;
        std::uint64_t key = 0;  // the pair's order of delivery
    };

    /// Acceleration of the bodies that use gravity, in metres per second squared.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Penetration left in place by a push-out, so that a resting pair stays in contact rather
    /// than parting and meeting again on alternate steps.
    float contactSlop = 0.001f;

    /// Depth along z of the broadphase's rows in metres (4 by default), where the bodies'
    /// spread allows it: a few times the size of the bodies that move about works best.
    void SetCellSize(float meters) { grid_.SetCellSize(meters); }
    float cellSize() const { return grid_.cellSize(); }

    /// One step: move bodies, find overlaps, push solid pairs apart, deliver contacts.
    void Simulate(double step) override;
    void OnComponentDoomed(Component& component) override;

    /// Moves each body that is not kinematic by its velocity over `step` seconds.
    void MoveBodies(double step);
    /// The pairs overlapping where the transforms are now, sorted by `key`: the detection half
    /// of a step, without moving or telling anyone. Valid until the next call.
    const std::vector<Overlap>& FindOverlaps();

    /// Every active collider that overlaps the ball, triggers included, in the order they
    /// first joined the world. It checks each collider where it is now, one by one: meant for the
    /// occasional question, not for every collider every frame.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
    /// Whether `a` and `b` were in contact after the last step (and still are registered).
    bool AreInContact(const Collider& a, const Collider& b) const;
    std::size_t contactCount() const { return contacts_.size(); }
    std::size_t colliderCount() const { return colliders_.size() + terrains_.size(); }
    /// The nearest active body on `object` or above it, or nullptr.
    Rigidbody* BodyOf(const Object& object) const;
    Terrain* activeTerrain() const {
        return heightfields_.empty() ? nullptr : heightfields_.back();
    }

    // Called by the components as they become active or stop being so. Each is harmless to
    // repeat.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Terrain& terrain);
    void Remove(Terrain& terrain);

private:
    enum class Phase : unsigned char { Begin, Stay, End };
    struct Contact {
        std::uint64_t key;
        Ref<Collider> a, b;
        std::uint32_t registrationA, registrationB;  // the pair ends if either leaves the world
    };
    struct Event {
        Phase phase;
        Contact contact;
    };
    // Object to body, by open addressing: looked up for every collider every step, so it must
    // be cheap. Rebuilt whenever a body comes or goes.
    struct BodySlot {
        const Object* object = nullptr;
        Rigidbody* body = nullptr;
        std::uint32_t group = 0;  // the body's serial, so the hot loop need not read the body
    };
    // What a pair needs of each side, side by side, for the pairs come in no order.
    struct Proxy {
        Collider* collider;
        Rigidbody* body;  // nullptr for a static collider
        std::uint32_t id;
    };
    struct SortKey {
        std::uint64_t key;
        std::uint32_t place;
    };

    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);
    void RebuildBodyTable() const;
    const BodySlot* FindBody(const Object& object) const;
    void RefreshProxies();
    void FindTerrainOverlaps();
    void PushApart();
    // Fills `events_`: every pair that began or ended, and every pair still touching that
    // either side's object listens to.
    void UpdateContacts();
    void Deliver(const Event& event);

    std::uint32_t nextId_ = 1;
    std::uint32_t nextRegistration_ = 1;
    std::vector<Collider*> colliders_;  // in the grid
    std::vector<Collider*> terrains_;   // paired through their heightfields instead
    std::vector<Rigidbody*> bodies_;
    std::vector<Terrain*> heightfields_;  // in activation order
    mutable std::vector<BodySlot> bodyTable_;
    mutable int bodyTableBits_ = 0;
    mutable bool bodyTableStale_ = false;
    // Changes whenever the body of any collider may have: the bodies came or went, or some
    // transform changed its parent. Each collider keeps its body until then.
    mutable std::uint64_t bodyStamp_ = 1;
    std::uint64_t seenHierarchy_ = ~std::uint64_t{0};

    // The step's working state, by index in `colliders_`.
    std::vector<WorldShape> shapes_;
    std::vector<glm::vec4> balls_;  // centre and radius, where the shape is a sphere
    std::vector<Aabb> boxes_;
    std::vector<std::uint32_t> groups_;  // body serial, 0 for static
    std::vector<Proxy> proxies_;
    UniformGrid grid_;
    std::vector<Overlap> overlaps_;
    std::vector<SortKey> sortKeys_, sortScratch_;
    std::vector<Overlap> sorted_;
    std::vector<Rigidbody*> pushed_;

    std::vector<Contact> contacts_;  // sorted by key
    // Kept from step to step, so delivery allocates nothing once the sizes have settled.
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> told_;
};

/// Short ways to the current engine's physics.
struct Physics {
    static PhysicsWorld& World();
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius) {
        return World().OverlapSphere(center, radius);
    }
};

}  // namespace engine
