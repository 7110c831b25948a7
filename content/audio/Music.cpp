// The music loops. Each is written on a grid of beats into a buffer exactly one loop long;
// whatever rings past the end (a held chord, an echo) wraps round into the start, so the last
// sample leads straight into the first.

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/audio/Clips.h"
#include "engine/audio/Synth.h"

namespace game {
namespace {

using namespace engine::synth;

constexpr int kRate = 44100;
// The music sits under the effects that share its source.
constexpr float kMusicPeak = 0.6f;

double SamplesPerBeat(float bpm) {
    return 60.0 / bpm * kRate;
}

std::size_t LoopFrames(float bpm, int beats) {
    return static_cast<std::size_t>(std::llround(SamplesPerBeat(bpm) * beats));
}

class Loop {
public:
    Loop(float bpm, int beats) : beat_(SamplesPerBeat(bpm)), samples_(LoopFrames(bpm, beats)) {}

    /// Adds `voice(t)` for `seconds` from `beat` on, wrapping past the end.
    template <typename Voice>
    void Add(double beat, float seconds, float gain, Voice voice) {
        const std::size_t n = samples_.size();
        std::size_t at = static_cast<std::size_t>(std::llround(beat * beat_)) % n;
        const auto count = static_cast<std::size_t>(seconds * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            samples_[at] += gain * voice(static_cast<float>(i) / kRate);
            if (++at == n) at = 0;
        }
    }

    /// Echoes taken round the loop, so the repeats of the last notes land on the first.
    void Echo(double beats, float feedback, int repeats) {
        const auto delay = static_cast<std::size_t>(std::llround(beats * beat_));
        const std::vector<float> dry = samples_;
        const std::size_t n = samples_.size();
        float gain = feedback;
        for (int r = 1; r <= repeats; ++r, gain *= feedback) {
            const std::size_t shift = (delay * static_cast<std::size_t>(r)) % n;
            for (std::size_t i = 0; i < n; ++i) {
                samples_[i + shift < n ? i + shift : i + shift - n] += gain * dry[i];
            }
        }
    }

    void Mix(const Loop& other, float gain) {
        for (std::size_t i = 0; i < samples_.size() && i < other.samples_.size(); ++i) {
            samples_[i] += gain * other.samples_[i];
        }
    }

    float secondsPerBeat() const { return static_cast<float>(beat_ / kRate); }

    std::vector<float> Finish() {
        // Without its average the loop centres on zero; a loop's average is the same at every
        // point of it, so taking it away keeps the seam seamless.
        double sum = 0.0;
        for (float s : samples_) sum += s;
        const auto mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
        for (float& s : samples_) s -= mean;
        // A gentle saturation holds the drum hits back a little, so the rest can sit louder.
        Normalize(samples_, 1.0f);
        for (float& s : samples_) s = std::tanh(1.5f * s);
        Normalize(samples_, kMusicPeak);
        return std::move(samples_);
    }

private:
    double beat_;  // samples per beat
    std::vector<float> samples_;
};

// --- Instruments: each returns a voice, a function of the time since the note began ---------

auto Pad(float note, float gate) {
    const double hz = NoteHz(note);
    // Two poles take the buzz off the saws and leave them warm.
    return [hz, gate, filter = Svf()](float t) mutable {
        const double p = hz * t;
        const double step = hz / kRate;
        const float saws =
            Saw(p, step) + Saw(p * 1.004, step * 1.004) + Saw(p * 0.996, step * 0.996);
        return filter.Process(saws, 1100.0f, 0.15f, kRate).low *
               Adsr(t, 0.5f, 0.6f, 0.7f, 1.0f, gate);
    };
}

auto Plucked(float note, float decay) {
    const double hz = NoteHz(note);
    return [hz, decay](float t) {
        return (Triangle(hz * t) + 0.35f * Sine(2.0 * hz * t)) * Pluck(t, 0.003f, decay);
    };
}

auto SoftBass(float note, float gate) {
    const double hz = NoteHz(note);
    return [hz, gate](float t) {
        return (Sine(hz * t) + 0.25f * Triangle(hz * t)) * Adsr(t, 0.01f, 0.3f, 0.6f, 0.15f, gate);
    };
}

auto DrivenBass(float note, float gate) {
    const double hz = NoteHz(note);
    return [hz, gate, filter = LowPass()](float t) mutable {
        const float tone = Saw(hz * t) + 0.6f * Sine(hz * t);
        const float cutoff = 250.0f + 900.0f * Pluck(t, 0.002f, 0.08f);
        return filter.Process(tone, cutoff, kRate) * Adsr(t, 0.005f, 0.1f, 0.7f, 0.05f, gate);
    };
}

auto Lead(float note, float gate) {
    const double hz = NoteHz(note);
    return [hz, gate, phase = 0.0, filter = LowPass()](float t) mutable {
        // Vibrato only once the note has settled, as a player would.
        const float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.15f) * 4.0f));
        phase += hz * (1.0 + depth * Sine(5.5 * t)) / kRate;
        const float tone = Square(phase, 0.3f, hz / kRate) * 0.6f + Triangle(phase);
        return filter.Process(tone, 2200.0f, kRate) * Adsr(t, 0.02f, 0.2f, 0.6f, 0.2f, gate);
    };
}

