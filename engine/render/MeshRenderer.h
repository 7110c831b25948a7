#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class Mesh;
class MeshGroup;

/// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    /// The group that draws this renderer as one of its parts, set by the group itself. While
    /// that group is active the renderer is not drawn on its own.
    Ref<MeshGroup> group;

    void OnActivate() override;
    void OnDeactivate() override;
};

/// Draws the mesh renderers below its object in one call, and in one more for the shadows, each
/// part still following its own transform: a model of rigid parts that a rig poses, like a
/// creature, costs a call rather than one per part. It claims the opaque renderers below it when
/// it first draws; the first one's material and shadow flags become the group's, and a part
/// that does not have them (or one made later, or one past `kMaxParts`) is drawn on its own.
/// The merged mesh holds the claimed parts that are switched on and match the group, and is made
/// again when one is switched on or off, destroyed, or given another mesh, material or shadow
/// flag, or when its mesh changes.
class MeshGroup : public Component {
public:
    /// As many part matrices as every GPU takes in one draw.
    static constexpr std::size_t kMaxParts = 32;

    /// The parts drawn, in the order of the merged mesh's part indices; brought up to date
    /// first.
    const std::vector<Ref<MeshRenderer>>& parts();
    /// Every drawn part's mesh in one, in the part's own space, each vertex marked with its
    /// part's index; null when no part is drawn. Valid after `parts()`.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    /// What every part is drawn with, after `parts()`.
    const std::shared_ptr<Material>& material() const { return material_; }
    bool castShadows() const { return castShadows_; }
    bool receiveShadows() const { return receiveShadows_; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // A claimed part as it was when the mesh was last merged. The mesh and material are held,
    // so a new one can never pass for the old at a reused address.
    struct Claimed {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        std::shared_ptr<Material> material;
        bool castShadows = true;
        bool receiveShadows = true;
        bool drawn = false;
    };
    bool Changed() const;
    void Claim();
    void Merge();
    bool Matches(const MeshRenderer& part) const;

    std::vector<Claimed> claimed_;
    std::vector<Ref<MeshRenderer>> parts_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool claimedYet_ = false;
};

/// Draws many copies of one mesh in one call: trees, rocks, grass. Copies are placed relative to
/// the object, culled one by one, and may each have a tint.
class InstancedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    /// Each copy's placement, relative to this object.
    std::vector<glm::mat4> instances;
    /// Multiplies each copy's vertex colours; missing entries read as white.
    std::vector<glm::vec4> colors;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Thinned by the quality's vegetation density: a stable share of the copies is drawn, so
    /// the same trees stay whatever the camera does.
    bool vegetation = false;
    /// Copies are culled a cell at a time before one by one: square cells of this size across
    /// the object's x-z plane, so a cell out of the view and the shadows costs one test.
    float cellSize = 32.0f;

    /// Copies near each other: a sphere round them in the object's space, and their range in
    /// `cellOrder()`.
    struct Cell {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    /// The cells, made on first use and again when the number of copies, the mesh or the cell
    /// size changes; a copy moved in place needs `MarkChanged`.
    const std::vector<Cell>& cells();
    /// Every copy's index, cell by cell; valid after `cells()`.
    const std::vector<std::uint32_t>& cellOrder() const { return order_; }
    void MarkChanged() { cellsValid_ = false; }

    void Add(const glm::vec3& position, float headingDegrees = 0.0f, float scale = 1.0f,
             const glm::vec4& color = glm::vec4(1.0f));

    /// Whether copy `index` is drawn at vegetation density `density` (0..1).
    static bool KeptAtDensity(std::size_t index, float density);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> order_;
    bool cellsValid_ = false;
    std::size_t cellsOfCount_ = 0;
    std::shared_ptr<Mesh> cellsOfMesh_;  // held, so a new mesh never passes for it
    std::uint64_t cellsOfVersion_ = 0;
    float cellsOfSize_ = 0.0f;
};

}  // namespace engine
