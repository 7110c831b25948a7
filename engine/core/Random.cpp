#include "engine/core/Random.h"

namespace engine {
namespace {

// PCG32 (XSH RR): small, fast, and its output is fixed by the algorithm, unlike the standard
// library's distributions.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t increment = 0xda3e39cb94b95bdbULL;

    void Seed(std::uint64_t seed) {
        state = 0;
        increment = (seed << 1u) | 1u;
        Next();
        state += seed ^ 0x9e3779b97f4a7c15ULL;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 generator;
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().Seed(seed);
}

std::uint32_t Random::NextBits() {
    return Generator().Next();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased, with at most a rare retry.
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    std::uint32_t bits = NextBits();
    if (bits == 0xffffffffu) return max;  // rounding must not keep the upper end out of reach
    float value = min + (max - min) * UnitFromBits(bits);
    float low = min < max ? min : max, high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

float Random::value() {
    return UnitFromBits(NextBits());
}

}  // namespace engine
