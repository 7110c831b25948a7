#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// A heightfield of `width` × `depth` samples, `cellSize` apart, lying in world space with
/// sample (0, 0) at `origin` (the object's transform does not move it). Heights are added to
/// `origin.y`; sample (x, z) is `heights[z * width + x]`, and missing samples read as 0.
/// Pair it with a `TerrainCollider` on an object tagged "Ground" for contacts.
class Terrain : public Component {
public:
    int width = 0;
    int depth = 0;
    float cellSize = 1.0f;
    glm::vec3 origin{0.0f};
    std::vector<float> heights;

    /// The world height of the surface under (x, z), bilinear between the four samples around
    /// it; outside the field the nearest edge is read.
    float SampleHeight(float x, float z) const;
    /// Whether (x, z) lies over the field, edges included.
    bool Contains(float x, float z) const;
    /// The one that characters stand on: the most recently activated terrain still active, or
    /// nullptr.
    static Terrain* activeTerrain();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    float Sample(int x, int z) const;
};

}  // namespace engine
