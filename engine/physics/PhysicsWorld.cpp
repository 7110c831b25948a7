#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeId.h"

namespace engine {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
    return static_cast<std::uint64_t>(first) << 32 | second;
}
std::uint32_t FirstOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t SecondOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key);
}

// Least significant digit first. A comparison sort mispredicts a branch on every other
// comparison when the keys come in no order; this has no data-dependent branch, and it only
// runs over the bits in which the keys differ: a digit starts at the lowest bit still to
// sort, so the high bits of small ids, which never differ, cost nothing. Digits of 11 bits
// sort the two halves of a key of ids below 2048 in a pass each.
template <class Item>
void RadixSort(std::vector<Item>& items, std::vector<Item>& scratch) {
    // Each pass clears and sums 2048 buckets whatever the count, which costs more than
    // comparing a quest's few dozen pairs. A stable sort by the whole key gives the same order.
    constexpr std::size_t kFewest = 512;
    if (items.size() < kFewest) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.key < b.key; });
        return;
    }
    std::uint64_t all = 0, common = ~std::uint64_t{0};
    for (const Item& item : items) {
        all |= item.key;
        common &= item.key;
    }
    std::uint64_t varying = all ^ common;
    scratch.resize(items.size());
    constexpr int kDigitBits = 11;
    constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
    while (varying != 0) {
        const int shift = std::countr_zero(varying);
        varying &= shift + kDigitBits >= 64 ? 0 : ~std::uint64_t{0} << (shift + kDigitBits);
        std::uint32_t count[kDigitMask + 1] = {};
        for (const Item& item : items) ++count[(item.key >> shift) & kDigitMask];
        std::uint32_t offset = 0;
        for (std::uint32_t& bucket : count) offset += std::exchange(bucket, offset);
        for (const Item& item : items) scratch[count[(item.key >> shift) & kDigitMask]++] = item;
        items.swap(scratch);
    }
}

bool Mentions(std::uint64_t key, std::uint32_t id) {
    return FirstOf(key) == id || SecondOf(key) == id;
}

bool IsTerrain(Collider& collider) {
    return TypedCast<TerrainCollider>(&collider, collider.typeId()) != nullptr;
}

}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    std::uint32_t slot = item.slot_;
    if (slot >= list.size() || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
}

PhysicsWorld& Physics::World() {
    return Engine::Current().GetService<PhysicsWorld>();
}

// --- Membership ----------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.registration_ != 0) return;
    if (collider.id_ == 0) collider.id_ = nextId_++;
    collider.registration_ = nextRegistration_++;
    collider.bodyStamp_ = 0;
    auto& list = IsTerrain(collider) ? terrains_ : colliders_;
    collider.slot_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.registration_ == 0) return;
    // Leaving the world ends its contacts silently: neither side hears an end.
    std::uint32_t id = collider.id_;
    std::erase_if(contacts_, [id](const Contact& c) { return Mentions(c.key, id); });
    SwapRemove(IsTerrain(collider) ? terrains_ : colliders_, collider);
    collider.registration_ = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.serial_ != 0) return;
    body.serial_ = nextRegistration_++;
    body.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    bodyTableStale_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.serial_ == 0) return;
    SwapRemove(bodies_, body);
    body.serial_ = 0;
    bodyTableStale_ = true;
}

void PhysicsWorld::Add(Terrain& terrain) {
    if (std::find(heightfields_.begin(), heightfields_.end(), &terrain) == heightfields_.end()) {
        heightfields_.push_back(&terrain);
    }
}

void PhysicsWorld::Remove(Terrain& terrain) {
    std::erase(heightfields_, &terrain);
}

void PhysicsWorld::OnComponentDoomed(Component& component) {
    const TypeId type = component.typeId();
    if (auto* collider = TypedCast<Collider>(&component, type)) {
        Remove(*collider);
    } else if (auto* body = TypedCast<Rigidbody>(&component, type)) {
        Remove(*body);
    } else if (auto* terrain = TypedCast<Terrain>(&component, type)) {
        Remove(*terrain);
    }
}

