// The synthesised sounds: present, in range, repeatable, and loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/Clips.h"

namespace game {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// Fixes the order of the eleven effects. SynthesisIsRepeatable pairs two such lists by index, so
// both have to be built here.
std::vector<Clip> Effects(const GameSounds& s) {
    return {s.click, s.unlock, s.collect, s.upgrade, s.step, s.bite,
            s.roar,  s.eat,    s.drink,   s.death,   s.coin};
}

// The shared clips, with their samples made as a device would make them.
std::vector<Clip> Everything() {
    // Effects come first, then the menu music, then the gameplay music; SynthesisIsRepeatable
    // finds the two tracks by counting from the end.
    std::vector<Clip> clips = Effects(Sounds());
    clips.push_back(MenuMusic());
    clips.push_back(GameplayMusic());
    for (const Clip& clip : clips) clip->Realise();
    return clips;
}

TEST(Clips, EachIsAnAudibleSoundWithinFullScale) {
    for (const Clip& clip : Everything()) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        ASSERT_FALSE(clip->samples.empty());
        // Length is in seconds and may be off by a millisecond: 22050 samples at a rate of 44100
        // make 0.5.
        EXPECT_NEAR(clip->length, clip->samples.size() / double(clip->sampleRate), 1e-3);
        float peak = 0.0f;
        for (float s : clip->samples) {
            // Needed before the maximum is taken, since std::max(peak, NaN) returns peak and would
            // hide a broken sample.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f) << "loud enough to hear";
    }
}

TEST(Clips, EffectsAreShortAndTheMusicLoopsLast) {
    for (const Clip& clip : Effects(Sounds())) EXPECT_LE(clip->length, 2.0f) << clip->name;
    for (const Clip& music : {MenuMusic(), GameplayMusic()}) {
        EXPECT_GE(music->length, 8.0f) << music->name;
        EXPECT_LE(music->length, 30.0f) << music->name;
    }
}

// Sorting puts equal names side by side, so adjacent_find reaches the end only when no name occurs
// twice.
TEST(Clips, EachHasItsOwnName) {
    std::vector<std::string> names;
    for (const Clip& clip : Everything()) names.push_back(clip->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(Clips, SynthesisIsRepeatable) {
    const std::vector<Clip> again = Effects(SynthesiseSounds());
    std::vector<Clip> first = Everything();
    // Runs over the shorter list: first holds the two music tracks after the effects.
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(first[i]->samples, again[i]->samples) << first[i]->name;
    }
    // Second from the end is the menu music, and the last is the gameplay music.
    EXPECT_EQ(SynthesiseMenuMusic()->samples, first[first.size() - 2]->samples);
    EXPECT_EQ(SynthesiseGameplayMusic()->samples, first.back()->samples);
}

TEST(Clips, MusicRunsFromItsLastSampleIntoItsFirstWithoutAJump) {
    for (const Clip& music : {SynthesiseMenuMusic(), SynthesiseGameplayMusic()}) {
        const std::vector<float>& s = music->samples;
        // Across the seam the wave moves no more than it does somewhere inside the loop.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        }
        // If the largest step inside the loop is 0.1, the last and first samples may differ by at
        // most 0.05.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 0.5f) << music->name;
    }
}

// A sound cut off away from zero is heard as a click.
TEST(Clips, EffectsEndOnSilence) {
    for (const Clip& clip : Effects(SynthesiseSounds())) {
        EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f) << clip->name;
    }
}

}  // namespace
}  // namespace game
