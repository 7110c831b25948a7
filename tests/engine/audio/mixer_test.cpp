// The mixer on a null device: what a speaker would be handed, frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// At a thousand frames a second one frame is a millisecond, so clip lengths in seconds turn into
// whole frame counts: 0.005 s is 5 frames.
constexpr int kRate = 1000;

// With every sample equal, the output shows the gain directly, whatever position in the clip is
// being read.
std::shared_ptr<AudioClip> Constant(float value, int samples, int rate = kRate) {
    return AudioClip::FromSamples("dc", std::vector<float>(samples, value), rate);
}

/// Mixes `frames` frames of a stereo null device and returns the left channel, after checking
/// the right one matches it.
std::vector<float> Left(MixerBackend& device, std::size_t frames) {
    // Samples are interleaved, so frame i sits at 2i and 2i + 1. The buffer starts at -9, far
    // outside the range of a mix, so a frame the device failed to write would fail the caller's
    // check and not pass for silence.
    std::vector<float> out(frames * 2, -9.0f);
    device.Render(out.data(), frames);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
        left[i] = out[2 * i];
    }
    return left;
}

TEST(Mixer, AVoiceIsHeardAtItsVolume) {
    for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
        MixerBackend device(kRate, 2);
        // The clip is twice as long as the stretch rendered, so its end cannot disturb the check.
        // Frame 0 is checked too: a new voice starts at its volume and does not glide up to it.
        device.Play({Constant(0.4f, 100), volume, false, false});
        for (float sample : Left(device, 50)) EXPECT_NEAR(sample, 0.4f * volume, 1e-6) << volume;
    }
}

TEST(Mixer, OneShotsSoundAtTheSourceVolumeTimesTheirScale) {
    struct Case {
        float sourceVolume, scale, heard;
    };
    // These cases go through the whole path, from the source by way of the audio system to
    // rendered samples. For example 0.5 x 0.6 is 0.3, and the clip's level of 0.5 brings that to
    // 0.15.
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f}, {0.5f, 0.6f, 0.15f}, {0.0f, 1.0f, 0.0f}, {0.8f, 0.5f, 0.2f}};
    for (const Case& c : cases) {
        Log::SetEcho(false);
        Engine engine;
        auto backend = std::make_unique<MixerBackend>(kRate, 2);
        MixerBackend& device = *backend;
        // The audio system takes ownership here, and `device` stays usable for rendering because
        // the system keeps this backend for the rest of the case.
        AudioSystem::Get().SetBackend(std::move(backend));
        auto* source = Object::Create("Speaker")->AddComponent<AudioSource>([&](AudioSource& s) {
            s.playOnAwake = false;
            s.volume = c.sourceVolume;
        });
        source->PlayOneShot(Constant(0.5f, 100), c.scale);
        SCOPED_TRACE(testing::Message() << c.sourceVolume << " x " << c.scale);
        for (float sample : Left(device, 20)) EXPECT_NEAR(sample, c.heard, 1e-6);
    }
}

TEST(Mixer, ALoopWrapsToItsStartAndAOneOffEnds) {
    const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f};
    for (bool loop : {true, false}) {
        MixerBackend device(kRate, 2);
        device.Play({AudioClip::FromSamples("ramp", ramp, kRate), 1.0f, loop, false});
        const std::vector<float> heard = Left(device, 10);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            // Ten frames go two and a half times round the four samples. Looped, frame 9 reads
            // sample 1, which is 0.1; played once, frames 4 to 9 must be silent.
            const float expected = loop || i < ramp.size() ? ramp[i % ramp.size()] : 0.0f;
            EXPECT_NEAR(heard[i], expected, 1e-6) << "loop " << loop << ", frame " << i;
        }
    }
}

TEST(Mixer, ResamplesAClipToTheDeviceRateAndReadsAcrossTheLoopSeam) {
    // Half the device's rate: every clip sample lasts two frames, halfway points interpolated.
    MixerBackend device(kRate, 2);
    device.Play({AudioClip::FromSamples("slow", {0.0f, 0.2f, 0.4f}, kRate / 2), 1.0f, true, false});
    const std::vector<float> heard = Left(device, 8);
    // The read position moves half a sample a frame. Frame 5 is at 2.5, between the last sample
    // 0.4 and the first sample 0.0 of the next round, hence 0.2; frame 6 is at 3.0, which wraps to
    // the start.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0.0f, 0.1f};
    for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], expected[i], 1e-6) << i;
}

