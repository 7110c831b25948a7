#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Terrain;
}

namespace game {

/// A lake of the island: a bowl carved into the meadows, filled to `level`.
struct IslandLake {
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float level = 0.0f;  // world height of the water surface
};

/// The island's ground as a heightfield, plus where its water lies. Quests place dinosaurs
/// before the scene's terrain is live, so the same field answers height queries on its own.
class IslandShape {
public:
    static constexpr int kSamples = 201;      // per side
    static constexpr float kCellSize = 2.0f;  // metres between samples
    static constexpr float kHalfExtent = 200.0f;
    static constexpr float kSeaLevel = 0.0f;

    explicit IslandShape(std::uint32_t seed);
    ~IslandShape();
    IslandShape(const IslandShape&) = delete;
    IslandShape& operator=(const IslandShape&) = delete;

    std::uint32_t seed() const { return seed_; }
    glm::vec3 origin() const { return {-kHalfExtent, 0.0f, -kHalfExtent}; }
    const std::vector<float>& heights() const { return heights_; }
    const std::vector<IslandLake>& lakes() const { return lakes_; }

    /// The ground height under (x, z), read exactly as the scene's terrain reads it.
    float HeightAt(float x, float z) const;
    /// Fills a terrain component with this field.
    void ApplyTo(engine::Terrain& terrain) const;

private:
    std::uint32_t seed_;
    std::vector<float> heights_;
    std::vector<IslandLake> lakes_;
    std::unique_ptr<engine::Terrain> sampler_;
};

/// The island every quest is played on, generated once from the game's fixed seed.
const IslandShape& Island();

}  // namespace game
