#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

/// A backend that mixes for a device running on a thread of its own. The game's thread only
/// queues what it asks for; the device's thread takes the queue, under a lock held just for a
/// swap, whenever it renders. With no device this is the null device the mixer is tested on:
/// call `Render` by hand.
class MixerBackend : public AudioBackend {
public:
    MixerBackend(int sampleRate, int channels);

    Voice Play(const AudioPlay& play) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override { paused_.store(paused); }

    /// From the device's thread: applies what was asked since the last call, then mixes
    /// `frames` interleaved frames into `out` (silence while paused, every voice held).
    void Render(float* out, std::size_t frames);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

private:
    enum class Kind { Play, Stop, SetVolume };
    struct Command {
        Kind kind;
        Voice voice;
        AudioPlay play;  // for Play; its volume for SetVolume
    };
    void Queue(Command command);

    const int sampleRate_;
    const int channels_;
    Voice nextVoice_ = 1;  // the game's thread only

    std::mutex mutex_;
    std::vector<Command> queued_;  // under mutex_
    std::atomic<bool> paused_{false};

    // The device's thread only.
    std::vector<Command> taken_;
    Mixer mixer_;
};

}  // namespace engine
