#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// However few the boxes, this many rows cost next to nothing to walk.
constexpr double kFewestRows = 64.0;

// Zero times a finite number is zero, and times an infinity or a NaN is NaN: one comparison
// for all six corners, without a branch each.
bool IsFinite(const Aabb& box) {
    glm::vec3 probe = box.min * 0.0f + box.max * 0.0f;
    return probe.x + probe.y + probe.z == 0.0f;
}

}  // namespace

void UniformGrid::SetCellSize(float meters) {
    if (!(meters > 0.0f) || !std::isfinite(meters)) return;
    cellSize_ = meters;
}

void UniformGrid::GatherByLowestX(const Aabb* boxes, const std::uint32_t* groups,
                                  std::size_t count) {
    // Boxes come and go by index; keep the order of those still here and add the new ones.
    if (order_.size() != count) {
        std::erase_if(order_, [count](std::uint32_t i) { return i >= count; });
        for (std::size_t i = order_.size(); i < count; ++i) {
            order_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // The one read of the boxes in no order: in last build's order, which is nearly this
    // one's, so the sort after it moves little. The boxes left out go to the end of the order.
    sorted_.resize(count);
    std::size_t finite = 0;
    leftOut_.clear();
    low_ = kInfinity;
    high_ = -kInfinity;
    for (std::uint32_t i : order_) {
        const Aabb& box = boxes[i];
        if (!IsFinite(box)) {
            leftOut_.push_back(i);
            continue;
        }
        // Field by field: a whole entry built aside and copied would be stored in halves and
        // read back whole, which the processor cannot forward.
        Entry& entry = sorted_[finite++];
        entry.box.min = box.min;
        entry.box.max = box.max;
        entry.group = groups[i];
        entry.index = i;
        low_ = std::min(low_, box.min.z);
        high_ = std::max(high_, box.max.z);
    }
    sorted_.resize(finite);
    // Insertion sort is linear on an order that is nearly right; past a budget of moves it
    // was not, and a full sort is cheaper.
    std::size_t budget = 8 * finite + 64;
    Entry* entries = sorted_.data();
    for (std::size_t i = 1; i < finite; ++i) {
        if (!(entries[i].box.min.x < entries[i - 1].box.min.x)) continue;
        const Entry moving = entries[i];
        std::size_t j = i;
        do {
            entries[j] = entries[j - 1];
            --j;
        } while (j > 0 && moving.box.min.x < entries[j - 1].box.min.x && --budget > 0);
        entries[j] = moving;
        if (budget == 0) {
            std::sort(sorted_.begin(), sorted_.end(),
                      [](const Entry& a, const Entry& b) { return a.box.min.x < b.box.min.x; });
            break;
        }
    }
    tags_.resize(finite);
    for (std::size_t place = 0; place < finite; ++place) {
        order_[place] = entries[place].index;
        tags_[place] = {entries[place].group, entries[place].index};
    }
    std::copy(leftOut_.begin(), leftOut_.end(), order_.begin() + static_cast<long>(finite));
}

void UniformGrid::FitRows(float low, float high, std::size_t boxCount) {
    // Four rows a box keep the flat array small next to the boxes, however sparse they are.
    const double limit = std::max(kFewestRows, 4.0 * static_cast<double>(boxCount));
    const double spread = static_cast<double>(high) - low;
    double depth = cellSize_;
    double rows = std::floor(spread / depth) + 1.0;
    while (rows > limit) {
        depth *= 2.0;
        rows = std::floor(spread / depth) + 1.0;
    }
    rows_ = static_cast<std::uint32_t>(rows);
    origin_ = low;
    inverseDepth_ = static_cast<float>(1.0 / depth);
}

void UniformGrid::Build(const Aabb* boxes, const std::uint32_t* groups, std::size_t count) {
    GatherByLowestX(boxes, groups, count);
    const std::size_t finite = sorted_.size();
    float low = low_, high = high_;
    if (finite == 0) low = high = 0.0f;
    FitRows(low, high, finite);

    // Any rounding here is the same for every box, and the mapping never decreases along z:
    // two boxes that overlap always share the rows between their clamped edges.
    const float origin = origin_, inverse = inverseDepth_;
    const float top = static_cast<float>(rows_ - 1);
    auto rowOf = [origin, inverse, top](float z) {
        float f = (z - origin) * inverse;
        f = f > 0.0f ? f : 0.0f;  // a NaN goes to the first row too
        f = f < top ? f : top;
        return static_cast<std::uint32_t>(f);
    };
    rowCounts_.assign(rows_, 0);
    lowRows_.resize(finite);
    highRows_.resize(finite);
    spans_.resize(finite);
    large_.clear();
    std::uint32_t* counts = rowCounts_.data();
    for (std::uint32_t place = 0; place < finite; ++place) {
        const Aabb& box = sorted_[place].box;
        const std::uint32_t lo = rowOf(box.min.z), hi = rowOf(box.max.z);
        lowRows_[place] = lo;
        highRows_[place] = hi;
        // Most boxes are shallower than a row, so they cover one row or two; those take the
        // same two steps either way, the second adding nothing when it repeats the row.
        if (hi - lo <= 1) {
            spans_[place] = Span::Short;
            ++counts[lo];
            counts[hi] += hi - lo;
        } else if (hi - lo >= kMaxRowsPerBox) {
            spans_[place] = Span::Large;
            large_.push_back(place);
        } else {
            spans_[place] = Span::Long;
            for (std::uint32_t row = lo; row <= hi; ++row) ++counts[row];
        }
    }

    // Every row gets room for its boxes, but only a row of two or more can hold a pair, so
    // only those are swept. Each swept run ends in a sentinel whose lowest x is infinite,
    // which stops every sweep without a separate test for the end of the run.
    runs_.resize(std::max<std::size_t>(runs_.size(), rows_));
    Run* runs = runs_.data();
    std::size_t runCount = 0;
    std::uint32_t offset = 0;
    for (std::uint32_t row = 0; row < rows_; ++row) {
        const std::uint32_t boxesHere = std::exchange(counts[row], offset);
        const std::uint32_t swept = boxesHere >= 2;
        runs[runCount] = {offset, offset + boxesHere, row};
        runCount += swept;
        offset += boxesHere + swept;
    }
    runCount_ = runCount;
    Placed& k = placed_;
    constexpr std::size_t kReadPast = 3;
    for (auto* field : {&k.minX, &k.minY, &k.minZ, &k.maxX, &k.maxY, &k.maxZ}) {
        field->resize(offset + kReadPast);
    }
    k.place.resize(offset + kReadPast);
    for (std::size_t i = 0; i < runCount; ++i) k.minX[runs[i].end] = kInfinity;

    // Plain pointers, and the box in locals: a store through any of them might otherwise
    // change what the others point at, for all the compiler knows.
    float *minX = k.minX.data(), *minY = k.minY.data(), *minZ = k.minZ.data();
    float *maxX = k.maxX.data(), *maxY = k.maxY.data(), *maxZ = k.maxZ.data();
    std::uint32_t* places = k.place.data();
    const Entry* entries = sorted_.data();
    const std::uint32_t *lowRows = lowRows_.data(), *highRows = highRows_.data();
    const Span* spans = spans_.data();
    // In x order, so each row's run comes out sorted by lowest x.
    for (std::uint32_t place = 0; place < finite; ++place) {
        const Span span = spans[place];
        if (span == Span::Large) continue;
        const Aabb box = entries[place].box;
        auto put = [&](std::uint32_t at, bool lowest) {
            minX[at] = box.min.x;
            minY[at] = box.min.y;
            minZ[at] = box.min.z;
            maxX[at] = box.max.x;
            maxY[at] = box.max.y;
            maxZ[at] = box.max.z;
            places[at] = place | (lowest ? kLowestRow : 0u);
        };
        const std::uint32_t lo = lowRows[place], hi = highRows[place];
        if (span == Span::Short) {
            // The high row first: when it is the low row again, the low row's own step writes
            // the same slot after it, and only that step moves the cursor on.
            put(counts[hi], false);
            counts[hi] += hi - lo;
            put(counts[lo]++, true);
            continue;
        }
        for (std::uint32_t row = lo; row <= hi; ++row) put(counts[row]++, row == lo);
    }
}

}  // namespace engine
