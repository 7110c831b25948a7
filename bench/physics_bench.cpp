// What one physics step's overlap detection costs: our hashed grid against Bullet's dynamic
// AABB tree, on the same swarm of moving balls in the same run.
//
// Measured on our side: writing the new positions into the transforms, then
// `PhysicsWorld::FindOverlaps()`: reading every collider's world shape, finding its body,
// rebuilding the grid (default 4 m cells), the exact sphere test of every candidate pair, and
// the pair list sorted in delivery order.
// Neither moving bodies by velocity nor pushing apart nor delivering contacts is included.
// On Bullet's side: `setOrigin` on every object, then `performDiscreteCollisionDetection()`
// (AABB update, btDbvtBroadphase pair cache, the sphere-sphere algorithm on every cached pair),
// then counting the manifolds that hold a contact.
//
// Balls of radius 0.5 fill a cube sized so that each expects one neighbour within touching
// distance, whatever their number. Every step each ball drifts a few centimetres. Each side runs
// blocks of 32 steps; the time reported as the benchmark's is the grid's per step. The
// positions sit on a 1/64 m lattice, where the squared distance of every nearby pair is exact
// in float, so both sides must agree on every pair, touching ones included: the benchmark stops
// with an error if the counts ever differ.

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
constexpr float kLattice = 1.0f / 64.0f;
constexpr double kNeighbours = 1.0;

/// Balls drifting in a box on the lattice, bouncing off its walls; integer steps keep every
/// position exact.
class Swarm {
public:
    explicit Swarm(int count) {
        double touchVolume = 4.0 / 3.0 * std::numbers::pi * std::pow(2.0 * kRadius, 3.0);
        double side = std::cbrt(count * touchVolume / kNeighbours);
        extent_ = static_cast<int>(side / kLattice);
        std::mt19937 random(42);
        std::uniform_int_distribution<int> where(0, extent_), drift(-2, 2);
        for (int i = 0; i < count; ++i) {
            cells_.push_back({where(random), where(random), where(random)});
            drift_.push_back({drift(random), drift(random), drift(random)});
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

    std::size_t size() const { return cells_.size(); }
    glm::vec3 Position(std::size_t i) const { return glm::vec3(cells_[i]) * kLattice; }

private:
    int extent_ = 0;
    std::vector<glm::ivec3> cells_;
    std::vector<glm::ivec3> drift_;
};

/// The swarm as colliders in our world: each ball its own (kinematic) body.
class GridScene {
public:
    explicit GridScene(const Swarm& swarm) : world_(engine::Physics::World()) {
        for (std::size_t i = 0; i < swarm.size(); ++i) {
            engine::Object* ball = engine::Object::Create("Ball");
            ball->transform().SetPosition(swarm.Position(i));
            ball->AddComponent<engine::SphereCollider>(
                [](engine::SphereCollider& c) { c.radius = kRadius; });
            ball->AddComponent<engine::Rigidbody>(
                [](engine::Rigidbody& b) { b.isKinematic = true; });
            balls_.push_back(ball);
        }
    }

    std::size_t Detect(const Swarm& swarm) {
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            balls_[i]->transform().SetPosition(swarm.Position(i));
        }
        return world_.FindOverlaps().size();
    }

private:
    engine::PhysicsWorld& world_;
    std::vector<engine::Object*> balls_;
};

class BulletScene {
public:
    explicit BulletScene(const Swarm& swarm)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &configuration_),
          shape_(kRadius) {
        for (std::size_t i = 0; i < swarm.size(); ++i) {
            auto ball = std::make_unique<btCollisionObject>();
            ball->setCollisionShape(&shape_);
            ball->getWorldTransform().setIdentity();
            ball->getWorldTransform().setOrigin(ToBullet(swarm.Position(i)));
            world_.addCollisionObject(ball.get());
            balls_.push_back(std::move(ball));
        }
    }
    ~BulletScene() {
        for (auto& ball : balls_) world_.removeCollisionObject(ball.get());
    }

    std::size_t Detect(const Swarm& swarm) {
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            balls_[i]->getWorldTransform().setOrigin(ToBullet(swarm.Position(i)));
        }
        world_.performDiscreteCollisionDetection();
        std::size_t touching = 0;
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            if (dispatcher_.getManifoldByIndexInternal(m)->getNumContacts() > 0) ++touching;
        }
        return touching;
    }

private:
    static btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btSphereShape shape_;
    std::vector<std::unique_ptr<btCollisionObject>> balls_;
};

void BM_PhysicsOverlapGridVsBullet(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Each side drifts its own copy of the swarm; the copies stay identical step for step.
    Swarm gridSwarm(count), bulletSwarm(count);
    GridScene grid(gridSwarm);
    BulletScene bullet(bulletSwarm);

    // Each side runs a block of steps in a row, as a game's steps follow one another, rather
    // than taking turns every step and evicting each other's data from the caches. Taking
    // turns by the block still puts both under the same load from the rest of the machine.
    constexpr int kBlock = 32;
    std::vector<std::size_t> gridPairs(kBlock), bulletPairs(kBlock);
    auto runBlock = [](Swarm& swarm, auto& scene, std::vector<std::size_t>& pairs) {
        double seconds = 0.0;
        for (std::size_t& found : pairs) {
            swarm.Advance();
            auto start = Clock::now();
            found = scene.Detect(swarm);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        return seconds;
    };

    double gridSeconds = 0.0, bulletSeconds = 0.0;
    std::size_t gridTotal = 0, bulletTotal = 0, steps = 0;
    for (auto _ : state) {
        double ours = runBlock(gridSwarm, grid, gridPairs);
        double theirs = runBlock(bulletSwarm, bullet, bulletPairs);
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
// Fixed block counts: the reported time is per step, but each block runs 64 steps in all.
BENCHMARK(BM_PhysicsOverlapGridVsBullet)
    ->Arg(200)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverlapGridVsBullet)
    ->Arg(2000)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
