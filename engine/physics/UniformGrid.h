#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Shapes.h"

namespace engine {

namespace detail {
// Four floats side by side, in the compiler's portable vector types: SSE on x86, NEON on ARM.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));
using GroupLanes = std::uint32_t __attribute__((vector_size(16)));

inline Lanes Broadcast(float v) {
    return Lanes{} + v;
}
inline Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline GroupLanes LoadGroups(const std::uint32_t* p) {
    GroupLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
/// One bit per lane whose comparison held.
inline unsigned LaneBits(LaneMask m) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(std::bit_cast<__m128i>(m))));
#else
    return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
}
}  // namespace detail

/// The broadphase: boxes binned into cubic cells of a hashed uniform grid, rebuilt from scratch
/// each step. Rebuilding costs a hash probe per box and cell, and each cell holds few boxes,
/// which beats keeping a tree up to date when nearly everything moves every step.
class UniformGrid {
public:
    static constexpr float kDefaultCellSize = 4.0f;

    explicit UniformGrid(float cellSize = kDefaultCellSize) { SetCellSize(cellSize); }

    /// Takes effect at the next `Build`. Non-positive or non-finite sizes are ignored.
    void SetCellSize(float meters);
    float cellSize() const { return cellSize_; }

    /// Replaces the contents with `count` boxes. Boxes with equal `groups` are never paired.
    /// A box with a non-finite corner is left out.
    void Build(const Aabb* boxes, const std::uint32_t* groups, std::size_t count);

    /// Calls `visit(i, j)` once for every pair of built boxes that overlap and whose groups
    /// differ, in an order that depends only on the boxes given to `Build`.
    template <class Visit>
    void ForEachPair(Visit&& visit) const;

private:
    struct Entry {
        Aabb box;
        std::uint32_t group;
        std::uint32_t index;
    };
    struct Slot {
        std::uint64_t key;
        std::uint32_t start;
        std::uint32_t count;
    };
    // The boxes placed in cells, grouped by cell and by lowest x within a cell; each cell's run
    // is followed by a sentinel, and the arrays by room for a last read of four.
    struct Placed {
        std::vector<float> minX, minY, minZ, maxX, maxY, maxZ;
        std::vector<std::uint32_t> group;
        std::vector<std::uint32_t> index;
    };
    struct Placement {
        std::uint32_t slot;
        std::uint32_t box;
    };
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    // Boxes spanning more cells than this go to a side list tested against everything, so one
    // huge collider cannot flood the table.
    static constexpr long kMaxCellsPerBox = 64;

    void SortByLowestX(const Aabb* boxes, std::size_t count);
    bool Place(const Aabb* boxes);
    std::uint32_t SlotFor(std::uint64_t key);
    glm::ivec3 CellOf(const glm::vec3& point) const;
    static glm::ivec3 CellOfKey(std::uint64_t key);

    float cellSize_ = kDefaultCellSize;
    float inverseCell_ = 1.0f / kDefaultCellSize;
    std::vector<Slot> table_ = std::vector<Slot>(64, Slot{kEmpty, 0, 0});  // a power of two long
    int tableBits_ = 6;
    std::vector<std::uint32_t> used_;  // slots filled by this build, in first-use order
    std::vector<Placement> placements_;
    // Box indices by lowest x. Kept from one build to the next, where boxes have barely moved,
    // so re-sorting is nearly free.
    std::vector<std::uint32_t> order_;
    std::vector<float> orderKeys_;
    Placed placed_;
    std::vector<glm::ivec3> firstCells_;  // by box index: the cell of its lowest corner
    std::vector<unsigned char> isLarge_;  // by box index: 1 large, 2 left out (non-finite)
    std::vector<Entry> large_;
    std::vector<Entry> all_;  // every built box, for the large ones to test against
};

template <class Visit>
void UniformGrid::ForEachPair(Visit&& visit) const {
    using detail::Broadcast, detail::GroupLanes, detail::LaneBits, detail::Lanes, detail::Load,
        detail::LoadGroups;
    // Plain pointers, so the loop keeps them in registers across the calls to `visit`.
    const float *minX = placed_.minX.data(), *minY = placed_.minY.data();
    const float *minZ = placed_.minZ.data(), *maxX = placed_.maxX.data();
    const float *maxY = placed_.maxY.data(), *maxZ = placed_.maxZ.data();
    const std::uint32_t *groups = placed_.group.data(), *indices = placed_.index.data();
    const glm::ivec3* firstCells = firstCells_.data();
    const Slot* table = table_.data();
    for (std::uint32_t slotIndex : used_) {
        const Slot& slot = table[slotIndex];
        if (slot.count < 2) continue;
        const glm::ivec3 cell = CellOfKey(slot.key);
        const std::uint32_t end = slot.start + slot.count;
        // A cell lists its boxes by their lowest x, so each box only looks ahead at those
        // that begin before it ends, four at a time.
        for (std::uint32_t a = slot.start; a + 1 < end; ++a) {
            const Lanes aMaxX = Broadcast(maxX[a]), aMinY = Broadcast(minY[a]);
            const Lanes aMaxY = Broadcast(maxY[a]), aMinZ = Broadcast(minZ[a]);
            const Lanes aMaxZ = Broadcast(maxZ[a]);
            const GroupLanes group = GroupLanes{} + groups[a];
            for (std::uint32_t b = a + 1;; b += 4) {
                // The run is sorted and ends in an infinite sentinel, so the lanes still in
                // the window come first; anything set past the first gap lies in the next
                // cell's run.
                unsigned window = LaneBits(Load(minX + b) <= aMaxX);
                window &= ~(window + 1);
                if (window == 0) break;
                unsigned hits =
                    window & LaneBits((Load(minY + b) <= aMaxY) & (aMinY <= Load(maxY + b)) &
                                      (Load(minZ + b) <= aMaxZ) & (aMinZ <= Load(maxZ + b)) &
                                      (LoadGroups(groups + b) != group));
                while (hits != 0) {
                    const std::uint32_t ia = indices[a], ib = indices[b + std::countr_zero(hits)];
                    hits &= hits - 1;
                    // A pair shares every cell where the boxes overlap; it is reported only
                    // from the lowest of those, so it comes out once without a set of seen
                    // pairs.
                    if (glm::max(firstCells[ia], firstCells[ib]) != cell) continue;
                    visit(ia, ib);
                }
                if (window != 0xf) break;
            }
        }
    }
    for (const Entry& big : large_) {
        for (const Entry& other : all_) {
            if (other.index == big.index || other.group == big.group) continue;
            if (!big.box.Overlaps(other.box)) continue;
            // Two large boxes meet twice in this loop; keep the one from the lower index.
            if (isLarge_[other.index] == 1 && other.index < big.index) continue;
            visit(big.index, other.index);
        }
    }
}

}  // namespace engine
