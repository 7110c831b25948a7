#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Service.h"

namespace engine {

/// The engine-owned audio state: the backend every source plays through (the null backend
/// until another is set) and the master volume.
class AudioSystem final : public Service {
public:
    AudioSystem();
    static AudioSystem& Get();

    /// Replaces the backend; nullptr goes back to a fresh null backend. Set it before anything
    /// plays: voices of the old backend are not carried over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// The null backend's record, or nullptr when another backend is set.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    /// A gain (0..1) on every looping sound, the music and ambience beds, so that another
    /// sound can be heard over them; sounds that do not loop keep their volume. 1 is no
    /// ducking. Playing sounds follow from the next frame on.
    float loopDucking() const { return loopDucking_; }
    void SetLoopDucking(float gain);

    /// The app went to the background (true) or came back: the device falls silent and holds
    /// every sound where it is. A backend set later starts in the same state.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1.0f;
    float loopDucking_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
