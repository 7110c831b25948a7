// What one physics step's overlap detection costs: our grid against Bullet's broadphase, each
// followed by the same exact shape test, on the same moving crowd in the same run.
//
// Our side, as the game runs it: writing the new positions into the transforms, then
// `PhysicsWorld::FindOverlaps()`: reading every collider's world shape from its transform,
// its body, rebuilding the grid (rows across z, swept along x), the exact test of every
// candidate pair (`TestSpheres`, or `TestOverlap` for capsules), and the pair list sorted in
// delivery order. Neither moving bodies by velocity nor pushing apart nor delivering contacts
// is included.
// Bullet's side, as a user of its broadphase alone would run it: one `btDbvtBroadphase` with
// its default settings holding a proxy per body, made once. Each step makes the same world
// shapes from the same positions, calls `setAabb` on every proxy (which updates the dynamic
// AABB tree and finds the new pairs), then `calculateOverlappingPairs`, and then runs the same
// exact test on every pair in its pair cache, counting those that touch.
//
// Two crowds, each sized so that every body expects one neighbour within touching distance,
// whatever their number:
// - cube: balls of radius 0.5 filling a cube, drifting a few centimetres a step on all axes;
// - slab: upright capsules (radius 0.5, 2 m tall) standing on a flat square, drifting over it,
//   as creatures walk the island.
// Each side runs blocks of 32 steps; the time reported as the benchmark's is the grid's per
// step. The positions sit on a 1/64 m lattice, where the squared distance of every nearby pair
// is exact in float, so both sides must agree on every pair, touching ones included: the
// benchmark stops with an error if the counts ever differ in any step.

#include <btBulletCollisionCommon.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;
constexpr float kLattice = 1.0f / 64.0f;
constexpr double kNeighbours = 1.0;

enum class Layout { Cube, Slab };

/// Bodies drifting in a box on the lattice, bouncing off its walls; integer steps keep every
/// position exact. On the slab they keep their height.
class Crowd {
public:
    Crowd(Layout layout, int count) : layout_(layout) {
        double side = 0.0;
        if (layout == Layout::Cube) {
            double touchVolume = 4.0 / 3.0 * std::numbers::pi * std::pow(2.0 * kRadius, 3.0);
            side = std::cbrt(count * touchVolume / kNeighbours);
        } else {
            double touchArea = std::numbers::pi * std::pow(2.0 * kRadius, 2.0);
            side = std::sqrt(count * touchArea / kNeighbours);
        }
        extent_ = static_cast<int>(side / kLattice);
        const int standing = static_cast<int>(kCapsuleHeight * 0.5f / kLattice);
        std::mt19937 random(42);
        std::uniform_int_distribution<int> where(0, extent_), drift(-2, 2);
        for (int i = 0; i < count; ++i) {
            glm::ivec3 cell{where(random), where(random), where(random)};
            glm::ivec3 step{drift(random), drift(random), drift(random)};
            if (layout == Layout::Slab) {
                cell.y = standing;
                step.y = 0;
            }
            cells_.push_back(cell);
            drift_.push_back(step);
        }
    }

    void Advance() {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                int next = cells_[i][axis] + drift_[i][axis];
                if (next < 0 || next > extent_) {
                    drift_[i][axis] = -drift_[i][axis];
                    next = cells_[i][axis] + drift_[i][axis];
                }
                cells_[i][axis] = next;
            }
        }
    }

    Layout layout() const { return layout_; }
    std::size_t size() const { return cells_.size(); }
    glm::vec3 Position(std::size_t i) const { return glm::vec3(cells_[i]) * kLattice; }

    /// The body's shape where it stands, made as our colliders make it.
    engine::WorldShape Shape(std::size_t i) const {
        const glm::vec3 c = Position(i);
        if (layout_ == Layout::Cube) return engine::WorldShape::Sphere(c, kRadius);
        const glm::vec3 halfCore(0.0f, std::max(0.0f, kCapsuleHeight * 0.5f - kRadius), 0.0f);
        engine::WorldShape shape = engine::WorldShape::Capsule(c - halfCore, c + halfCore, kRadius);
        shape.center = c;
        return shape;
    }

private:
    Layout layout_;
    int extent_ = 0;
    std::vector<glm::ivec3> cells_;
    std::vector<glm::ivec3> drift_;
};

/// The crowd as colliders in our world: each body its own (kinematic) rigidbody.
class GridScene {
public:
    explicit GridScene(const Crowd& crowd) : world_(engine::Physics::World()) {
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            engine::Object* body = engine::Object::Create("Body");
            body->transform().SetPosition(crowd.Position(i));
            if (crowd.layout() == Layout::Cube) {
                body->AddComponent<engine::SphereCollider>(
                    [](engine::SphereCollider& c) { c.radius = kRadius; });
            } else {
                body->AddComponent<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
                    c.radius = kRadius;
                    c.height = kCapsuleHeight;
                });
            }
            body->AddComponent<engine::Rigidbody>(
                [](engine::Rigidbody& b) { b.isKinematic = true; });
            bodies_.push_back(body);
        }
    }

    std::size_t Detect(const Crowd& crowd) {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i]->transform().SetPosition(crowd.Position(i));
        }
        return world_.FindOverlaps().size();
    }

private:
    engine::PhysicsWorld& world_;
    std::vector<engine::Object*> bodies_;
};

