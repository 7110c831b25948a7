// The effects: each a few voices of the synth's oscillators, noise and filters, shaped by
// envelopes. Lengths are fixed here so every clip ends on silence.

#include <cmath>
#include <vector>

#include "content/audio/Clips.h"
#include "engine/audio/Synth.h"

namespace game {
namespace {

using namespace engine::synth;

// Every effect is built the same way: a Sound allocates silent samples, a loop fills them one at a
// time from oscillators, noise and filters, and Finish fades the tail and sets the level.
// Oscillator phases, filters and noise carry state from one sample to the next, so samples must be
// made in order and each stateful voice stepped once per sample it sounds. Effect wraps such a
// maker in a deferred clip, and MakeSounds gathers the clips into a GameSounds. SynthesiseSounds
// gives a caller its own set, already realised, while Sounds shares one set that PrepareSounds
// realises.
constexpr int kRate = 44100;
// Roar alone uses this level, the highest here; the other effects pass lower ones to Finish.
constexpr float kEffectPeak = 0.9f;

// Rounds down to whole samples, so 0.25 s gives 11025. Sound and Effect both size through here,
// which keeps a clip's stated duration equal to the samples it gets.
std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// The vector starts at zero, which lets Chime and Upgrade mix layers in with +=.
struct Sound {
    explicit Sound(float seconds) : samples(Frames(seconds)) {}
    std::size_t size() const { return samples.size(); }
    static float At(std::size_t i) { return static_cast<float>(i) / kRate; }
    std::vector<float> samples;
};

// The last few milliseconds fade out, so a clip cut short by its length never clicks.
std::vector<float> Finish(Sound sound, float peak) {
    std::vector<float>& s = sound.samples;
    // At this rate the fade covers 220 samples, about 5 ms, or the whole clip if that is shorter.
    // With an empty clip the loop never runs, so nothing is divided by zero.
    const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
    // Works backwards from the end: the last sample is multiplied by 0 and the earliest faded one
    // by 219/220. It comes before Normalize so the level is set on the samples as they will be
    // heard.
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    Normalize(s, peak);
    // s is a reference to the member, so a plain return would copy the whole buffer.
    return std::move(s);
}

// A bell: a sine with two inharmonic partials that die faster than the fundamental.
float Bell(double phase, float t, float decay) {
    // Phase counts cycles, not radians, and must not be wrapped to one cycle by the caller: the
    // partials multiply it by 2.76 and 5.4, and a wrap would make them jump. With a decay of 0.3
    // the partials get 0.105 and 0.045.
    return Sine(phase) * Pluck(t, 0.002f, decay) +
           0.45f * Sine(phase * 2.76) * Pluck(t, 0.001f, decay * 0.35f) +
           0.2f * Sine(phase * 5.4) * Pluck(t, 0.001f, decay * 0.15f);
}

// A low thud whose pitch drops as it dies: feet, bodies, jaws closing.
struct Thud {
    float fromHz, toHz, drop, decay;
    double phase = 0.0;
    // Call once per sample with t counted from the strike. The pitch follows t, but the phase
    // moves by one sample on each call, so skipped or doubled calls change the note. With Step's
    // values the pitch starts at 95 Hz and is about 61.5 Hz after 0.03 s, on its way to 42.
    float Next(float t) {
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / drop);
        phase += hz / kRate;
        return Sine(phase) * Pluck(t, 0.002f, decay);
    }
};

std::vector<float> Click(float seconds) {
    Sound s(seconds);
    Noise noise(11);
    LowPass tone;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        phase += 2200.0 / kRate;
        // The sine gives the click its pitch, while the noise, with a much shorter envelope, adds
        // only the edge at the front.
        const float tick = Sine(phase) * Pluck(t, 0.0005f, 0.006f) +
                           0.3f * noise.Next() * Pluck(t, 0.0002f, 0.002f);
        s.samples[i] = tone.Process(tick, 8000.0f, kRate);
    }
    return Finish(std::move(s), 0.6f);
}