namespace {
std::size_t PointerHash(const void* p, int bits) {
    auto value = reinterpret_cast<std::uintptr_t>(p) >> 4;
    return static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}
}  // namespace

void PhysicsWorld::RebuildBodyTable() const {
    bodyTableStale_ = false;
    ++bodyStamp_;
    bodyTable_.clear();
    if (bodies_.empty()) return;
    std::size_t size = std::bit_ceil(std::max<std::size_t>(16, bodies_.size() * 2));
    bodyTable_.assign(size, BodySlot{});
    bodyTableBits_ = std::countr_zero(size);
    for (Rigidbody* body : bodies_) {
        const Object* object = &body->object();
        std::size_t i = PointerHash(object, bodyTableBits_);
        while (bodyTable_[i].object && bodyTable_[i].object != object) i = (i + 1) & (size - 1);
        BodySlot& slot = bodyTable_[i];
        // Two bodies on one object make no sense; the one that came first wins, whatever the
        // order of the list.
        if (!slot.object || body->serial_ < slot.group) slot = {object, body, body->serial_};
    }
}

const PhysicsWorld::BodySlot* PhysicsWorld::FindBody(const Object& object) const {
    if (bodyTableStale_) RebuildBodyTable();
    if (bodyTable_.empty()) return nullptr;
    std::size_t mask = bodyTable_.size() - 1;
    for (const Object* o = &object; o; o = o->parent()) {
        for (std::size_t i = PointerHash(o, bodyTableBits_);; i = (i + 1) & mask) {
            const BodySlot& slot = bodyTable_[i];
            if (slot.object == o) return &slot;
            if (!slot.object) break;
        }
    }
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const Object& object) const {
    const BodySlot* slot = FindBody(object);
    return slot ? slot->body : nullptr;
}

// --- The step ------------------------------------------------------------------------------

void PhysicsWorld::Simulate(double step) {
    MoveBodies(step);
    FindOverlaps();
    PushApart();
    UpdateContacts();
    for (const Event& event : events_) Deliver(event);
}

void PhysicsWorld::MoveBodies(double step) {
    auto dt = static_cast<float>(step);
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic) continue;
        if (body->useGravity) body->velocity += gravity * dt;
        if (body->velocity != glm::vec3(0.0f)) body->transform().Translate(body->velocity * dt);
    }
}

void PhysicsWorld::RefreshProxies() {
    std::size_t count = colliders_.size();
    shapes_.resize(count);
    balls_.resize(count);
    boxes_.resize(count);
    groups_.resize(count);
    proxies_.resize(count);
    if (bodyTableStale_) RebuildBodyTable();
    if (const std::uint64_t hierarchy = Transform::hierarchyVersion();
        hierarchy != seenHierarchy_) {
        seenHierarchy_ = hierarchy;
        ++bodyStamp_;
    }
    // Colliders and their objects lie all over the heap, and the loop is short, so it waits on
    // memory: ask for the collider a few places ahead, and for the transform of one nearer,
    // whose collider has already arrived.
    constexpr std::size_t kAhead = 8;
    auto prefetch = [](const void* p) {
        __builtin_prefetch(p);
        __builtin_prefetch(static_cast<const char*>(p) + 64);
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) prefetch(colliders_[i + kAhead]);
        if (i + kAhead / 2 < count) prefetch(&colliders_[i + kAhead / 2]->object().transform());
        Collider& collider = *colliders_[i];
        WorldShape& shape = shapes_[i];
        collider.WriteWorldShape(shape);
        // A negative radius marks what is not a ball.
        balls_[i] = shape.kind == ShapeKind::Sphere ? glm::vec4(shape.center, shape.radius)
                                                    : glm::vec4(0.0f, 0.0f, 0.0f, -1.0f);
        // A box with no finite corner stays out of the grid, so it only meets the ground.
        boxes_[i] = collider.groundOnly ? Aabb{glm::vec3(kNaN), glm::vec3(kNaN)} : BoundsOf(shape);
        if (collider.bodyStamp_ != bodyStamp_) {
            const BodySlot* body = FindBody(collider.object());
            collider.body_ = body ? body->body : nullptr;
            collider.bodyGroup_ = body ? body->group : 0;
            collider.bodyStamp_ = bodyStamp_;
        }
        proxies_[i] = {&collider, collider.body_, collider.id_};
        groups_[i] = collider.bodyGroup_;
    }
}

