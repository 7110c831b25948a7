#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class Mesh;
class Terrain;

/// A transparent sheet of water at its object's height, centred on its object. Where a terrain
/// lies below, the water is clear in the shallows and deepens in colour with depth. It moves
/// by its material: scroll the material's texture offset and every surface sharing it flows.
class WaterSurface : public Component {
public:
    /// Metres along x and z.
    glm::vec2 size{100.0f, 100.0f};
    /// Metres between the grid's vertices: finer follows the shore better.
    float cellSize = 4.0f;
    /// The depth at which the water shows its deep colour fully.
    float deepDepth = 5.0f;
    /// The ground below; the active terrain when empty.
    Ref<Terrain> seabed;
    std::shared_ptr<Material> material;

    /// A material with turquoise shallows that deepen to blue, for surfaces to share.
    static std::shared_ptr<Material> MakeMaterial();

    /// The mesh, built now if it has not been.
    const std::shared_ptr<Mesh>& mesh();
    void Rebuild();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