// Notes struck one after another, each ringing on: the arpeggios of the rewards.
std::vector<float> Chime(float seconds, const std::vector<float>& notes, float spacing, float decay,
                         float peak) {
    Sound s(seconds);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const float start = spacing * static_cast<float>(n);
        const double hz = NoteHz(notes[n]);
        // Each note runs from its start to the end of the clip, so later notes add on top of those
        // still ringing; a note that would start past the end adds nothing. The sum may grow
        // large, and Finish brings it to the asked peak.
        for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
            const float t = Sound::At(i) - start;
            // The pitch of a note is fixed, so its phase can be worked out directly from time; the
            // gliding voices elsewhere have to accumulate theirs.
            s.samples[i] += Bell(hz * t, t, decay);
        }
    }
    return Finish(std::move(s), peak);
}

std::vector<float> Coin(float seconds) {
    // Two bright notes, the second held: the pick-up everyone knows by ear.
    Sound s(seconds);
    LowPass soften;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        const bool second = t >= 0.07f;
        // Restarts the envelope at the second note. The phase is not restarted, so the waveform
        // runs on unbroken while its pitch changes.
        const float local = second ? t - 0.07f : t;
        const double step = NoteHz(second ? 88.0f : 83.0f) / kRate;
        phase += step;
        const float tone = 0.55f * Square(phase, 0.5f, step) + 0.45f * Sine(phase);
        // The envelope is applied after the filter, so the low-pass dulls the tone without
        // blurring the attack of either note.
        s.samples[i] =
            soften.Process(tone, 5000.0f, kRate) * Pluck(local, 0.002f, second ? 0.14f : 0.05f);
    }
    return Finish(std::move(s), 0.7f);
}

std::vector<float> Upgrade(float seconds) {
    // A rising sweep that lands on a bright major chord.
    Sound s(seconds);
    LowPass sweepFilter;
    double sweep = 0.0;
    const float chord[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        // The sweep lasts until 0.4 s and the chord enters at 0.38 s, so for 0.02 s both are added
        // to the same samples.
        if (t < 0.4f) {
            const float rise = t / 0.4f;
            // The glide is in notes rather than hertz: it goes from 55 to 72, the lowest note of
            // the chord it lands on, while the filter opens from 300 to 3300 Hz.
            const double step = NoteHz(55.0f + 17.0f * rise) / kRate;
            sweep += step;
            // The second saw runs 0.5% sharp, which makes the pair beat. This needs a sweep phase
            // that is never wrapped, as the scaled copy would jump at each wrap.
            const float saw = 0.5f * Saw(sweep, step) + 0.5f * Saw(sweep * 1.005, step * 1.005);
            s.samples[i] += 0.6f * sweepFilter.Process(saw, 300.0f + 3000.0f * rise, kRate) *
                            Adsr(t, 0.05f, 0.0f, 1.0f, 0.05f, 0.35f);
        }
        if (t >= 0.38f) {
            const float local = t - 0.38f;
            for (float note : chord) s.samples[i] += 0.5f * Bell(NoteHz(note) * local, local, 0.3f);
        }
    }
    return Finish(std::move(s), 0.8f);
}

std::vector<float> Step(float seconds) {
    Sound s(seconds);
    Noise noise(23);
    LowPass dirt;
    Thud thud{95.0f, 42.0f, 0.03f, 0.06f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        s.samples[i] = thud.Next(t) +
                       0.6f * dirt.Process(noise.Next(), 500.0f, kRate) * Pluck(t, 0.001f, 0.035f);
    }
    return Finish(std::move(s), 0.8f);
}

// A burst of filtered noise: teeth, crunches and snaps.
float Crunch(Noise& noise, Svf& filter, float t, float hz, float decay) {
    // The noise and filter belong to the caller because both must keep their state between
    // samples. Layers that sound together can share the noise but need a filter each, as Bite
    // does.
    return filter.Process(noise.Next(), hz, 0.5f, kRate).band * Pluck(t, 0.001f, decay);
}

std::vector<float> Bite(float seconds) {
    Sound s(seconds);
    Noise noise(37);
    Svf snap, crunch;
    Thud jaw{130.0f, 60.0f, 0.02f, 0.05f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        float sample = Crunch(noise, snap, t, 1800.0f, 0.03f) + 0.8f * jaw.Next(t);
        // A second, lower crunch 0.09 s after the snap, with its own time so that its envelope
        // starts from zero.
        if (t >= 0.09f) sample += 0.7f * Crunch(noise, crunch, t - 0.09f, 1100.0f, 0.05f);
        s.samples[i] = sample;
    }
    return Finish(std::move(s), 0.85f);
}

