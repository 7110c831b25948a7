// The cells an instanced renderer's copies are culled by.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Groups the copies' indices into square x/z columns and gives each column one bounding sphere, so
// that a whole column can be tested at once. The indices go into `order_`, where a cell's `first`
// and `count` mark its slice. The result is kept until a key compared at the top changes, and a
// rebuild refills the vector that earlier calls returned by reference.
const std::vector<InstancedMeshRenderer::Cell>& InstancedMeshRenderer::cells() {
    const float size = std::max(cellSize, 1.0f);
    const Mesh* shape = mesh.get();
    const std::uint64_t version = shape ? shape->stamp.version() : 0;
    // The matrices aren't compared: moving a copy in place keeps the old cells while `cellsValid_`
    // stays true.
    if (cellsValid_ && cellsOfCount_ == instances.size() && cellsOfMesh_ == mesh &&
        cellsOfVersion_ == version && cellsOfSize_ == size) {
        return cells_;
    }
    cellsValid_ = true;
    cellsOfCount_ = instances.size();
    cellsOfMesh_ = mesh;
    cellsOfVersion_ = version;
    cellsOfSize_ = size;
    cells_.clear();
    order_.clear();
    if (!shape) return cells_;

    const Mesh::Bounds& b = shape->bounds();
    // Each copy's sphere, as the plan places it.
    auto sphereOf = [&b](const glm::mat4& m) {
        // The longest axis decides: axes of length 1, 3 and 2 triple the mesh's radius.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
        return std::pair{glm::vec3(m * glm::vec4(b.center, 1.0f)), b.radius * scale};
    };
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> byCell;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const glm::vec3 at(instances[i][3]);
        // Floor, because a bare cast rounds toward zero: with size 10, x = -0.5 and x = 0.5 would
        // share cell 0 instead of falling in -1 and 0.
        byCell[{static_cast<int>(std::floor(at.x / size)),
                static_cast<int>(std::floor(at.z / size))}]
            .push_back(static_cast<std::uint32_t>(i));
    }
    for (const auto& [key, members] : byCell) {
        glm::vec3 lo(std::numeric_limits<float>::max());
        glm::vec3 hi(std::numeric_limits<float>::lowest());
        for (std::uint32_t i : members) {
            const auto [center, radius] = sphereOf(instances[i]);
            lo = glm::min(lo, center - radius);
            hi = glm::max(hi, center + radius);
        }
        // `first` is read before the insert below: cells of 3 and 2 members start at 0 and 3.
        cells_.push_back({.center = (lo + hi) * 0.5f,
                          .radius = glm::length(hi - lo) * 0.5f,
                          .first = static_cast<std::uint32_t>(order_.size()),
                          .count = static_cast<std::uint32_t>(members.size())});
        order_.insert(order_.end(), members.begin(), members.end());
    }
    return cells_;
}

}  // namespace engine
