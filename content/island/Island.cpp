#include "content/island/Island.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/Terrain.h"

namespace game {
namespace {

// The campaign's quests were laid out on this island: a new seed moves its hills and lakes.
constexpr std::uint32_t kIslandSeed = 20240611u;

float Hash01(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(z) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// 0 at or below `edge0`, 1 at or beyond `edge1`; either order of edges.
float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return Smooth(t);
}

float ValueNoise(float x, float z, std::uint32_t seed) {
    float fx = std::floor(x), fz = std::floor(z);
    int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = Smooth(x - fx), tz = Smooth(z - fz);
    float a = Hash01(ix, iz, seed), b = Hash01(ix + 1, iz, seed);
    float c = Hash01(ix, iz + 1, seed), d = Hash01(ix + 1, iz + 1, seed);
    float near = a + (b - a) * tx, far = c + (d - c) * tx;
    return near + (far - near) * tz;
}

// Three octaves in 0..1: broad swells with a little unevenness on top.
float Fbm(float x, float z, std::uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < 3; ++octave) {
        sum += ValueNoise(x, z, seed + static_cast<std::uint32_t>(octave) * 101u) * weight;
        total += weight;
        x *= 2.03f;
        z *= 2.03f;
        weight *= 0.45f;
    }
    return sum / total;
}

struct Hill {
    glm::vec2 center;
    float height;
    float radius;
};

// The ground before the lakes are carved: sea, beach, meadows and a few rounded hills.
float BaseHeight(float x, float z, std::uint32_t seed) {
    // A rounded square, so the usable corners of the map are land too.
    float ax = std::fabs(x), az = std::fabs(z);
    float d = std::sqrt(std::sqrt(ax * ax * ax * ax + az * az * az * az));
    float coast = 182.0f + (Fbm(x / 40.0f, z / 40.0f, seed + 7u) - 0.5f) * 12.0f;

    float beach = d <= coast ? 0.3f + 1.7f * std::clamp((coast - d) / 25.0f, 0.0f, 1.0f)
                             : std::max(-4.0f, 0.3f - (d - coast) * 0.3f);
    float inland = SmoothStep(coast - 12.0f, coast - 45.0f, d);

    static constexpr Hill kHills[] = {
        {{35.0f, 95.0f}, 11.0f, 38.0f},
        {{-125.0f, -35.0f}, 9.0f, 36.0f},
        {{120.0f, 40.0f}, 6.0f, 30.0f},
    };
    float hills = 0.0f;
    for (const Hill& hill : kHills) {
        glm::vec2 offset = glm::vec2(x, z) - hill.center;
        hills += hill.height * std::exp(-glm::dot(offset, offset) / (hill.radius * hill.radius));
    }
    float meadow = 2.0f + 5.0f * Fbm(x / 70.0f, z / 70.0f, seed) + hills;
    return beach + (meadow - beach) * inland;
}

constexpr float kLakeDepth = 2.0f;
constexpr float kLakeShore = 12.0f;  // width of the slope from the meadow down to the water

}  // namespace

IslandShape::IslandShape(std::uint32_t seed)
    : seed_(seed), sampler_(std::make_unique<engine::Terrain>()) {
    // The lakes lie where no quest puts a dinosaur or a coin; the jitter keeps them clear.
    auto jitter = [seed](int i) { return (Hash01(i, 77, seed) - 0.5f) * 6.0f; };
    struct LakeSite {
        glm::vec2 center;
        float radius;
    };
    const LakeSite sites[] = {
        {{-115.0f + jitter(1), -115.0f + jitter(2)}, 20.0f},
        {{35.0f + jitter(3), -115.0f + jitter(4)}, 17.0f},
    };
    for (const LakeSite& site : sites) {
        // Filled to just below the lowest ground of its shore, so the water never spills out.
        float lowestShore = BaseHeight(site.center.x, site.center.y, seed);
        for (int step = 0; step < 48; ++step) {
            float angle = glm::two_pi<float>() * static_cast<float>(step) / 48.0f;
            glm::vec2 dir(std::cos(angle), std::sin(angle));
            for (float r = site.radius; r <= site.radius + kLakeShore; r += 2.0f) {
                glm::vec2 p = site.center + dir * r;
                lowestShore = std::min(lowestShore, BaseHeight(p.x, p.y, seed));
            }
        }
        lakes_.push_back({site.center, site.radius, lowestShore - 0.5f});
    }

    heights_.resize(static_cast<std::size_t>(kSamples) * kSamples);
    for (int iz = 0; iz < kSamples; ++iz) {
        for (int ix = 0; ix < kSamples; ++ix) {
            float x = -kHalfExtent + static_cast<float>(ix) * kCellSize;
            float z = -kHalfExtent + static_cast<float>(iz) * kCellSize;
            float h = BaseHeight(x, z, seed);
            for (const IslandLake& lake : lakes_) {
                float r = glm::length(glm::vec2(x, z) - lake.center);
                if (r < lake.radius) {
                    float t = r / lake.radius;
                    h = lake.level - kLakeDepth * (1.0f - t * t);
                } else if (r < lake.radius + kLakeShore) {
                    float t = SmoothStep(lake.radius, lake.radius + kLakeShore, r);
                    h = lake.level + (h - lake.level) * t;
                }
            }
            heights_[static_cast<std::size_t>(iz) * kSamples + static_cast<std::size_t>(ix)] = h;
        }
    }
    ApplyTo(*sampler_);
}

IslandShape::~IslandShape() = default;

float IslandShape::HeightAt(float x, float z) const {
    return sampler_->SampleHeight(x, z);
}

void IslandShape::ApplyTo(engine::Terrain& terrain) const {
    terrain.width = kSamples;
    terrain.depth = kSamples;
    terrain.cellSize = kCellSize;
    terrain.origin = origin();
    terrain.heights = heights_;
}

const IslandShape& Island() {
    static const IslandShape island(kIslandSeed);
    return island;
}

}  // namespace game
