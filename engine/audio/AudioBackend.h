#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One sound the backend is asked to play.
struct AudioPlay {
    /// Not const: a backend that plays samples makes a deferred clip's first.
    std::shared_ptr<AudioClip> clip;
    /// The volume as heard: the source's volume, the one-shot scale and the master volume.
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

/// The device behind audio sources. A voice is one playing sound; the backend ends a voice on
/// its own when a clip that does not loop has run out.
class AudioBackend {
public:
    using Voice = std::uint64_t;

    virtual ~AudioBackend() = default;
    virtual Voice Play(const AudioPlay& play) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// While paused every voice holds where it is and nothing sounds; a device that plays
    /// nothing ignores it.
    virtual void SetPaused(bool /*paused*/) {}
};

/// The headless backend: plays nothing and keeps a record of every play, for tests.
class NullAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    Voice Play(const AudioPlay& play) override;
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}

    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
    Voice nextVoice_ = 1;
};

}  // namespace engine
