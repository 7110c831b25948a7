#pragma once

#include <cstdint>

namespace engine {

/// The game's seeded random numbers. The same seed gives the same sequence on every platform.
class Random {
public:
    static void InitState(std::uint64_t seed);
    /// An integer in [min, max): the upper end is never returned; `min` when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max]: both ends can be returned.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();

    /// The mapping behind the float ranges: 0 gives 0 and the largest 32-bit value gives 1.
    static float UnitFromBits(std::uint32_t bits) {
        return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
    }
    /// The next raw 32 bits.
    static std::uint32_t NextBits();
};

}  // namespace engine
