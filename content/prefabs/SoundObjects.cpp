/*
 * Builds the sound manager's object, with one audio source on a child, and fills in the manager's
 * clips from the shared sounds and the two music tracks.
 */
#include "content/prefabs/SoundObjects.h"

#include "content/audio/Clips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/menu/SoundManager.h"

namespace game {

// The scene's own volume, the saved default; the manager puts the saved one in as it is made.
constexpr float kMusicVolume = 0.5f;

engine::Object* BuildSoundManager(const std::shared_ptr<engine::AudioClip>& music) {
    engine::Object* root = engine::Object::Create("SoundManager");
    engine::Object* speaker = engine::Object::Create("Source", root);
    speaker->AddComponent<engine::AudioSource>([&music](engine::AudioSource& s) {
        s.clip = music;
        s.loop = true;
        // With null music the source has no clip and must not try to start.
        s.playOnAwake = music != nullptr;
        s.volume = kMusicVolume;
    });
    // Added after the source, since the manager sets the saved volume on it as it is made.
    root->AddComponent<SoundManager>([](SoundManager& m) {
        const GameSounds& sounds = Sounds();
        m.click_clip = sounds.click;
        m.unlock_clip = sounds.unlock;
        m.collect_clip = sounds.collect;
        m.upgrade_clip = sounds.upgrade;
        m.clipMenu = MenuMusic();
        m.clip_Gameplay = GameplayMusic();
        m.step_clip = sounds.step;
    });
    return root;
}

}  // namespace game
