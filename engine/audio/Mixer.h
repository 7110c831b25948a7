#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

/// Sums the playing voices into interleaved float frames for a device. It knows nothing of
/// devices or threads: whoever owns it gives it commands and asks for frames from one thread at
/// a time. Mono clips are spread to every channel and resampled to the device's rate; a clip
/// known only by its length plays as silence for that long.
class Mixer {
public:
    using Voice = AudioBackend::Voice;

    /// Volume changes and stops glide over this many frames, so they never click.
    static constexpr int kRampFrames = 64;

    Mixer(int sampleRate, int channels);

    void Play(Voice voice, const AudioPlay& play);
    /// Fades the voice out over the ramp and drops it.
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);

    /// Writes `frames` frames (frames × channels floats): the sum of every voice, soft-clipped
    /// into -1..1. Voices whose clips have run out, or that were stopped, are dropped.
    void Mix(float* out, std::size_t frames);

    bool IsPlaying(Voice voice) const;
    std::size_t voiceCount() const { return voices_.size(); }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    /// Linear up to a knee, then bends smoothly towards ±1 without reaching it.
    static float SoftClip(float sample);

private:
    struct Playing {
        Voice voice = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per device frame
        double end = 0.0;       // clip samples in the clip, or its silent length
        float gain = 0.0f;
        float target = 0.0f;
        bool loop = false;
        bool stopping = false;
    };

    Playing* Find(Voice voice);
    /// Adds the voice into `sum`; false once it is done.
    bool Render(Playing& playing, float* sum, std::size_t frames) const;

    int sampleRate_;
    int channels_;
    std::vector<Playing> voices_;
    std::vector<float> sum_;
};

}  // namespace engine
