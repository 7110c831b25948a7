// The building blocks of the game's sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine::synth {
namespace {

// Phase is counted in whole cycles, not radians. The saw and the triangle start at their lowest
// point, the square starts high, and a phase of exactly 0.5 already belongs to the square's low
// half. A negative phase wraps upwards: -0.25 reads the same as 0.75, where cutting off the
// fraction towards zero would not.
TEST(Synth, OscillatorsAtKnownPointsOfTheirCycle) {
    struct Case {
        double phase;
        float sine, saw, square, triangle;
    };
    const Case cases[] = {
        {0.0, 0.0f, -1.0f, 1.0f, -1.0f},
        {0.25, 1.0f, -0.5f, 1.0f, 0.0f},
        {0.5, 0.0f, 0.0f, -1.0f, 1.0f},
        {1.75, -1.0f, 0.5f, -1.0f, 0.0f},  // whole cycles drop out
        {-0.25, -1.0f, 0.5f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(Sine(c.phase), c.sine, 1e-5);
        EXPECT_NEAR(Saw(c.phase), c.saw, 1e-6);
        EXPECT_EQ(Square(c.phase), c.square);
        EXPECT_NEAR(Triangle(c.phase), c.triangle, 1e-6);
    }
    EXPECT_NEAR(NoteHz(69.0f), 440.0f, 1e-3);
    // Twelve notes up is an octave, which doubles the frequency.
    EXPECT_NEAR(NoteHz(81.0f), 880.0f, 1e-3);
}

TEST(Synth, BandLimitedWavesRoundOffOnlyTheirJumps) {
    // A high note, 2 kHz: away from a jump the wave is the plain one; at the jump it no longer
    // leaps the whole way in one sample, and a cycle still averages out to nothing.
    const double step = 2000.0 / 44100.0;
    // The step is the part of a cycle covered by one sample, about 0.045 here. A phase of 0.3 is
    // several steps from the jumps at 0 and 0.5, so the rounding must not touch it.
    EXPECT_FLOAT_EQ(Saw(0.3, step), Saw(0.3));
    EXPECT_FLOAT_EQ(Square(0.3, 0.5f, step), Square(0.3));
    // The plain saw falls from 0.998 to -0.998 between these phases, nearly 2; rounded off, the
    // gap must be less than half of that. The square's jump, a full 2 when plain, must shrink as
    // well.
    EXPECT_LT(std::fabs(Saw(0.999, step) - Saw(0.001, step)), 1.0f);
    EXPECT_LT(std::fabs(Square(0.499, 0.5f, step) - Square(0.501, 0.5f, step)), 1.5f);
    double saw = 0.0, square = 0.0;
    const int samples = 4410;  // 200 whole cycles
    for (int i = 0; i < samples; ++i) {
        saw += Saw(i * step, step);
        square += Square(i * step, 0.5f, step);
        // The small allowance above 1 leaves room for a slight overshoot from the rounding.
        ASSERT_LE(std::fabs(Saw(i * step, step)), 1.01f);
        ASSERT_LE(std::fabs(Square(i * step, 0.5f, step)), 1.01f);
    }
    EXPECT_NEAR(saw / samples, 0.0, 0.01);
    EXPECT_NEAR(square / samples, 0.0, 0.01);
}

TEST(Synth, NoiseIsRepeatableAndFillsItsRange) {
    Noise a(7), b(7), c(8);
    // Each bound starts at the opposite end, so the first sample replaces both.
    float low = 1.0f, high = -1.0f;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        // Once a difference is seen, the short circuit stops drawing from `c`, which then lags
        // behind the others. That does not matter, since one difference is enough.
        differs = differs || x != c.Next();
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_TRUE(differs) << "another seed, another hiss";
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
}

TEST(Synth, EnvelopesRiseHoldAndFall) {
    struct Case {
        float t, level;
    };
    // Attack 0.1, decay 0.2 to 0.5, held until 1.0, released over 0.5.
    for (const Case& c : {Case{-0.1f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.2f, 0.75f},
                          Case{0.6f, 0.5f}, Case{1.25f, 0.25f}, Case{2.0f, 0.0f}}) {
        // At 0.2 the decay from 1 to 0.5 is half done, giving 0.75; at 1.25 the release is half
        // done, giving 0.25. Times before the start and after the release must be silent.
        EXPECT_NEAR(Adsr(c.t, 0.1f, 0.2f, 0.5f, 0.5f, 1.0f), c.level, 1e-5) << c.t;
    }
    // The rise is linear, so half the attack gives 0.5. One decay time after the peak the level is
    // down to 1/e.
    EXPECT_NEAR(Pluck(0.005f, 0.01f, 0.1f), 0.5f, 1e-5);
    EXPECT_NEAR(Pluck(0.11f, 0.01f, 0.1f), std::exp(-1.0f), 1e-5);
}

TEST(Synth, FiltersStayStableAtEveryCutoffAndResonance) {
    struct Case {
        float cutoff, resonance;
    };
    // The highest cutoff lies above half the sample rate, 22050 Hz, where a filter formula used as
    // it stands can blow up.
    for (const Case& c :
         {Case{50.0f, 0.0f}, Case{7000.0f, 0.1f}, Case{15000.0f, 0.95f}, Case{30000.0f, 0.5f}}) {
        // Filters carry state from sample to sample, so each case needs new ones.
        Svf svf;
        LowPass lowPass;
        Noise noise(3);
        float loudest = 0.0f;
        for (int i = 0; i < 44100; ++i) {
            const float in = noise.Next();
            const Svf::Out out = svf.Process(in, c.cutoff, c.resonance, 44100);
            const float low = lowPass.Process(in, c.cutoff, 44100);
            ASSERT_TRUE(std::isfinite(out.low) && std::isfinite(out.band) &&
                        std::isfinite(out.high) && std::isfinite(low))
                << c.cutoff << " Hz, resonance " << c.resonance << ", sample " << i;
            loudest = std::max({loudest, std::fabs(out.low), std::fabs(out.band), std::fabs(low)});
        }
        // A deliberately wide limit: resonance may make the noise louder, and only runaway growth
        // should fail.
        EXPECT_LT(loudest, 50.0f) << c.cutoff << " Hz, resonance " << c.resonance;
    }
    // A steady level passes a low-pass untouched, and no high-pass lets it through.
    Svf svf;
    LowPass lowPass;
    Svf::Out out{};
    float low = 0.0f;
    // A full second lets the filters settle, and only the last output is judged.
    for (int i = 0; i < 44100; ++i) {
        out = svf.Process(0.5f, 1000.0f, 0.3f, 44100);
        low = lowPass.Process(0.5f, 1000.0f, 44100);
    }
    EXPECT_NEAR(out.low, 0.5f, 1e-4);
    EXPECT_NEAR(out.high, 0.0f, 1e-4);
    EXPECT_NEAR(low, 0.5f, 1e-4);
}

TEST(Synth, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    std::vector<float> sound = {0.1f, -0.4f, 0.2f};
    // The peak goes by magnitude, so -0.4 sets the gain at 2 and every sample keeps its sign.
    Normalize(sound, 0.8f);
    EXPECT_FLOAT_EQ(sound[1], -0.8f);
    EXPECT_FLOAT_EQ(sound[0], 0.2f);
    // The peak is zero here, so scaling by target over peak would divide by zero and fill the
    // sound with values that are not numbers.
    std::vector<float> silence(4, 0.0f);
    Normalize(silence, 0.8f);
    EXPECT_EQ(silence, std::vector<float>(4, 0.0f));
}

}  // namespace
}  // namespace engine::synth
