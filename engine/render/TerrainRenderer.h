#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Mesh;
class Terrain;

/// Draws the heightfield of the `Terrain` on the same object, coloured by height and slope:
/// sand along the water, grass above it, dirt on the steeper ground and rock on the steepest.
/// The mesh is built on first use, in square chunks that are culled on their own; call
/// `Rebuild` after changing the heights.
class TerrainRenderer : public Component {
public:
    glm::vec4 sandColor{0.86f, 0.78f, 0.55f, 1.0f};
    glm::vec4 grassColor{0.38f, 0.62f, 0.25f, 1.0f};
    glm::vec4 dirtColor{0.50f, 0.40f, 0.27f, 1.0f};
    glm::vec4 rockColor{0.50f, 0.50f, 0.50f, 1.0f};
    /// World heights: sand at and below `sandHeight`, grass from `sandHeight + blend` up.
    float sandHeight = 1.0f;
    float sandBlend = 0.8f;
    /// Slopes as the cosine of the ground's tilt (1 is flat): dirt below `dirtSlope`, rock
    /// below `rockSlope`.
    float dirtSlope = 0.88f;
    float rockSlope = 0.72f;
    /// 0..1: how much each vertex's colour wanders, so wide fields do not look painted.
    float colorVariation = 0.08f;
    /// Cells per side of a chunk.
    int chunkCells = 50;
    bool receiveShadows = true;
    /// Made on the first build (lit, faceted) unless one is set.
    std::shared_ptr<Material> material;

    /// The mesh, built now if it has not been (nullptr without a terrain).
    const std::shared_ptr<Mesh>& mesh();
    void Rebuild();
    /// The colour the ground gets at a world height and a slope (cosine of tilt), before the
    /// per-vertex variation.
    glm::vec4 GroundColor(float height, float slope) const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
