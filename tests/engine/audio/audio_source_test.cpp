// What plays, how loud, and for how long.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frames are fed by hand at this length, so a frame count stands for a duration: 30 frames are
// half a second.
constexpr double kFrame = 1.0 / 60.0;

// Members are built in the order they are declared, so the engine exists before `played` asks the
// audio system for its null backend. The reference is bound once and does not follow a later
// `SetBackend`, which is why tests that install their own device read that device and leave
// `played` alone.
struct AudioStage {
    AudioStage() { Log::SetEcho(false); }
    Engine engine;
    NullAudioBackend& played = *AudioSystem::Get().nullBackend();

    // Automatic playback is switched off inside the initialiser, so nothing reaches the device
    // until a test asks for it and the play log holds only the sounds under test.
    AudioSource* Source(float volume = 1.0f) {
        return Object::Create("Speaker")->AddComponent<AudioSource>([&](AudioSource& s) {
            s.playOnAwake = false;
            s.volume = volume;
        });
    }
};

TEST(AudioSource, OneShotIsHeardAtVolumeTimesScaleTimesMaster) {
    struct Case {
        float volume, scale, master, heard;
    };
    // What is heard is the product of the three factors, with source volume and master each held
    // to at most 1 first. A volume of 1.5 at scale 0.5 gives 0.5, not 0.75, and a master of 2.0
    // leaves 0.6 x 0.5 at 0.3.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f},  {0.5f, 0.5f, 1.0f, 0.25f}, {0.8f, 1.0f, 0.5f, 0.4f},
        {1.0f, 0.3f, 0.2f, 0.06f}, {0.5f, 0.0f, 1.0f, 0.0f},  {1.0f, 1.0f, 0.0f, 0.0f},
        {1.5f, 0.5f, 1.0f, 0.5f},  {0.6f, 0.5f, 2.0f, 0.3f},
    };
    for (const Case& c : cases) {
        AudioStage stage;
        AudioSource* source = stage.Source(c.volume);
        auto music = AudioClip::Create("theme", 30.0f);
        // The source gets a clip of its own so the test can tell that a one-shot neither plays
        // that clip nor replaces it.
        source->clip = music;
        AudioListener::SetVolume(c.master);
        source->PlayOneShot(AudioClip::Create("bite", 0.4f), c.scale);
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.scale << " x " << c.master);
        ASSERT_EQ(stage.played.played().size(), 1u);
        const auto& play = stage.played.played()[0];
        EXPECT_EQ(play.clip, "bite");
        EXPECT_NEAR(play.volume, c.heard, 1e-6);
        EXPECT_TRUE(play.oneShot);
        EXPECT_FALSE(play.loop);
        EXPECT_EQ(source->clip, music);
    }
}

// The frame counts sit one either side of the 30 that fill the clip, so rounding in the summed
// frame times cannot decide the result. The row with a time scale of zero still ends by frame 31,
// since playback runs on real time and not game time.
TEST(AudioSource, PlaysForTheClipLengthInRealTimeUnlessLooping) {
    struct Case {
        bool loop;
        double timeScale;
        int frames;
        bool playing;
    };
    // A 0.5 s clip: 30 frames at 60 per second.
    const Case cases[] = {
        {false, 1.0, 29, true}, {false, 1.0, 31, false}, {false, 0.0, 31, false},
        {true, 1.0, 31, true},  {true, 1.0, 600, true},
    };
    for (const Case& c : cases) {
        AudioStage stage;
        AudioSource* source = stage.Source();
        source->clip = AudioClip::Create("roar", 0.5f);
        source->loop = c.loop;
        stage.engine.Frame(kFrame);
        Time::SetTimeScale(c.timeScale);
        source->Play();
        stage.engine.RunFrames(c.frames, kFrame);
        EXPECT_EQ(source->isPlaying(), c.playing)
            << "loop " << c.loop << ", time scale " << c.timeScale << ", " << c.frames << " frames";
        EXPECT_EQ(stage.played.played().back().loop, c.loop);
    }
}