std::vector<float> Roar(float seconds) {
    // Two detuned saws under a growl of noise, through a resonant filter that opens and closes
    // like a throat; the pitch climbs, then sags as the breath runs out.
    Sound s(seconds);
    Noise noise(41);
    Svf throat, mouth;
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        // Climbs from 70 to 110 Hz in 0.3 s, then falls in a straight line to 60 Hz at the end; at
        // 0.95 s of a 1.6 s clip it is 85 Hz. Both halves give 110 at the join, so there is no
        // step in pitch. The clip must be longer than 0.35 s for this and the filter curve below
        // to hold.
        const float contour = t < 0.3f ? 70.0f + 40.0f * (t / 0.3f)
                                       : 110.0f - 50.0f * ((t - 0.3f) / (seconds - 0.3f));
        const float vibrato = 1.0f + 0.03f * Sine(6.0 * t);
        phase += contour * vibrato / kRate;
        // The throat rattles at about 28 Hz; an octave below the voice gives it its weight.
        const float growl = 0.6f + 0.4f * Sine(28.0 * t);
        const float voice = Saw(phase) + 0.6f * Saw(phase * 1.012) + 0.5f * Saw(phase * 0.5);
        // Growl swings between 0.2 and 1. The noise takes the full swing, but the voice only moves
        // between 0.76 and 1, so the rattle never swallows the pitch.
        const float source = voice * (0.7f + 0.3f * growl) + 0.7f * noise.Next() * growl;
        // Rises from 0 to 1 in 0.35 s, then eases to 0.4 at the end, which takes the throat's
        // cutoff from 350 up to 1750 and back to 910 Hz.
        const float open = t < 0.35f ? t / 0.35f : 1.0f - 0.6f * (t - 0.35f) / (seconds - 0.35f);
        const float body = throat.Process(source, 350.0f + 1400.0f * open, 0.6f, kRate).low;
        const float formant = mouth.Process(source, 900.0f, 0.7f, kRate).band;
        s.samples[i] = (body + 0.5f * formant * open) * Adsr(t, 0.15f, 0.3f, 0.75f, 0.6f, 1.0f);
    }
    return Finish(std::move(s), kEffectPeak);
}

std::vector<float> Eat(float seconds) {
    Sound s(seconds);
    Noise noise(53);
    Svf chew;
    LowPass grit;
    const float chomps[] = {0.0f, 0.22f, 0.44f, 0.66f};
    const float pitch[] = {1200.0f, 1500.0f, 1050.0f, 1350.0f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        float sample = 0.0f;
        for (int c = 0; c < 4; ++c) {
            const float local = t - chomps[c];
            // Chomps start 0.22 s apart and last 0.2 s, so at most one sounds at a time and a
            // single chew filter can serve all four. The last ends at 0.86 s, inside the 0.9 s
            // clip.
            if (local < 0.0f || local > 0.2f) continue;
            // Grains of crunch: the noise gated on and off by a second stream.
            const float grain = noise.Next() > 0.2f ? 1.0f : 0.3f;
            sample += Crunch(noise, chew, local, pitch[c], 0.045f) * grain +
                      0.5f * Sine(100.0 * local) * Pluck(local, 0.003f, 0.03f);
        }
        // The filter runs through the gaps as well, so its state follows the silence between
        // chomps.
        s.samples[i] = grit.Process(sample, 6000.0f, kRate);
    }
    return Finish(std::move(s), 0.75f);
}

std::vector<float> Drink(float seconds) {
    Sound s(seconds);
    Noise noise(59);
    LowPass water;
    const float gulps[] = {0.0f, 0.28f, 0.56f};
    double bloop = 0.0, glug = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        float sample = 0.15f * water.Process(noise.Next(), 700.0f, kRate);
        for (float start : gulps) {
            const float local = t - start;
            // Gulps are 0.28 s apart and 0.25 s long, so they never overlap. That is what lets
            // them share the two phases, which would otherwise advance twice in one sample.
            if (local < 0.0f || local > 0.25f) continue;
            // A bubble's pitch rises as it closes: the "bloop" of a swallow.
            bloop += (300.0f + 400.0f * std::min(local / 0.08f, 1.0f)) / kRate;
            glug += (180.0f + 80.0f * std::min(local / 0.12f, 1.0f)) / kRate;
            sample += Sine(bloop) * Pluck(local, 0.005f, 0.05f) +
                      0.6f * Sine(glug) * Pluck(local - 0.03f, 0.01f, 0.07f);
        }
        s.samples[i] = sample;
    }
    return Finish(std::move(s), 0.7f);
}