auto Kick() {
    return [phase = 0.0](float t) mutable {
        phase += (45.0f + 80.0f * std::exp(-t / 0.03f)) / kRate;
        return Sine(phase) * Pluck(t, 0.001f, 0.12f);
    };
}

auto Snare(std::uint32_t seed) {
    return [noise = Noise(seed), filter = Svf()](float t) mutable {
        const float rattle = filter.Process(noise.Next(), 2500.0f, 0.2f, kRate).band;
        return (rattle + 0.5f * Sine(190.0 * t)) * Pluck(t, 0.001f, 0.07f);
    };
}

auto Hat(std::uint32_t seed, float decay) {
    return [noise = Noise(seed), filter = Svf(), decay](float t) mutable {
        return filter.Process(noise.Next(), 7000.0f, 0.1f, kRate).high * Pluck(t, 0.0005f, decay);
    };
}

auto Tom(float hz) {
    return [hz, phase = 0.0](float t) mutable {
        phase += hz * (1.0f + 0.5f * std::exp(-t / 0.04f)) / kRate;
        return Sine(phase) * Pluck(t, 0.002f, 0.18f);
    };
}

struct Chord {
    float root;                // the bass note
    std::vector<float> tones;  // the pad's voicing, low to high
};

// A calm walk through the island: A minor, F, C, G, twice, an easy arpeggio and, the second
// time round, a tune on top.
constexpr float kMenuTempo = 88.0f;
constexpr float kGameplayTempo = 112.0f;
constexpr int kBars = 8;

std::vector<float> MenuSamples() {
    Loop loop(kMenuTempo, kBars * 4);
    const float bar = loop.secondsPerBeat() * 4.0f;
    const Chord chords[] = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int arpeggio[] = {0, 1, 2, 1, 2, 0, 1, 2};
    Loop plucks(kMenuTempo, kBars * 4);
    for (int b = 0; b < kBars; ++b) {
        const Chord& chord = chords[b % 4];
        const double at = b * 4.0;
        for (float tone : chord.tones) loop.Add(at, bar + 1.0f, 0.16f, Pad(tone, bar));
        loop.Add(at, bar * 0.6f, 0.5f, SoftBass(chord.root, bar * 0.45f));
        loop.Add(at + 2.5, bar * 0.4f, 0.4f, SoftBass(chord.root, bar * 0.3f));
        for (int e = 0; e < 8; ++e) {
            const float note = chord.tones[arpeggio[e]] + 12.0f;
            plucks.Add(at + e * 0.5, 0.9f, e % 2 == 0 ? 0.3f : 0.2f, Plucked(note, 0.25f));
        }
        loop.Add(at, 0.4f, 0.35f, Kick());
        loop.Add(at + 2.0, 0.4f, 0.3f, Kick());
        for (int e = 1; e < 8; e += 2) {
            loop.Add(at + e * 0.5, 0.1f, 0.12f, Hat(100u + b * 8u + e, 0.04f));
        }
    }
    // The tune: beat, length in beats, note; in the second pass of the progression.
    struct Note {
        double beat, beats;
        float note;
    };
    const Note tune[] = {
        {16, 1.5, 76}, {17.5, 0.5, 74}, {18, 2, 72}, {20, 1.5, 72}, {21.5, 0.5, 74}, {22, 2, 77},
        {24, 1, 76},   {25, 1, 79},     {26, 2, 76}, {28, 1.5, 74}, {29.5, 0.5, 72}, {30, 2, 71},
    };
    const float beat = loop.secondsPerBeat();
    for (const Note& n : tune) {
        const float gate = static_cast<float>(n.beats) * beat * 0.9f;
        loop.Add(n.beat, gate + 0.3f, 0.22f, Lead(n.note, gate));
    }
    plucks.Echo(0.75, 0.35f, 3);
    loop.Mix(plucks, 0.6f);
    return loop.Finish();
}