const std::vector<PhysicsWorld::Overlap>& PhysicsWorld::FindOverlaps() {
    RefreshProxies();
    overlaps_.clear();
    grid_.Build(boxes_.data(), groups_.data(), colliders_.size());
    grid_.ForEachPair([this](std::uint32_t i, std::uint32_t j) {
        const glm::vec4 &ballI = balls_[i], &ballJ = balls_[j];
        std::optional<Penetration> hit =
            ballI.w >= 0.0f && ballJ.w >= 0.0f
                ? TestSpheres(glm::vec3(ballI), ballI.w, glm::vec3(ballJ), ballJ.w)
                : TestOverlap(shapes_[i], shapes_[j]);
        if (!hit) return;
        const Proxy *first = &proxies_[i], *second = &proxies_[j];
        if (second->id < first->id) {
            std::swap(first, second);
            hit->normal = -hit->normal;
        }
        overlaps_.push_back({first->collider, second->collider, first->body, second->body, *hit,
                             PairKey(first->id, second->id)});
    });
    FindTerrainOverlaps();
    // Sorting small (key, place) pairs and moving each overlap once beats sorting overlaps.
    sortKeys_.clear();
    for (std::size_t i = 0; i < overlaps_.size(); ++i) {
        sortKeys_.push_back({overlaps_[i].key, static_cast<std::uint32_t>(i)});
    }
    RadixSort(sortKeys_, sortScratch_);
    sorted_.clear();
    for (const SortKey& k : sortKeys_) sorted_.push_back(overlaps_[k.place]);
    std::swap(sorted_, overlaps_);
    return overlaps_;
}

void PhysicsWorld::FindTerrainOverlaps() {
    for (Collider* ground : terrains_) {
        Terrain* field = static_cast<TerrainCollider*>(ground)->terrain();
        if (!field || !field->isActiveAndEnabled()) continue;
        Rigidbody* groundBody = BodyOf(ground->object());
        std::uint32_t groundGroup = groundBody ? groundBody->serial_ : 0;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            // Static colliders never meet the (usually static) ground, and a body's own
            // colliders never meet each other.
            if (groups_[i] == groundGroup) continue;
            const WorldShape& shape = shapes_[i];
            if (!field->Contains(shape.center.x, shape.center.z)) continue;
            glm::vec3 lowest = LowestPoint(shape);
            // Under the centre and under the lowest point: a tilted box or capsule rests on
            // a corner that may lie over a different patch of ground.
            float surface = std::max(field->SampleHeight(shape.center.x, shape.center.z),
                                     field->SampleHeight(lowest.x, lowest.z));
            if (lowest.y > surface) continue;
            Overlap overlap{ground,
                            colliders_[i],
                            groundBody,
                            proxies_[i].body,
                            Penetration{kUp, surface - lowest.y},
                            0};
            if (overlap.b->id_ < overlap.a->id_) {
                std::swap(overlap.a, overlap.b);
                std::swap(overlap.bodyA, overlap.bodyB);
                overlap.penetration.normal = -overlap.penetration.normal;
            }
            overlap.key = PairKey(overlap.a->id_, overlap.b->id_);
            overlaps_.push_back(overlap);
        }
    }
}

void PhysicsWorld::PushApart() {
    // Pushes gather per body, and a push already covered along its direction adds nothing:
    // a body touching a wall with two colliders moves out once, not twice.
    auto gather = [this](Rigidbody* body, const glm::vec3& direction, float amount) {
        float covered = glm::dot(body->push_, direction);
        if (amount <= covered) return;
        body->push_ += direction * (amount - covered);
        if (!body->pushed_) {
            body->pushed_ = true;
            pushed_.push_back(body);
        }
    };
    for (const Overlap& o : overlaps_) {
        if (o.a->isTrigger || o.b->isTrigger) continue;
        bool movesA = o.bodyA && !o.bodyA->isKinematic;
        bool movesB = o.bodyB && !o.bodyB->isKinematic;
        if (!movesA && !movesB) continue;
        float depth = o.penetration.depth - contactSlop;
        if (depth <= 0.0f) continue;
        float share = movesA && movesB ? 0.5f : 1.0f;
        if (movesA) gather(o.bodyA, -o.penetration.normal, depth * share);
        if (movesB) gather(o.bodyB, o.penetration.normal, depth * share);
    }
    for (Rigidbody* body : pushed_) {
        body->transform().Translate(body->push_);
        body->push_ = glm::vec3(0.0f);
        body->pushed_ = false;
    }
    pushed_.clear();
}

