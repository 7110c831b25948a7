#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays clips on its object. A sound runs on real time, as a device does: pausing the game's
/// clock does not stretch it. Disabling the source or deactivating its object stops it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// 0..1.
    float volume = 1.0f;
    /// Read when `Play` starts the clip.
    bool loop = false;
    /// Plays `clip` each time the source becomes active.
    bool playOnAwake = true;

    /// Starts `clip` from the beginning, replacing the one already playing.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once on top of whatever plays, at volume × `volumeScale`; `clip` is not
    /// changed and `Stop` ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// True while the clip or a one-shot of this source is still sounding.
    bool isPlaying() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnAfterFrame() override;

private:
    struct Sound {
        AudioBackend::Voice voice = 0;
        double endsAt = 0.0;  // real time; infinite while looping
        float volumeScale = 1.0f;
        float sentVolume = 0.0f;
        bool looping = false;
    };

    std::optional<Sound> Start(const std::shared_ptr<AudioClip>& sound, float volumeScale,
                               bool looping, bool oneShot);
    float HeardVolume(float volumeScale, bool looping) const;
    static double Now();
    static bool Finished(const Sound& sound, double now);

    std::optional<Sound> main_;
    std::vector<Sound> oneShots_;
};

}  // namespace engine
