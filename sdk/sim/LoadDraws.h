#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sdk/AdFormat.h"
#include "sdk/sim/SimulationSettings.h"

namespace sdk::sim {

/// How one load will end, decided when it is asked for.
struct LoadOutcome {
    bool filled = false;
    double latency = 0.0;
    int error = 0;
    double revenue = 0.0;
};

/// The seeded draws behind fill: one stream per format, so how often banners load never
/// changes which interstitials fill. Kept apart from the game's random stream, which the game's
/// own logic consumes.
class LoadDraws {
public:
    explicit LoadDraws(std::uint64_t seed) { Reseed(seed); }

    void Reseed(std::uint64_t seed) {
        seed_ = seed;
        for (std::size_t i = 0; i < kAdFormatCount; ++i) {
            state_[i] = seed ^ (0x9E3779B97F4A7C15ull * (i + 1));
        }
    }
    std::uint64_t seed() const { return seed_; }

    LoadOutcome Next(AdFormat format, const SimulationSettings& settings) {
        const FormatSettings& f = settings[format];
        // A draw in [0, 1): fill 1 always fills and fill 0 never does.
        double draw = static_cast<double>(NextBits(state_[Index(format)]) >> 11) * 0x1.0p-53;
        return {draw < f.fill, f.latency, f.error, f.revenue};
    }

private:
    // SplitMix64: tiny, and the same sequence on every platform and standard library.
    static std::uint64_t NextBits(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t seed_ = 0;
    std::array<std::uint64_t, kAdFormatCount> state_{};
};

/// A latency as the diagnostic lines write it, e.g. "1.5 s".
inline std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

}  // namespace sdk::sim
