/*
 * Builds the flat grid that water is drawn with and stores how deep the water is at each vertex.
 * The mesh is made on the first `mesh()` call and kept, so that accessor doesn't notice later
 * changes to the size, seabed or position; `Rebuild` takes them in.
 */
#include "engine/render/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Material> WaterSurface::MakeMaterial() {
    auto material = std::make_shared<Material>("Water");
    material->blend = BlendMode::Transparent;
    material->doubleSided = true;
    material->SetColor("_ShallowColor", {0.30f, 0.86f, 0.80f, 0.45f});
    material->SetColor("_DeepColor", {0.04f, 0.26f, 0.55f, 0.92f});
    material->SetColor("_FoamColor", {0.95f, 0.98f, 1.0f, 0.85f});
    material->SetFloat("_WaveHeight", 0.06f);
    material->SetFloat("_RippleScale", 0.15f);
    return material;
}

const std::shared_ptr<Mesh>& WaterSurface::mesh() {
    if (!mesh_) Rebuild();
    return mesh_;
}

void WaterSurface::Rebuild() {
    if (!material) material = MakeMaterial();
    const float spacing = std::max(cellSize, 0.25f);
    // 100 m at 4 m spacing gives 25 cells; the cap of 512 bounds the vertex count, so very large
    // sheets get wider cells.
    const int cellsX = std::clamp(static_cast<int>(std::ceil(size.x / spacing)), 1, 512);
    const int cellsZ = std::clamp(static_cast<int>(std::ceil(size.y / spacing)), 1, 512);
    auto mesh = Mesh::Plane(size.x, size.y, cellsX, cellsZ);

    // How deep the water is at each vertex goes in its colour's alpha: 0 at the shore, 1 at
    // `deepDepth` and beyond. With no ground below, it is deep everywhere.
    const Terrain* ground = seabed ? seabed.get() : Terrain::activeTerrain();
    const glm::vec3 at = transform().position();
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        // Only the object's position is applied, not its rotation or scale.
        glm::vec3 world = at + mesh->positions[i];
        float depth = ground ? at.y - ground->SampleHeight(world.x, world.z) : deepDepth;
        // With `deepDepth` 5, 2 m of water gives 0.4; ground above the surface gives a negative
        // depth, clamped to 0.
        mesh->colors[i] =
            glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(depth / std::max(deepDepth, 1e-3f), 0.0f, 1.0f));
        mesh->uvs[i] = glm::vec2(world.x, world.z);
    }
    mesh->MarkChanged();
    mesh_ = std::move(mesh);
}

}  // namespace engine