// A stop takes effect at two different times. The voice stops counting as playing at once, yet it
// is still mixed while it fades, and only after that does the mixer let go of it.
TEST(Mixer, AStoppedVoiceFadesOutAndFallsSilent) {
    Mixer mixer(kRate, 1);
    mixer.Play(7, {Constant(0.5f, 10000), 1.0f, true, false});
    // Twice the ramp length, so the first half covers the fade and the second half must be exactly
    // zero.
    std::vector<float> out(Mixer::kRampFrames * 2);
    // Some frames are mixed first so that the voice is really sounding when it is stopped.
    mixer.Mix(out.data(), 10);
    mixer.Stop(7);
    EXPECT_FALSE(mixer.IsPlaying(7));
    mixer.Mix(out.data(), out.size());
    EXPECT_GT(out[0], 0.0f) << "no click: the stop glides";
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]) << i;
    for (std::size_t i = Mixer::kRampFrames; i < out.size(); ++i) EXPECT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, AVolumeChangeGlidesToTheNewVolume) {
    Mixer mixer(kRate, 1);
    mixer.Play(1, {Constant(0.5f, 10000), 1.0f, true, false});
    // The target is 0.5 x 0.2 = 0.1. The first frame must still be above it, which rules out a
    // jump, and by the last frame, well past the ramp, the glide must have arrived.
    mixer.SetVolume(1, 0.2f);
    std::vector<float> out(Mixer::kRampFrames * 2);
    mixer.Mix(out.data(), out.size());
    EXPECT_GT(out[0], 0.1f);
    EXPECT_NEAR(out.back(), 0.1f, 1e-6);
    EXPECT_TRUE(mixer.IsPlaying(1));
}

TEST(Mixer, TwoVoicesSumAndLoudMixesStayWithinRange) {
    struct Case {
        std::vector<float> voices;
        float low, high;
    };
    // Where low and high are equal the mix must be that exact sum, within rounding. The loud rows
    // allow a band, since the sum there, 4 or -3, is squeezed towards full scale by a curve whose
    // exact shape is not fixed here.
    const Case cases[] = {
        {{0.2f, 0.3f}, 0.5f, 0.5f},  // below the knee: a plain sum
        {{-0.2f, 0.3f}, 0.1f, 0.1f},
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0.95f, 1.0f},  // four at full volume: bent, not wrapped
        {{-1.0f, -1.0f, -1.0f}, -1.0f, -0.9f},
    };
    for (const Case& c : cases) {
        MixerBackend device(kRate, 2);
        for (float value : c.voices) device.Play({Constant(value, 100), 1.0f, false, false});
        for (float sample : Left(device, 20)) {
            EXPECT_GE(sample, c.low - 1e-6f);
            EXPECT_LE(sample, c.high + 1e-6f);
            EXPECT_LE(std::fabs(sample), 1.0f);
        }
    }
}

TEST(Mixer, SoftClipKeepsQuietSamplesAndBendsLoudOnesBelowFullScale) {
    // Compared for exact equality, since samples up to and including 0.75 must pass through
    // unaltered and not merely come close.
    for (float x : {0.0f, 0.3f, -0.5f, 0.75f}) EXPECT_EQ(Mixer::SoftClip(x), x);
    EXPECT_GT(Mixer::SoftClip(0.9f), Mixer::SoftClip(0.8f)) << "still rises above the knee";
    EXPECT_LT(Mixer::SoftClip(0.9f), 0.9f);
    float previous = Mixer::SoftClip(0.75f);
    // Starting from the knee, the curve may never turn back down, pass 1 or treat negative samples
    // differently. Equal neighbours are allowed because results near full scale can round to the
    // same float.
    for (float x = 0.8f; x < 20.0f; x *= 1.5f) {
        const float bent = Mixer::SoftClip(x);
        EXPECT_GE(bent, previous) << x;
        EXPECT_LE(bent, 1.0f) << x;
        EXPECT_EQ(Mixer::SoftClip(-x), -bent) << x;
        previous = bent;
    }
    // A sample that is not a number becomes silence, so it cannot reach the device.
    EXPECT_EQ(Mixer::SoftClip(std::nanf("")), 0.0f);
}

