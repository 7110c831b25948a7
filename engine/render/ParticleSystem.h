#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Material;

/// Short-lived specks drawn as camera-facing discs: dust at a footfall, coin sparkles, a bite
/// flash. They live in the world once emitted, so a moving emitter leaves a trail. Simulated on
/// game time (a time scale of 0 freezes them), with random numbers of their own, so effects
/// never shift the game's random sequence.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    /// Starts emitting when activated.
    bool playOnActivate = true;
    /// Emits for ever; otherwise for `duration` seconds after `Play`.
    bool looping = true;
    float duration = 1.0f;
    /// Particles per second while playing.
    float emissionRate = 10.0f;
    /// Emitted at once on each `Play`.
    int burstCount = 0;
    int maxParticles = 256;
    /// Seconds; each particle's lifetime varies by ± `lifetimeVariation` × this.
    float lifetime = 1.0f;
    float lifetimeVariation = 0.2f;
    /// Metres per second, along a random direction within `spreadDegrees` of the object's up.
    float startSpeed = 1.0f;
    float spreadDegrees = 30.0f;
    /// Particles start anywhere within this sphere round the object.
    float shapeRadius = 0.0f;
    /// Metres per second squared, in the world.
    glm::vec3 gravity{0.0f};
    /// Each second the velocity keeps this share of itself (1: no drag).
    float drag = 1.0f;
    /// Diameter in metres at birth and at death.
    float startSize = 0.2f;
    float endSize = 0.2f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Adds light (sparkles) instead of covering what is behind (dust).
    bool additive = false;
    std::uint32_t seed = 1;

    void Play();
    /// Stops emitting; with `clear`, the living particles go too.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Emits `count` particles round `position` in the world instead of round the object: one
    /// system serves a puff wherever a foot lands.
    void EmitAt(const glm::vec3& position, int count);
    /// Moves every particle on by `seconds`; the frame does this on game time.
    void Simulate(float seconds);
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    /// A particle's colour and size at the fraction `t` (0..1) of its life.
    glm::vec4 ColorAt(float t) const { return glm::mix(startColor, endColor, t); }
    float SizeAt(float t) const { return startSize + (endSize - startSize) * t; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    float Random01();
    void Spawn(const glm::vec3& origin);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playedFor_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t state_ = 0;
};

}  // namespace engine
