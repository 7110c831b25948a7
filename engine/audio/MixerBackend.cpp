/*
 * Carries play, stop and volume requests from the game's thread to the device's thread as an
 * ordered list of commands. The game side numbers voices and appends under the lock; Render swaps
 * the list out, replays it into the mixer in order, then mixes.
 */
#include "engine/audio/MixerBackend.h"

#include <algorithm>
#include <utility>

namespace engine {

MixerBackend::MixerBackend(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels), mixer_(sampleRate, channels) {}

void MixerBackend::Queue(Command command) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(command));
}

AudioBackend::Voice MixerBackend::Play(const AudioPlay& play) {
    const Voice voice = nextVoice_++;
    if (!play.clip) return voice;
    // Samples are made before queueing, so the work stays on the caller's thread and the device's
    // thread only reads them.
    play.clip->Realise();
    Queue({Kind::Play, voice, play});
    return voice;
}

void MixerBackend::Stop(Voice voice) {
    Queue({Kind::Stop, voice, {}});
}

void MixerBackend::SetVolume(Voice voice, float volume) {
    AudioPlay change;
    change.volume = volume;
    Queue({Kind::SetVolume, voice, std::move(change)});
}

void MixerBackend::Render(float* out, std::size_t frames) {
    {
        // Both vectors keep their storage, so neither side allocates once warmed up.
        std::lock_guard lock(mutex_);
        std::swap(queued_, taken_);
    }
    for (const Command& command : taken_) {
        switch (command.kind) {
            case Kind::Play:
                mixer_.Play(command.voice, command.play);
                break;
            case Kind::Stop:
                mixer_.Stop(command.voice);
                break;
            case Kind::SetVolume:
                mixer_.SetVolume(command.voice, command.play.volume);
                break;
        }
    }
    // Must be empty before the next swap, or old commands would return to the queue and run twice.
    taken_.clear();
    // Commands are applied even while paused, so the queue does not pile up.
    if (paused_.load()) {
        std::fill(out, out + frames * static_cast<std::size_t>(channels_), 0.0f);
        return;
    }
    mixer_.Mix(out, frames);
}

}  // namespace engine
