#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays a scene's music and interface sounds through one source. The music's volume is the
/// source's volume, and an effect sounds at that volume times its own: a silent music slider
/// silences the effects too.
class SoundManager : public engine::Component {
public:
    static engine::Ref<SoundManager> ins;
    /// The first audio source on this object or below it, found on creation and set to the
    /// saved music volume.
    engine::Ref<engine::AudioSource> Source;
    std::shared_ptr<engine::AudioClip> click_clip;
    std::shared_ptr<engine::AudioClip> unlock_clip;
    std::shared_ptr<engine::AudioClip> collect_clip;
    std::shared_ptr<engine::AudioClip> upgrade_clip;
    std::shared_ptr<engine::AudioClip> clipMenu;
    std::shared_ptr<engine::AudioClip> clip_Gameplay;
    std::shared_ptr<engine::AudioClip> step_clip;

    void OnCreate() override;

    /// Once, at the saved effects volume (read at every play).
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip);
    /// Once, at `vol`, whatever the saved effects volume.
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip, float vol);
    /// Makes the clip the source's own and starts it.
    void SetBGSound(const std::shared_ptr<engine::AudioClip>& audioClip);
};

}  // namespace game