/// Bullet's dynamic AABB tree finds the candidate pairs; our exact test decides them.
class BroadphaseScene {
public:
    explicit BroadphaseScene(const Crowd& crowd) : dispatcher_(&configuration_) {
        shapes_.resize(crowd.size());
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            shapes_[i] = crowd.Shape(i);
            auto [min, max] = Bounds(shapes_[i]);
            proxies_.push_back(broadphase_.createProxy(min, max, 0, reinterpret_cast<void*>(i),
                                                       btBroadphaseProxy::DefaultFilter,
                                                       btBroadphaseProxy::AllFilter, &dispatcher_));
        }
    }
    ~BroadphaseScene() {
        for (btBroadphaseProxy* proxy : proxies_) broadphase_.destroyProxy(proxy, &dispatcher_);
    }

    std::size_t Detect(const Crowd& crowd) {
        for (std::size_t i = 0; i < proxies_.size(); ++i) {
            shapes_[i] = crowd.Shape(i);
            auto [min, max] = Bounds(shapes_[i]);
            broadphase_.setAabb(proxies_[i], min, max, &dispatcher_);
        }
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        btOverlappingPairCache* cache = broadphase_.getOverlappingPairCache();
        const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
        std::size_t touching = 0;
        for (int p = 0; p < cache->getNumOverlappingPairs(); ++p) {
            const engine::WorldShape& a = shapes_[Index(pairs[p].m_pProxy0)];
            const engine::WorldShape& b = shapes_[Index(pairs[p].m_pProxy1)];
            const bool hit =
                a.kind == engine::ShapeKind::Sphere && b.kind == engine::ShapeKind::Sphere
                    ? engine::TestSpheres(a.center, a.radius, b.center, b.radius).has_value()
                    : engine::TestOverlap(a, b).has_value();
            if (hit) ++touching;
        }
        return touching;
    }

private:
    static std::size_t Index(const btBroadphaseProxy* proxy) {
        return reinterpret_cast<std::size_t>(proxy->m_clientObject);
    }
    static std::pair<btVector3, btVector3> Bounds(const engine::WorldShape& shape) {
        engine::Aabb box = engine::BoundsOf(shape);
        return {{box.min.x, box.min.y, box.min.z}, {box.max.x, box.max.y, box.max.z}};
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    std::vector<btBroadphaseProxy*> proxies_;
    std::vector<engine::WorldShape> shapes_;
};

void BM_PhysicsOverlapGridVsBulletBroadphase(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    const Layout layout = static_cast<Layout>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    state.SetLabel(layout == Layout::Cube ? "cube" : "slab");
    // Each side drifts its own copy of the crowd; the copies stay identical step for step.
    Crowd gridCrowd(layout, count), bulletCrowd(layout, count);
    GridScene grid(gridCrowd);
    BroadphaseScene bullet(bulletCrowd);

    // Each side runs a block of steps in a row, as a game's steps follow one another, rather
    // than taking turns every step and evicting each other's data from the caches. Taking
    // turns by the block still puts both under the same load from the rest of the machine.
    constexpr int kBlock = 32;
    std::vector<std::size_t> gridPairs(kBlock), bulletPairs(kBlock);
    auto runBlock = [](Crowd& crowd, auto& scene, std::vector<std::size_t>& pairs) {
        double seconds = 0.0;
        for (std::size_t& found : pairs) {
            crowd.Advance();
            auto start = Clock::now();
            found = scene.Detect(crowd);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    };

    double gridSeconds = 0.0, bulletSeconds = 0.0;
    std::size_t gridTotal = 0, bulletTotal = 0, steps = 0;
    for (auto _ : state) {
        double ours = runBlock(gridCrowd, grid, gridPairs);
        double theirs = runBlock(bulletCrowd, bullet, bulletPairs);
        if (gridPairs != bulletPairs) {
            state.SkipWithError("the grid and Bullet found different numbers of pairs");
            break;
        }
        // The reported time is the grid's, per step.
        state.SetIterationTime(ours / kBlock);
        gridSeconds += ours;
        bulletSeconds += theirs;
        for (int i = 0; i < kBlock; ++i) {
            gridTotal += gridPairs[i];
            bulletTotal += bulletPairs[i];
        }
        steps += kBlock;
    }
    if (steps == 0) return;
    auto perStep = [steps](double total) { return total / static_cast<double>(steps); };
    state.counters["grid_us"] = perStep(gridSeconds) * 1e6;
    state.counters["bullet_us"] = perStep(bulletSeconds) * 1e6;
    state.counters["bullet_over_grid"] = bulletSeconds / gridSeconds;
    state.counters["pairs_grid"] = perStep(static_cast<double>(gridTotal));
    state.counters["pairs_bullet"] = perStep(static_cast<double>(bulletTotal));
}
// Fixed block counts: the reported time is per step, over 32 steps a block.
BENCHMARK(BM_PhysicsOverlapGridVsBulletBroadphase)
    ->ArgNames({"slab", "bodies"})
    ->Args({static_cast<int>(Layout::Cube), 200})
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverlapGridVsBulletBroadphase)
    ->ArgNames({"slab", "bodies"})
    ->Args({static_cast<int>(Layout::Cube), 2000})
    ->Args({static_cast<int>(Layout::Slab), 2000})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
