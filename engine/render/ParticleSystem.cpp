/*
 * Emits particles and moves them on with the frame's time. `Play` restarts the clock and emits the
 * burst; `Simulate` ages, moves and expires the living particles, then emits what the rate owes,
 * so new ones first move on the next step. All emission ends in `Spawn`, which holds the limit.
 * Stopping ends only the steady emission, and living particles run out their time unless cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ParticleSystem::OnActivate() {
    RenderWorld::Join(RenderWorld::Get().particleSystems, this);
    if (playOnActivate) Play();
}

void ParticleSystem::OnDeactivate() {
    if (Engine::HasCurrent()) RenderWorld::Leave(RenderWorld::Get().particleSystems, this);
}

void ParticleSystem::OnFrame() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Xorshift can never leave 0, so a zero seed becomes 1. A state already running is kept, so a
    // replay continues the sequence instead of repeating it.
    if (state_ == 0) state_ = seed ? seed : 1u;
    playing_ = true;
    playedFor_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    // xorshift32: its own sequence, never the game's.
    if (state_ == 0) state_ = seed ? seed : 1u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

void ParticleSystem::Spawn(const glm::vec3& origin) {
    // A particle refused here is dropped, not postponed, as `Simulate` has already taken it off
    // the debt.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // A direction within the cone round the object's up, uniform over the cap.
    float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    // Equal steps of the cosine cover equal areas of the sphere: at a spread of 90 degrees, a draw
    // of 0.25 gives 0.75.
    float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = glm::two_pi<float>() * Random01();
    glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    glm::quat turn = transform().rotation();
    p.velocity = turn * local * startSpeed;
    glm::vec3 offset(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
    if (glm::dot(offset, offset) > 1.0f) offset = glm::normalize(offset);
    p.position = origin + offset * shapeRadius;
    p.lifetime =
        std::max(0.01f, lifetime * (1.0f + lifetimeVariation * (Random01() * 2.0f - 1.0f)));
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    EmitAt(transform().position(), count);
}

void ParticleSystem::EmitAt(const glm::vec3& position, int count) {
    for (int i = 0; i < count; ++i) Spawn(position);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Most systems (a dinosaur's dust and bite flash) sit idle most of the time.
    if (!particles_.empty()) {
        // The power makes drag independent of the step length: with a drag of 0.25, two
        // half-second steps keep 0.5 each, 0.25 in all.
        const float keep = drag >= 1.0f ? 1.0f : std::pow(std::max(drag, 0.0f), seconds);
        for (Particle& p : particles_) {
            p.age += seconds;
            p.velocity = (p.velocity + gravity * seconds) * keep;
            p.position += p.velocity * seconds;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }

    if (!playing_) return;
    playedFor_ += seconds;
    if (!looping && playedFor_ > duration) {
        playing_ = false;
        return;
    }
    emitDebt_ += emissionRate * seconds;
    // The fraction carries over: at 10 per second and 0.016 s steps, the debt reaches 1.12 on the
    // seventh step, emits one and keeps 0.12.
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
}

}  // namespace engine
