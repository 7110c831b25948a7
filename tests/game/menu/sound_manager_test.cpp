// The scene's music and interface sounds through one shared source.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"
#include "support/Stage.h"

namespace {

using engine::AudioClip;
using engine::Object;

// Every test starts with an empty in-memory store and a new stage. Sounds are checked through the
// null backend's record of what was played, except in the test that installs a real mixer to look
// at the samples.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    // The scene's arrangement: the manager with its source on a child, at the scene's volume
    // of 1 until the manager applies the saved music volume.
    game::SoundManager* Build(float musicVolume = 1.0f) {
        // The volume is saved before the manager is created, because the manager applies the saved
        // value to its source on creation.
        game::GlobalData::SetmusicVolume(musicVolume);
        Object* root = Object::Create("SoundManager");
        Object* speaker = Object::Create("Source", root);
        source = speaker->AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
            s.playOnAwake = false;
            s.loop = true;
        });
        // The manager comes last so that the child with the source is already there when it looks
        // for one. A second Build makes another manager and overwrites source without removing the
        // first.
        return root->AddComponent<game::SoundManager>();
    }

    // Takes the last entry of the record, so something must have been played before. A test that
    // expects silence has to check that the record is empty instead.
    const engine::NullAudioBackend::Played& LastPlayed() {
        return engine::AudioSystem::Get().nullBackend()->played().back();
    }

    stage::Stage stage;
    engine::AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> click = AudioClip::Create("click", 0.1f);
};

TEST_F(Sounds, TheFirstManagerIsTheInstanceAndFindsTheSourceBelowIt) {
    game::SoundManager* first = Build();
    // Kept aside because the second Build points source at the second manager's speaker. The
    // shared instance and its source must still be the first ones.
    engine::AudioSource* firstSource = source;
    Build();
    EXPECT_EQ(game::SoundManager::ins.get(), first);
    EXPECT_EQ(first->Source.get(), firstSource);
}

TEST_F(Sounds, TheSourcePlaysAtTheSavedMusicVolumeFromCreationOn) {
    EXPECT_FLOAT_EQ(Build(0.25f)->Source->volume, 0.25f);
    // Build writes a music volume each time, so a fresh install cannot be tested through it. This
    // part replaces the store and puts the scene together by hand.
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    Object* root = Object::Create("Fresh");
    auto* fresh = Object::Create("Source", root)->AddComponent<engine::AudioSource>();
    root->AddComponent<game::SoundManager>();
    EXPECT_FLOAT_EQ(fresh->volume, 0.5f) << "a fresh install's music volume";
}

TEST_F(Sounds, EffectsSoundAtTheMusicVolumeTimesTheirOwn) {
    struct Case {
        float musicVolume;
        std::optional<float> savedSfx;  // unset: a fresh install
        std::optional<float> explicitVolume;
        float heard;
    };
    // The volume heard is the source's music volume times the effect's own. 0.5 times a saved 0.3
    // gives 0.15, while an explicit 1.0 replaces the 0.3 and gives 0.5. With the music at 0 the
    // product is 0, whatever the effect asks for.
    const Case cases[] = {
        {1.0f, std::nullopt, std::nullopt, 0.5f},  // the saved default, 0.5
        {0.5f, 0.3f, std::nullopt, 0.15f},         // read from the save at every play
        {0.5f, 0.3f, 1.0f, 0.5f},                  // an explicit volume ignores the save
        {1.0f, 0.3f, 0.8f, 0.8f},
        {0.0f, 1.0f, std::nullopt, 0.0f},  // music off: the effects are silent too
        {0.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Without a new store, an effects volume saved by the case before would still be there for
        // a case that expects the default.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        if (c.savedSfx) game::GlobalData::SetsfxVolume(*c.savedSfx);
        game::SoundManager* sounds = Build(c.musicVolume);
        if (c.explicitVolume) {
            sounds->PlaySFX(click, *c.explicitVolume);
        } else {
            sounds->PlaySFX(click);
        }
        // In the trace, -1 stands for a volume that the case leaves unset.
        SCOPED_TRACE(testing::Message()
                     << "music " << c.musicVolume << ", saved " << c.savedSfx.value_or(-1)
                     << ", explicit " << c.explicitVolume.value_or(-1));
        EXPECT_EQ(LastPlayed().clip, "click");
        EXPECT_TRUE(LastPlayed().oneShot);
        EXPECT_NEAR(LastPlayed().volume, c.heard, 1e-6);
    }
}

TEST_F(Sounds, WithTheMusicAtZeroADeviceHearsNothingOfTheEffects) {
    auto backend = std::make_unique<engine::MixerBackend>(1000, 1);
    // The audio system takes ownership of the backend in the next step, so this reference is what
    // lets the test render from it afterwards.
    engine::MixerBackend& device = *backend;
    engine::AudioSystem::Get().SetBackend(std::move(backend));
    game::SoundManager* sounds = Build(0.0f);
    // The samples are 0.5 and the explicit volume is 1, so the music volume of 0 is the only thing
    // that can make the result silent.
    sounds->PlaySFX(AudioClip::FromSamples("tick", std::vector<float>(50, 0.5f), 1000), 1.0f);
    // The buffer starts at 1, not 0, so the zeros must have been written by Render and cannot be
    // left over from before.
    std::vector<float> out(50, 1.0f);
    device.Render(out.data(), out.size());
    for (float sample : out) EXPECT_EQ(sample, 0.0f);
}

// Music plays at the music volume alone: 0.4 is expected, where applying the default effects
// volume of 0.5 as well would give 0.2. The looping comes from the source as Build set it up.
TEST_F(Sounds, BackgroundSoundBecomesTheSourceClipAndPlays) {
    game::SoundManager* sounds = Build(0.4f);
    auto music = AudioClip::Create("menu music", 20.0f);
    sounds->SetBGSound(music);
    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(LastPlayed().clip, "menu music");
    EXPECT_TRUE(LastPlayed().loop);
    EXPECT_NEAR(LastPlayed().volume, 0.4f, 1e-6);
}

// Two separate gaps: a manager with no source below it is given a real clip, then a manager with a
// source is given no clip. Neither call may crash or leave an entry in the record.
TEST_F(Sounds, WithoutASourceOrAClipNothingPlays) {
    auto* lone = Object::Create("SoundManager")->AddComponent<game::SoundManager>();
    lone->PlaySFX(click);
    lone->SetBGSound(click);
    game::SoundManager* sounds = Build();
    sounds->PlaySFX(nullptr);
    EXPECT_TRUE(engine::AudioSystem::Get().nullBackend()->played().empty());
}

}  // namespace