TEST(AudioSource, PlaysOnEachActivationAndFallsSilentWhenDeactivated) {
    AudioStage stage;
    Object* speaker = Object::Create("Speaker");
    // Switched off before the component is added, so automatic playback has to wait for the first
    // activation and the log stays empty until then.
    speaker->SetActive(false);
    auto* source = speaker->AddComponent<AudioSource>([](AudioSource& s) {
        s.clip = AudioClip::Create("waves", 10.0f);
        s.loop = true;
    });
    EXPECT_TRUE(stage.played.played().empty());
    speaker->SetActive(true);
    source->PlayOneShot(AudioClip::Create("gull", 2.0f));
    EXPECT_TRUE(source->isPlaying());
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "the clip and the one-shot both stop";
    // The refused call also leaves no trace in the log: the list at the end holds two entries for
    // the waves, one for each activation, and not three.
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source cannot play";
    speaker->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // The log keeps sounds that have since stopped, so it gives the whole order of starts. The
    // gull appears once because reactivation restarts the source's clip but not an earlier
    // one-shot.
    std::vector<std::string> names;
    for (const auto& play : stage.played.played()) names.push_back(play.clip);
    EXPECT_EQ(names, (std::vector<std::string>{"waves", "gull", "waves"}));
}

/// Remembers the volumes the device was told after a sound started.
class VolumeLog final : public AudioBackend {
public:
    // Voices count up from 1, so a test can tell sounds apart by the order in which they were
    // started.
    Voice Play(const AudioPlay&) override { return ++voices; }
    void Stop(Voice) override {}
    void SetVolume(Voice voice, float volume) override { changes.emplace_back(voice, volume); }
    Voice voices = 0;
    std::vector<std::pair<Voice, float>> changes;
};

TEST(AudioSource, PlayingSoundsFollowVolumeChangesByTheEndOfTheFrame) {
    AudioStage stage;
    auto backend = std::make_unique<VolumeLog>();
    // The reference is taken before the pointer is moved into the audio system, which owns the
    // device from then on. The device is installed before the source plays, so the voice belongs
    // to it.
    VolumeLog& device = *backend;
    AudioSystem::Get().SetBackend(std::move(backend));
    AudioSource* source = stage.Source(0.8f);
    source->clip = AudioClip::Create("theme", 60.0f);
    source->Play();
    stage.engine.Frame(kFrame);
    EXPECT_TRUE(device.changes.empty()) << "nothing changed";

    // 0.8 x 0.5 gives 0.4. Two frames run but one change is expected: the device is told when the
    // volume differs from what it last heard, not on each frame.
    AudioListener::SetVolume(0.5f);
    stage.engine.Frame(kFrame);
    stage.engine.Frame(kFrame);
    ASSERT_EQ(device.changes.size(), 1u);
    EXPECT_FLOAT_EQ(device.changes[0].second, 0.4f);
}

TEST(AudioSource, DuckingLowersOnlyLoopingSoundsAndLetsThemBackUp) {
    AudioStage stage;
    auto backend = std::make_unique<VolumeLog>();
    VolumeLog& device = *backend;
    AudioSystem::Get().SetBackend(std::move(backend));
    AudioSource* music = stage.Source(0.8f);
    music->clip = AudioClip::Create("theme", 60.0f);
    music->loop = true;
    music->Play();
    AudioSource* effects = stage.Source(1.0f);
    effects->clip = AudioClip::Create("bell", 30.0f);
    effects->Play();

    // The music goes to 0.8 x 0.25 = 0.2. It was started first, so it is voice 1, and the bell as
    // voice 2 must not appear among the changes.
    AudioSystem::Get().SetLoopDucking(0.25f);
    stage.engine.Frame(kFrame);
    ASSERT_EQ(device.changes.size(), 1u) << "the bell does not loop and keeps its volume";
    EXPECT_EQ(device.changes[0].first, 1u);
    EXPECT_FLOAT_EQ(device.changes[0].second, 0.2f);

    // A factor of 1 restores 0.8 exactly, so ducking scales the source's own volume afresh and
    // does not eat into it.
    AudioSystem::Get().SetLoopDucking(1.0f);
    stage.engine.Frame(kFrame);
    ASSERT_EQ(device.changes.size(), 2u);
    EXPECT_FLOAT_EQ(device.changes[1].second, 0.8f);
}

}  // namespace
}  // namespace engine