TEST(Mixer, AClipKnownByItsLengthPlaysSilenceForThatLong) {
    Mixer mixer(kRate, 1);
    // This clip has a name and a length but no samples. Its length still has to run out, so a
    // sound without data ends when a real one would.
    mixer.Play(3, {AudioClip::Create("named", 0.01f, kRate), 1.0f, false, false});
    std::vector<float> out(5);
    mixer.Mix(out.data(), out.size());
    EXPECT_TRUE(mixer.IsPlaying(3));
    for (float sample : out) EXPECT_EQ(sample, 0.0f);
    mixer.Mix(out.data(), out.size());
    EXPECT_FALSE(mixer.IsPlaying(3)) << "10 samples at 1000 a second: done after 10 frames";
}

TEST(Mixer, VoicesTheGameStopsOrChangesBeforeTheDeviceRendersAreHandledInOrder) {
    MixerBackend device(kRate, 2);
    auto first = device.Play({Constant(0.2f, 1000), 1.0f, true, false});
    auto second = device.Play({Constant(0.3f, 1000), 1.0f, true, false});
    // Nothing has been rendered yet, so both calls concern voices the mixer has not sounded so
    // far. Only the last frame is judged, after any ramp is over: the second voice alone gives 0.3
    // x 0.5 = 0.15, while a lost stop would add 0.2 to that.
    device.Stop(first);
    device.SetVolume(second, 0.5f);
    const std::vector<float> heard = Left(device, Mixer::kRampFrames * 2);
    EXPECT_NEAR(heard.back(), 0.15f, 1e-6);
}

TEST(Mixer, ADeferredClipIsMadeWhenADeviceFirstPlaysItAndNeverHeadless) {
    int made = 0;
    // The length is given up front and the function supplies the samples later, so the clip can
    // report how long it is without making them.
    auto clip = AudioClip::Deferred("later", 0.005f, kRate, [&made] {
        ++made;
        return std::vector<float>(5, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip->length, 0.005f);
    NullAudioBackend headless;
    headless.Play({clip, 1.0f});
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(clip->samples.empty());

    MixerBackend device(kRate, 2);
    // The samples are made during `Play`, as the count is checked before anything is rendered. The
    // second voice finds them already there.
    device.Play({clip, 1.0f});
    device.Play({clip, 0.5f});
    EXPECT_EQ(made, 1) << "made once, shared by every voice";
    const std::vector<float> heard = Left(device, 5);
    // The voices add 0.5 and 0.25. The sum of 0.75 is still low enough for the soft clip to leave
    // it as it is.
    for (float sample : heard) EXPECT_NEAR(sample, 0.75f, 1e-6);
}

TEST(Mixer, InTheBackgroundTheDeviceFallsSilentAndEverySoundWaitsWhereItWas) {
    Log::SetEcho(false);
    Engine engine;
    auto backend = std::make_unique<MixerBackend>(kRate, 2);
    MixerBackend& device = *backend;
    AudioSystem::Get().SetBackend(std::move(backend));
    device.Play({AudioClip::FromSamples("ramp", {0.1f, 0.2f, 0.3f, 0.4f}, kRate), 1.0f});
    EXPECT_NEAR(Left(device, 1)[0], 0.1f, 1e-6);
    Application::Pause();
    // These three frames must not move the read position. If they did, the four-sample clip would
    // be used up and the frames after the resume would be silent, where 0.2 to 0.4 are expected.
    for (float sample : Left(device, 3)) EXPECT_EQ(sample, 0.0f);
    Application::Resume();
    const std::vector<float> after = Left(device, 3);
    EXPECT_NEAR(after[0], 0.2f, 1e-6);
    EXPECT_NEAR(after[2], 0.4f, 1e-6);

    // A device put in while the app is away starts out silent too.
    Application::Pause();
    // Built after the pause, so it cannot rely on having been told when the app went away.
    auto later = std::make_unique<MixerBackend>(kRate, 2);
    MixerBackend& second = *later;
    AudioSystem::Get().SetBackend(std::move(later));
    second.Play({Constant(0.5f, 10), 1.0f});
    for (float sample : Left(second, 3)) EXPECT_EQ(sample, 0.0f);
}

}  // namespace
}  // namespace engine
