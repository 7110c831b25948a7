/*
 * Turns a heightfield into one coloured mesh, split into chunks for culling. mesh() calls Rebuild
 * while no mesh is stored; Rebuild samples the Terrain on the same object, derives a normal per
 * sample, asks GroundColor for the colour and shifts it with Mottle. The chunks share one vertex
 * grid and differ in their index range and bounding sphere. A stored mesh does not follow later
 * changes to heights or colours until Rebuild runs again.
 */
#include "engine/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Smooth step that also takes descending edges: with 0.88 and 0.82, x = 0.85 gives t = 0.5 and
// returns 0.5. The edges must differ, or it divides by zero.
float Smooth01(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// -1..1, fixed per sample, so a rebuilt terrain keeps its mottling.
float Mottle(int x, int z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(z) * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // The low 16 bits, 0 to 65535, map to -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

glm::vec4 TerrainRenderer::GroundColor(float height, float slope) const {
    float grassy = Smooth01(sandHeight, sandHeight + std::max(sandBlend, 1e-3f), height);
    glm::vec4 color = glm::mix(sandColor, grassColor, grassy);
    color = glm::mix(color, dirtColor, Smooth01(dirtSlope, dirtSlope - 0.06f, slope));
    // Mixed last, so rock covers dirt where both apply.
    color = glm::mix(color, rockColor, Smooth01(rockSlope, rockSlope - 0.08f, slope));
    return color;
}

const std::shared_ptr<Mesh>& TerrainRenderer::mesh() {
    if (!mesh_) Rebuild();
    return mesh_;
}

void TerrainRenderer::Rebuild() {
    // Dropped first, so a build that stops early leaves null and mesh() tries again on its next
    // call.
    mesh_.reset();
    const Terrain* terrain = object().GetComponent<Terrain>();
    // One cell needs two samples a side, and the uv division by w - 1 relies on it.
    if (!terrain || terrain->width < 2 || terrain->depth < 2) return;
    if (!material) {
        material = Material::Make("Standard");
        material->SetFloat("_Flat", 1.0f);
    }
    const int w = terrain->width, d = terrain->depth;
    const float cell = terrain->cellSize > 0.0f ? terrain->cellSize : 1.0f;
    // Clamping lets the normals ask for neighbours past the border; samples missing from heights
    // read as 0.
    auto height = [&](int x, int z) {
        x = std::clamp(x, 0, w - 1);
        z = std::clamp(z, 0, d - 1);
        std::size_t i =
            static_cast<std::size_t>(z) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        return i < terrain->heights.size() ? terrain->heights[i] : 0.0f;
    };

    auto mesh = std::make_shared<Mesh>();
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(d);
    mesh->positions.reserve(count);
    mesh->normals.reserve(count);
    mesh->colors.reserve(count);
    mesh->uvs.reserve(count);
    for (int z = 0; z < d; ++z) {
        for (int x = 0; x < w; ++x) {
            float y = terrain->origin.y + height(x, z);
            // Normal from the height difference between the two neighbours on each axis: ground
            // rising 1 per unit along x gives (-1, 1, 0) before normalising, so n.y, the cosine of
            // the tilt, is about 0.71.
            glm::vec3 n = glm::normalize(
                glm::vec3((height(x - 1, z) - height(x + 1, z)) / (2.0f * cell), 1.0f,
                          (height(x, z - 1) - height(x, z + 1)) / (2.0f * cell)));
            glm::vec4 color = GroundColor(y, n.y);
            float wander = 1.0f + colorVariation * Mottle(x, z);
            color = glm::vec4(glm::clamp(glm::vec3(color) * wander, 0.0f, 1.0f), color.a);
            mesh->positions.push_back(terrain->origin + glm::vec3(static_cast<float>(x) * cell,
                                                                  height(x, z),
                                                                  static_cast<float>(z) * cell));
            mesh->normals.push_back(n);
            mesh->colors.push_back(color);
            mesh->uvs.emplace_back(static_cast<float>(x) / static_cast<float>(w - 1),
                                   static_cast<float>(z) / static_cast<float>(d - 1));
        }
    }

    // Chunks, so the ground out of view or past the draw distance is skipped.
    const int step = std::max(1, chunkCells);
    auto index = [w](int x, int z) { return static_cast<std::uint32_t>(z * w + x); };
    for (int cz = 0; cz < d - 1; cz += step) {
        for (int cx = 0; cx < w - 1; cx += step) {
            SubMesh part;
            part.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
            // The last chunk may be smaller: 121 samples at 50 cells a chunk give 50, 50 and 20.
            int xEnd = std::min(cx + step, w - 1), zEnd = std::min(cz + step, d - 1);
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (int z = cz; z < zEnd; ++z) {
                for (int x = cx; x < xEnd; ++x) {
                    // Clockwise seen from above.
                    mesh->indices.insert(mesh->indices.end(),
                                         {index(x, z), index(x, z + 1), index(x + 1, z + 1),
                                          index(x, z), index(x + 1, z + 1), index(x + 1, z)});
                }
            }
            // Inclusive, unlike the index loop, because the far corners of the last cells belong
            // to the bounds too.
            for (int z = cz; z <= zEnd; ++z) {
                for (int x = cx; x <= xEnd; ++x) {
                    lo = glm::min(lo, mesh->positions[index(x, z)]);
                    hi = glm::max(hi, mesh->positions[index(x, z)]);
                }
            }
            part.indexCount = static_cast<std::uint32_t>(mesh->indices.size()) - part.firstIndex;
            part.center = (lo + hi) * 0.5f;
            part.radius = glm::length(hi - lo) * 0.5f;
            mesh->subMeshes.push_back(part);
        }
    }
    mesh_ = std::move(mesh);
}

}  // namespace engine
