#pragma once

#include <algorithm>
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

inline Lanes Broadcast(float v) {
    return Lanes{} + v;
}
inline Lanes Load(const float* p) {
    Lanes v;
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

/// The broadphase: boxes binned into rows across z and swept along x inside each row, rebuilt
/// from scratch each step.
///
/// Creatures spread over the ground rather than up from it, so x and z are what tell them
/// apart. Inside a row the boxes are kept by lowest x, and each looks ahead only at those that
/// begin before it ends: along x that already does what cells would, without the copies of
/// every box that straddles a cell's edge. So the ground is cut only across z, and a creature
/// sits in one row, or two, where square cells would hold it up to four times. Heights are
/// compared in the box test, so bodies stacked in one row pair only where they touch.
///
/// The rows cover just the spread of the boxes given, so a box's rows come from arithmetic on
/// a flat array, with no hash to probe. Where that spread would take too many rows (a body far
/// from all the others), the rows deepen until it fits; the sweep along x still keeps a
/// crowded row cheap.
class UniformGrid {
public:
    static constexpr float kDefaultCellSize = 4.0f;

    explicit UniformGrid(float cellSize = kDefaultCellSize) { SetCellSize(cellSize); }

    /// The depth of a row along z where the boxes' spread allows it. Takes effect at the next
    /// `Build`. Non-positive or non-finite sizes are ignored.
    void SetCellSize(float meters);
    float cellSize() const { return cellSize_; }

    /// Replaces the contents with `count` boxes. Boxes with equal `groups` are never paired.
    /// A box with a non-finite corner is left out.
    void Build(const Aabb* boxes, const std::uint32_t* groups, std::size_t count);

    /// Calls `visit(i, j)` once for every pair of built boxes that overlap and whose groups
    /// differ, with `i` and `j` their indices in `Build`.
    template <class Visit>
    void ForEachPair(Visit&& visit) const;

private:
    // A finite box, with where it came from.
    struct Entry {
        Aabb box;
        std::uint32_t group;
        std::uint32_t index;
    };
    // The same, for the pairs found: a quarter of the size, so that the few reads of each
    // found pair, which come in no order, stay in the nearest cache.
    struct Tag {
        std::uint32_t group;
        std::uint32_t index;
    };
    // A row holding two boxes or more: only those can hold a pair.
    struct Run {
        std::uint32_t start, end, row;
    };
    // The boxes placed in rows, grouped by row and by lowest x within a row, with their places
    // in `sorted_`, marked with `kLowestRow` in the lowest row of each box. Each swept run is
    // followed by a sentinel, and the arrays by room for a last read of four.
    struct Placed {
        std::vector<float> minX, minY, minZ, maxX, maxY, maxZ;
        std::vector<std::uint32_t> place;
    };
    // How many rows a box covers: one or two, up to `kMaxRowsPerBox`, or more.
    enum class Span : unsigned char { Short, Long, Large };
    // Boxes spanning more rows than this go to a side list tested against everything, so one
    // huge collider cannot flood the rows.
    static constexpr std::uint32_t kMaxRowsPerBox = 64;
    static constexpr std::uint32_t kLowestRow = 1u << 31;

    // Fills `sorted_` and `tags_` with the finite boxes by lowest x, and `low_` and `high_`.
    void GatherByLowestX(const Aabb* boxes, const std::uint32_t* groups, std::size_t count);
    void FitRows(float low, float high, std::size_t boxCount);

    float cellSize_ = kDefaultCellSize;
    // Box indices by lowest x, those left out last. Kept from one build to the next, where
    // boxes have barely moved, so re-sorting is nearly free.
    std::vector<std::uint32_t> order_;
    float low_ = 0.0f, high_ = 0.0f;      // the spread of the finite boxes along z
    std::vector<std::uint32_t> leftOut_;  // the indices of the boxes not finite
    // The finite boxes by lowest x, and by the same place their rows and span.
    std::vector<Entry> sorted_;
    std::vector<Tag> tags_;
    std::vector<std::uint32_t> lowRows_, highRows_;
    std::vector<Span> spans_;
    // `rows_` rows from `origin_` along z, each 1 / `inverseDepth_` deep.
    float origin_ = 0.0f;
    float inverseDepth_ = 1.0f;
    std::uint32_t rows_ = 1;
    std::vector<std::uint32_t> rowCounts_;  // by row: its boxes, then the cursor as they go in
    std::vector<Run> runs_;                 // the first `runCount_` are this build's
    std::size_t runCount_ = 0;
    Placed placed_;
    std::vector<std::uint32_t> large_;  // places in `sorted_`
};

template <class Visit>
void UniformGrid::ForEachPair(Visit&& visit) const {
    using detail::Broadcast, detail::LaneBits, detail::Lanes, detail::Load;
    // Plain pointers, so the loop keeps them in registers across the calls to `visit`.
    const float *minX = placed_.minX.data(), *minY = placed_.minY.data();
    const float *minZ = placed_.minZ.data(), *maxX = placed_.maxX.data();
    const float *maxY = placed_.maxY.data(), *maxZ = placed_.maxZ.data();
    const std::uint32_t* places = placed_.place.data();
    const Tag* tags = tags_.data();
    for (std::size_t r = 0; r < runCount_; ++r) {
        const Run& run = runs_[r];
        // A row lists its boxes by their lowest x, so each box only looks ahead at those that
        // begin before it ends, four at a time.
        for (std::uint32_t a = run.start; a + 1 < run.end; ++a) {
            const Lanes aMaxX = Broadcast(maxX[a]), aMinY = Broadcast(minY[a]);
            const Lanes aMaxY = Broadcast(maxY[a]), aMinZ = Broadcast(minZ[a]);
            const Lanes aMaxZ = Broadcast(maxZ[a]);
            const std::uint32_t placedA = places[a];
            for (std::uint32_t b = a + 1;; b += 4) {
                // The run is sorted and ends in an infinite sentinel, so the lanes still in
                // the window come first; anything set past the first gap lies in the next
                // row's run.
                unsigned window = LaneBits(Load(minX + b) <= aMaxX);
                window &= ~(window + 1);
                if (window == 0) break;
                unsigned hits =
                    window & LaneBits((Load(minY + b) <= aMaxY) & (aMinY <= Load(maxY + b)) &
                                      (Load(minZ + b) <= aMaxZ) & (aMinZ <= Load(maxZ + b)));
                while (hits != 0) {
                    const std::uint32_t placedB = places[b + std::countr_zero(hits)];
                    hits &= hits - 1;
                    // A pair shares every row where both boxes lie and is reported only from
                    // the lowest of those, so it comes out once without a set of seen pairs.
                    // Both lie in this row, so it is that lowest one exactly when it is the
                    // lowest row of either box.
                    if (((placedA | placedB) & kLowestRow) == 0) continue;
                    const Tag tagA = tags[placedA & ~kLowestRow];
                    const Tag tagB = tags[placedB & ~kLowestRow];
                    // Boxes of one group are rare enough to be told apart only here.
                    if (tagA.group == tagB.group) continue;
                    visit(tagA.index, tagB.index);
                }
                if (window != 0xf) break;
            }
        }
    }
    for (std::uint32_t big : large_) {
        const Entry& a = sorted_[big];
        for (std::uint32_t place = 0; place < sorted_.size(); ++place) {
            const Entry& b = sorted_[place];
            if (place == big || b.group == a.group || !a.box.Overlaps(b.box)) continue;
            // Two large boxes meet twice in this loop; keep the one from the lower place.
            if (spans_[place] == Span::Large && place < big) continue;
            visit(a.index, b.index);
        }
    }
}

}  // namespace engine
