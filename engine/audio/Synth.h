#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

/// Building blocks for sounds made in code. Phases count cycles (0..1 is one period), so an
/// oscillator's pitch is simply how fast its phase grows. Everything is deterministic: the same
/// calls give the same samples on every machine.

float Sine(double phase);
/// `step` is how far the phase moves per sample (the pitch over the sample rate): with it the
/// jumps are rounded off so high notes do not fold back as harsh inharmonic tones. Without
/// it (0) the wave is the plain one, fine for low notes.
float Saw(double phase, double step = 0.0);
float Square(double phase, float duty = 0.5f, double step = 0.0);
float Triangle(double phase);

/// The frequency of a note: 69 is A4 at 440 Hz, one step a semitone.
float NoteHz(float note);

/// White noise from a small fixed generator, so a seed always gives the same hiss.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    /// -1..1.
    float Next();

private:
    std::uint32_t state_;
};

/// Attack, decay to a sustain level, hold until `gate` seconds, then release; `t` in seconds
/// from the note's start. 0..1.
float Adsr(float t, float attack, float decay, float sustain, float release, float gate);
/// A sharp start that dies away: reaches 1 after `attack` seconds, then falls by e every
/// `decay` seconds.
float Pluck(float t, float attack, float decay);

/// A one-pole low-pass; `Process` takes the cutoff each sample, so sweeps cost nothing extra.
class LowPass {
public:
    float Process(float in, float cutoffHz, int sampleRate);
    void Reset() { state_ = 0.0f; }

private:
    float state_ = 0.0f;
    float cutoff_ = -1.0f, a_ = 0.0f;
    int rate_ = 0;
};

/// A state-variable filter: low, band and high outputs of one resonant two-pole stage.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    /// `resonance` 0 (soft) .. ~0.95 (ringing).
    Out Process(float in, float cutoffHz, float resonance, int sampleRate);

private:
    // The two integrators' states, and the coefficients of the last cutoff and resonance.
    float low_ = 0.0f, band_ = 0.0f;
    float cutoff_ = -1.0f, resonance_ = -1.0f, k_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    int rate_ = 0;
};

/// Scales so the loudest sample is `peak` (silence is left as it is).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace engine::synth