std::vector<float> Death(float seconds) {
    // A falling groan, then the body hitting the ground.
    Sound s(seconds);
    Noise noise(61);
    LowPass throat;
    Thud fall{70.0f, 38.0f, 0.05f, 0.12f};
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Sound::At(i);
        // Falls from 180 Hz towards 55, reaching about 101 Hz after 0.45 s.
        const float hz = 55.0f + 125.0f * std::exp(-t / 0.45f);
        // The inner bracket slows the wobble as the breath fails: 5 cycles a second at the start,
        // 1 a second at t = 1.
        phase += hz * (1.0f + 0.04f * Sine(5.0 * t * (1.0f - 0.4f * t))) / kRate;
        const float voice = Saw(phase) + 0.5f * Saw(phase * 0.995) + 0.3f * noise.Next();
        const float cutoff = 200.0f + 1300.0f * std::exp(-t / 0.5f);
        float sample =
            throat.Process(voice, cutoff, kRate) * Adsr(t, 0.05f, 0.2f, 0.8f, 0.7f, 0.8f);
        // The thud is not stepped before 1.1 s, so its phase and its time both begin at zero on
        // impact.
        if (t >= 1.1f) sample += 1.4f * fall.Next(t - 1.1f);
        s.samples[i] = sample;
    }
    return Finish(std::move(s), 0.85f);
}

// The chord of Upgrade, struck note by note: the last starts at 0.24 s and has the rest of the
// clip to ring.
std::vector<float> Unlock(float seconds) {
    return Chime(seconds, {72.0f, 76.0f, 79.0f, 84.0f}, 0.08f, 0.3f, 0.8f);
}

std::vector<float> Collect(float seconds) {
    return Chime(seconds, {88.0f, 92.0f, 95.0f}, 0.045f, 0.1f, 0.7f);
}

std::shared_ptr<engine::AudioClip> Effect(const char* name, float seconds,
                                          std::vector<float> (*make)(float)) {
    const std::size_t frames = Frames(seconds);
    // The duration comes from the whole number of frames, not from seconds, so it matches what
    // make will return. The lambda captures by value because it can run after this call has ended.
    return engine::AudioClip::Deferred(name, static_cast<float>(frames) / kRate, kRate,
                                       [make, seconds] { return make(seconds); });
}

GameSounds MakeSounds() {
    // Designated initialisers must follow the order in which GameSounds declares its fields. A new
    // effect also has to be added to the list in Realise, or it will not be prepared with the
    // rest.
    return {
        .click = Effect("click", 0.05f, Click),
        .unlock = Effect("unlock", 0.9f, Unlock),
        .collect = Effect("collect", 0.4f, Collect),
        .upgrade = Effect("upgrade", 1.1f, Upgrade),
        .step = Effect("step", 0.25f, Step),
        .bite = Effect("bite", 0.35f, Bite),
        .roar = Effect("roar", 1.6f, Roar),
        .eat = Effect("eat", 0.9f, Eat),
        .drink = Effect("drink", 0.9f, Drink),
        .death = Effect("death", 1.8f, Death),
        .coin = Effect("coin", 0.45f, Coin),
    };
}

void Realise(const GameSounds& sounds) {
    // Pointers keep the list from copying each shared_ptr. A const GameSounds is enough, since
    // constness of the pointer does not extend to the clip.
    for (const auto* clip :
         {&sounds.click, &sounds.unlock, &sounds.collect, &sounds.upgrade, &sounds.step,
          &sounds.bite, &sounds.roar, &sounds.eat, &sounds.drink, &sounds.death, &sounds.coin}) {
        (*clip)->Realise();
    }
}

}  // namespace

// Builds a new set on each call, apart from the shared one in Sounds.
GameSounds SynthesiseSounds() {
    GameSounds sounds = MakeSounds();
    Realise(sounds);
    return sounds;
}

const GameSounds& Sounds() {
    // Built on the first call, once even if several threads arrive together. The clips are still
    // deferred at this point; PrepareSounds does the heavy work.
    static const GameSounds sounds = MakeSounds();
    return sounds;
}

void PrepareSounds() {
    Realise(Sounds());
}

}  // namespace game