void PhysicsWorld::UpdateContacts() {
    events_.clear();
    nextContacts_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < overlaps_.size()) {
        if (j == overlaps_.size() ||
            (i < contacts_.size() && contacts_[i].key < overlaps_[j].key)) {
            events_.push_back({Phase::End, contacts_[i++]});
            continue;
        }
        const Overlap& o = overlaps_[j++];
        Contact contact{o.key, Ref<Collider>(o.a), Ref<Collider>(o.b), o.a->registration_,
                        o.b->registration_};
        Phase phase = Phase::Begin;
        if (i < contacts_.size() && contacts_[i].key == o.key) {
            phase = Phase::Stay;
            ++i;
        }
        nextContacts_.push_back(contact);
        // Most pairs touch for many steps and most objects have no use for hearing so; the
        // objects know from their components' types whether any of them does.
        if (phase == Phase::Stay && !o.a->object().hearsContactStay_ &&
            !o.b->object().hearsContactStay_) {
            continue;
        }
        events_.push_back({phase, contact});
    }
    std::swap(contacts_, nextContacts_);
}

void PhysicsWorld::Deliver(const Event& event) {
    const Contact& contact = event.contact;
    // Any hook may destroy or switch off either collider, which drops the pair; look again
    // before every call.
    auto live = [&contact]() {
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        return a && b && a->registration_ == contact.registrationA &&
               b->registration_ == contact.registrationB;
    };
    if (!live()) return;
    Engine& engine = Engine::Current();
    const bool stay = event.phase == Phase::Stay;
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? contact.a : contact.b;
        const Ref<Collider>& other = side == 0 ? contact.b : contact.a;
        if (stay && !self->object().hearsContactStay_) continue;
        // The hooks may add or remove components: call those there were at the start.
        told_.clear();
        for (const auto& component : self->object().components()) {
            if (!stay || component->hearsContactStay()) told_.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : told_) {
            if (!live()) return;
            Component* component = ref.get();
            if (!component || !engine.PrepareHook(*component)) continue;
            if (!live()) return;  // its first-frame hook may have ended the pair
            switch (event.phase) {
                case Phase::Begin:
                    component->OnContactBegin(*other);
                    break;
                case Phase::Stay:
                    component->OnContactStay(*other);
                    break;
                case Phase::End:
                    component->OnContactEnd(*other);
                    break;
            }
        }
    }
}

// --- Queries -------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius) {
    WorldShape probe = WorldShape::Sphere(center, radius);
    std::vector<Collider*> found;
    for (Collider* collider : colliders_) {
        if (TestOverlap(probe, collider->ComputeWorldShape())) found.push_back(collider);
    }
    for (Collider* ground : terrains_) {
        Terrain* field = static_cast<TerrainCollider*>(ground)->terrain();
        if (!field || !field->isActiveAndEnabled() || !field->Contains(center.x, center.z))
            continue;
        if (center.y - radius <= field->SampleHeight(center.x, center.z)) found.push_back(ground);
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
    return found;
}

bool PhysicsWorld::AreInContact(const Collider& a, const Collider& b) const {
    if (a.registration_ == 0 || b.registration_ == 0) return false;
    std::uint64_t key = a.id_ < b.id_ ? PairKey(a.id_, b.id_) : PairKey(b.id_, a.id_);
    return std::binary_search(contacts_.begin(), contacts_.end(), Contact{key, {}, {}, 0, 0},
                              [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

}  // namespace engine