// On the hunt: D minor, B flat, F, C with a driving bass, drums, and a lead in the second half.
std::vector<float> GameplaySamples() {
    Loop loop(kGameplayTempo, kBars * 4);
    const float beat = loop.secondsPerBeat();
    const Chord chords[] = {
        {38, {57, 62, 65}}, {34, {58, 62, 65}}, {41, {57, 60, 65}}, {36, {55, 60, 64}}};
    for (int b = 0; b < kBars; ++b) {
        const Chord& chord = chords[b % 4];
        const double at = b * 4.0;
        for (float tone : chord.tones) loop.Add(at, beat * 4.0f + 0.8f, 0.1f, Pad(tone, beat * 4));
        // Eighths on the root, jumping the octave on the off-beats that push forward.
        for (int e = 0; e < 8; ++e) {
            const float note = chord.root + ((e == 3 || e == 6) ? 12.0f : 0.0f);
            loop.Add(at + e * 0.5, beat * 0.5f, 0.45f, DrivenBass(note, beat * 0.4f));
        }
        loop.Add(at, 0.4f, 0.7f, Kick());
        loop.Add(at + 2.0, 0.4f, 0.7f, Kick());
        if (b % 2 == 1) loop.Add(at + 2.75, 0.4f, 0.5f, Kick());
        loop.Add(at + 1.0, 0.3f, 0.35f, Snare(200u + b * 2u));
        loop.Add(at + 3.0, 0.3f, 0.35f, Snare(201u + b * 2u));
        for (int e = 0; e < 8; ++e) {
            loop.Add(at + e * 0.5, 0.1f, e % 2 ? 0.1f : 0.16f, Hat(300u + b * 8u + e, 0.03f));
        }
        for (int e = 0; e < 8; ++e) {
            const float note = chord.tones[(e * 2) % 3] + 12.0f;
            loop.Add(at + e * 0.5, 0.5f, 0.12f, Plucked(note, 0.12f));
        }
    }
    // A tom fill into the top of the loop.
    const float toms[] = {150.0f, 130.0f, 110.0f, 90.0f};
    for (int t = 0; t < 4; ++t) loop.Add(31.0 + t * 0.25, 0.4f, 0.4f, Tom(toms[t]));

    struct Note {
        double beat, beats;
        float note;
    };
    const Note tune[] = {
        {16, 0.5, 74},   {16.5, 0.5, 77}, {17, 1, 81},     {18, 1.5, 79},
        {19.5, 0.5, 77}, {20, 1, 74},     {21, 1, 77},     {22, 2, 74},
        {24, 0.5, 72},   {24.5, 0.5, 77}, {25, 1, 81},     {26, 1, 84},
        {27, 1, 81},     {28, 1.5, 79},   {29.5, 0.5, 76}, {30, 2, 79},
    };
    for (const Note& n : tune) {
        const float gate = static_cast<float>(n.beats) * beat * 0.85f;
        loop.Add(n.beat, gate + 0.25f, 0.2f, Lead(n.note, gate));
    }
    return loop.Finish();
}

std::shared_ptr<engine::AudioClip> Music(const char* name, float tempo,
                                         std::vector<float> (*make)()) {
    const auto frames = static_cast<double>(LoopFrames(tempo, kBars * 4));
    return engine::AudioClip::Deferred(name, static_cast<float>(frames / kRate), kRate, make);
}

}  // namespace

std::shared_ptr<engine::AudioClip> SynthesiseMenuMusic() {
    return engine::AudioClip::FromSamples("menu music", MenuSamples(), kRate);
}

std::shared_ptr<engine::AudioClip> SynthesiseGameplayMusic() {
    return engine::AudioClip::FromSamples("gameplay music", GameplaySamples(), kRate);
}

const std::shared_ptr<engine::AudioClip>& MenuMusic() {
    static const std::shared_ptr<engine::AudioClip> music =
        Music("menu music", kMenuTempo, MenuSamples);
    return music;
}

const std::shared_ptr<engine::AudioClip>& GameplayMusic() {
    static const std::shared_ptr<engine::AudioClip> music =
        Music("gameplay music", kGameplayTempo, GameplaySamples);
    return music;
}

}  // namespace game
