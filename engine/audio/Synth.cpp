#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTau = 6.283185307179586;

double Fraction(double phase) {
    return phase - std::floor(phase);
}

// The correction of a unit jump at fraction 0, spread over the sample on each side of it
// (a two-sample polynomial band-limited step).
double Blep(double fraction, double step) {
    if (step <= 0.0) return 0.0;
    step = std::min(step, 0.5);
    if (fraction < step) {
        const double x = fraction / step;
        return x + x - x * x - 1.0;
    }
    if (fraction > 1.0 - step) {
        const double x = (fraction - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

float Sine(double phase) {
    // The phase is reduced in double, so long notes keep their pitch; the sine itself needs
    // no more than float.
    return std::sin(static_cast<float>(kTau * Fraction(phase)));
}

float Saw(double phase, double step) {
    const double f = Fraction(phase);
    return static_cast<float>(2.0 * f - 1.0 - Blep(f, step));
}

float Square(double phase, float duty, double step) {
    const double f = Fraction(phase);
    const double plain = f < duty ? 1.0 : -1.0;
    return static_cast<float>(plain + Blep(f, step) - Blep(Fraction(f - duty), step));
}

float Triangle(double phase) {
    const double f = Fraction(phase);
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float NoteHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

float Noise::Next() {
    // xorshift32: tiny, fast, and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Adsr(float t, float attack, float decay, float sustain, float release, float gate) {
    if (t < 0.0f) return 0.0f;
    auto held = [&](float at) {
        if (at < attack) return attack > 0.0f ? at / attack : 1.0f;
        if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0.0f) return 0.0f;
    return std::max(0.0f, held(gate) * (1.0f - (t - gate) / release));
}

float Pluck(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float LowPass::Process(float in, float cutoffHz, int sampleRate) {
    // Most notes hold their cutoff: work the coefficient out only when it moves.
    if (cutoffHz != cutoff_ || sampleRate != rate_) {
        cutoff_ = cutoffHz;
        rate_ = sampleRate;
        a_ = 1.0f - std::exp(-static_cast<float>(kTau) * cutoffHz / static_cast<float>(sampleRate));
    }
    state_ += a_ * (in - state_);
    return state_;
}

Svf::Out Svf::Process(float in, float cutoffHz, float resonance, int sampleRate) {
    // The trapezoidal form: stable at any cutoff below half the rate, at any resonance.
    if (cutoffHz != cutoff_ || resonance != resonance_ || sampleRate != rate_) {
        cutoff_ = cutoffHz;
        resonance_ = resonance;
        rate_ = sampleRate;
        const float nyquist = 0.49f * static_cast<float>(sampleRate);
        const float g =
            std::tan(static_cast<float>(kTau) * 0.5f * std::clamp(cutoffHz, 1.0f, nyquist) /
                     static_cast<float>(sampleRate));
        k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const float v3 = in - low_;
    const float band = a1_ * band_ + a2_ * v3;
    const float low = low_ + a2_ * band_ + a3_ * v3;
    band_ = 2.0f * band - band_;
    low_ = 2.0f * low - low_;
    return {low, band, in - k_ * band - low};
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

}  // namespace engine::synth
