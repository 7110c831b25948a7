/*
 * Reads world heights from a grid of samples and keeps the terrain registered with the physics
 * world while active. SampleHeight turns a position into clamped grid coordinates and blends four
 * Sample reads, while Contains applies the same spacing to test the unclamped position.
 * activeTerrain asks the physics world, so a terrain must have been activated to be found.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

float Terrain::Sample(int x, int z) const {
    std::size_t index =
        static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return index < heights.size() ? heights[index] : 0.0f;
}

float Terrain::SampleHeight(float x, float z) const {
    if (width <= 0 || depth <= 0) return origin.y;
    float spacing = cellSize > 0.0f ? cellSize : 1.0f;
    auto gridCoordinate = [spacing](float world, float start, int samples) {
        float g = (world - start) / spacing;
        // Converting a NaN or an infinity to int is undefined, so such a position reads the first
        // sample.
        if (!std::isfinite(g)) return 0.0f;
        return std::clamp(g, 0.0f, static_cast<float>(samples - 1));
    };
    float gx = gridCoordinate(x, origin.x, width);
    float gz = gridCoordinate(z, origin.z, depth);
    // Stops one short of the last sample so a right-hand neighbour exists: with width 5 and gx 4,
    // x0 is 3 and fx is 1, which reads sample 4 exactly. A width of 1 uses sample 0 twice.
    int x0 = std::min(static_cast<int>(gx), std::max(0, width - 2));
    int z0 = std::min(static_cast<int>(gz), std::max(0, depth - 2));
    int x1 = std::min(x0 + 1, width - 1);
    int z1 = std::min(z0 + 1, depth - 1);
    float fx = gx - static_cast<float>(x0);
    float fz = gz - static_cast<float>(z0);
    float near = Sample(x0, z0) + (Sample(x1, z0) - Sample(x0, z0)) * fx;
    float far = Sample(x0, z1) + (Sample(x1, z1) - Sample(x0, z1)) * fx;
    return origin.y + near + (far - near) * fz;
}

bool Terrain::Contains(float x, float z) const {
    if (width <= 0 || depth <= 0) return false;
    float spacing = cellSize > 0.0f ? cellSize : 1.0f;
    return x >= origin.x && x <= origin.x + spacing * static_cast<float>(width - 1) &&
           z >= origin.z && z <= origin.z + spacing * static_cast<float>(depth - 1);
}

Terrain* Terrain::activeTerrain() {
    return Engine::HasCurrent() ? Physics::World().activeTerrain() : nullptr;
}

void Terrain::OnActivate() {
    Physics::World().Add(*this);
}

void Terrain::OnDeactivate() {
    if (Engine::HasCurrent()) Physics::World().Remove(*this);
}

}  // namespace engine
