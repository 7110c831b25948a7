#include "game/menu/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<SoundManager> SoundManager::ins;

void SoundManager::OnCreate() {
    if (!ins) ins = this;
    Source = object().GetComponentInChildren<engine::AudioSource>();
    if (!Source) {
        engine::Log::Warning("SoundManager: no audio source on or below " + object().name);
        return;
    }
    // Every scene with music plays it at the player's volume, whether or not it has the
    // settings panel that writes it.
    Source->volume = GlobalData::musicVolume();
}

void SoundManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip) {
    PlaySFX(audioClip, GlobalData::sfxVolume());
}

void SoundManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip, float vol) {
    if (Source && audioClip) Source->PlayOneShot(audioClip, vol);
}

void SoundManager::SetBGSound(const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (!Source) return;
    Source->clip = audioClip;
    Source->Play();
}

}  // namespace game
