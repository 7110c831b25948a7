#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// 21 bits per axis: cells from -2^20 to 2^20 - 1, which is thousands of kilometres even with
// small cells. Coordinates beyond that clamp to the edge cell; the box test still decides.
constexpr int kCellBias = 1 << 20;
constexpr float kCellLow = -static_cast<float>(kCellBias);
constexpr float kCellHigh = static_cast<float>(kCellBias - 1);
constexpr std::uint64_t kAxisMask = (std::uint64_t{1} << 21) - 1;

std::uint64_t KeyOf(int x, int y, int z) {
    auto axis = [](int c) { return static_cast<std::uint64_t>(c + kCellBias); };
    return axis(x) << 42 | axis(y) << 21 | axis(z);
}

// Zero times a finite number is zero, and times an infinity or a NaN is NaN: one comparison
// for all six corners, without a branch each.
bool IsFinite(const Aabb& box) {
    glm::vec3 probe = box.min * 0.0f + box.max * 0.0f;
    return probe.x + probe.y + probe.z == 0.0f;
}

// std::floor is a library call on baseline x86-64, and truncating then comparing converts the
// integer back to float, which stalls. Rounding by the 1.5 * 2^23 trick stays in float until a
// single conversion at the end; it is exact for the clamped range.
int FloorToCell(float v) {
    constexpr float kRound = 12582912.0f;
    v = std::min(std::max(v, kCellLow), kCellHigh);
    float nearest = (v + kRound) - kRound;
    // An integer subtraction, so the step down compiles to a flag, not a mispredicted branch.
    return static_cast<int>(nearest) - static_cast<int>(nearest > v);
}

}  // namespace

void UniformGrid::SetCellSize(float meters) {
    if (!(meters > 0.0f) || !std::isfinite(meters)) return;
    cellSize_ = meters;
    inverseCell_ = 1.0f / meters;
}

inline glm::ivec3 UniformGrid::CellOf(const glm::vec3& point) const {
    glm::vec3 scaled = point * inverseCell_;
    return {FloorToCell(scaled.x), FloorToCell(scaled.y), FloorToCell(scaled.z)};
}

glm::ivec3 UniformGrid::CellOfKey(std::uint64_t key) {
    auto axis = [](std::uint64_t bits) { return static_cast<int>(bits & kAxisMask) - kCellBias; };
    return {axis(key >> 42), axis(key >> 21), axis(key)};
}

std::uint32_t UniformGrid::SlotFor(std::uint64_t key) {
    std::size_t mask = table_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - tableBits_));
    while (true) {
        Slot& slot = table_[i];
        if (slot.key == key) return static_cast<std::uint32_t>(i);
        if (slot.key == kEmpty) {
            slot = Slot{key, 0, 0};
            used_.push_back(static_cast<std::uint32_t>(i));
            return static_cast<std::uint32_t>(i);
        }
        i = (i + 1) & mask;
    }
}

void UniformGrid::SortByLowestX(const Aabb* boxes, std::size_t count) {
    // Boxes come and go by index; keep the order of those still here and add the new ones.
    if (order_.size() != count) {
        std::erase_if(order_, [count](std::uint32_t i) { return i >= count; });
        for (std::size_t i = order_.size(); i < count; ++i) {
            order_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // The keys sit side by side with the order, so the sort never chases an index.
    auto keyOf = [boxes](std::uint32_t box) {
        float x = boxes[box].min.x;
        return std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
    };
    orderKeys_.resize(count);
    for (std::size_t i = 0; i < count; ++i) orderKeys_[i] = keyOf(order_[i]);
    // Insertion sort is linear on an order that is nearly right; past a budget of moves it
    // was not, and a full sort is cheaper.
    std::size_t budget = 8 * count + 64;
    float* keys = orderKeys_.data();
    std::uint32_t* order = order_.data();
    for (std::size_t i = 1; i < count; ++i) {
        const float x = keys[i];
        if (!(x < keys[i - 1])) continue;
        const std::uint32_t moving = order[i];
        std::size_t j = i;
        do {
            keys[j] = keys[j - 1];
            order[j] = order[j - 1];
            --j;
        } while (j > 0 && x < keys[j - 1] && --budget > 0);
        keys[j] = x;
        order[j] = moving;
        if (budget == 0) {
            std::sort(order_.begin(), order_.end(),
                      [&keyOf](std::uint32_t a, std::uint32_t b) { return keyOf(a) < keyOf(b); });
            return;
        }
    }
}

bool UniformGrid::Place(const Aabb* boxes) {
    for (std::uint32_t slot : used_) table_[slot].key = kEmpty;
    used_.clear();
    placements_.clear();
    large_.clear();
    // Past a quarter full, probes collide often enough to cost mispredicted branches: give up,
    // and let the caller grow the table and retry.
    const std::size_t limit = table_.size() / 4;
    for (std::uint32_t i : order_) {
        const Aabb& box = boxes[i];
        if (!IsFinite(box)) {
            isLarge_[i] = 2;
            continue;
        }
        glm::ivec3 lo = CellOf(box.min), hi = CellOf(box.max);
        firstCells_[i] = lo;
        long span = static_cast<long>(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
        if (span > kMaxCellsPerBox) {
            isLarge_[i] = 1;
            continue;
        }
        isLarge_[i] = 0;
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    std::uint32_t slot = SlotFor(KeyOf(x, y, z));
                    ++table_[slot].count;
                    placements_.push_back({slot, i});
                    // Checked per cell, so even a box of many cells never fills the table.
                    if (used_.size() > limit) return false;
                }
            }
        }
    }
    return true;
}

void UniformGrid::Build(const Aabb* boxes, const std::uint32_t* groups, std::size_t count) {
    firstCells_.resize(count);
    isLarge_.resize(count);
    SortByLowestX(boxes, count);
    while (!Place(boxes)) {
        for (std::uint32_t slot : used_) table_[slot].key = kEmpty;
        used_.clear();
        table_.assign(table_.size() * 2, Slot{kEmpty, 0, 0});
        ++tableBits_;
    }

    // Each cell's run ends in a sentinel whose lowest x is infinite, which stops every sweep
    // without a separate test for the end of the run.
    Placed& k = placed_;
    const std::size_t placed = placements_.size() + used_.size();
    constexpr std::size_t kReadPast = 3;
    for (auto* field : {&k.minX, &k.minY, &k.minZ, &k.maxX, &k.maxY, &k.maxZ}) {
        field->resize(placed + kReadPast);
    }
    k.group.resize(placed + kReadPast);
    k.index.resize(placed + kReadPast);
    std::uint32_t offset = 0;
    for (std::uint32_t slot : used_) {
        table_[slot].start = offset;
        offset += table_[slot].count;
        k.minX[offset++] = std::numeric_limits<float>::infinity();
        table_[slot].count = 0;  // refilled below as the cursor
    }
    for (const Placement& p : placements_) {
        Slot& slot = table_[p.slot];
        std::uint32_t at = slot.start + slot.count++;
        const Aabb& box = boxes[p.box];
        k.minX[at] = box.min.x;
        k.minY[at] = box.min.y;
        k.minZ[at] = box.min.z;
        k.maxX[at] = box.max.x;
        k.maxY[at] = box.max.y;
        k.maxZ[at] = box.max.z;
        k.group[at] = groups[p.box];
        k.index[at] = p.box;
    }

    all_.clear();
    bool anyLarge = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (isLarge_[i] == 1) {
            large_.push_back({boxes[i], groups[i], static_cast<std::uint32_t>(i)});
            anyLarge = true;
        }
    }
    if (!anyLarge) return;
    for (std::size_t i = 0; i < count; ++i) {
        if (isLarge_[i] == 2) continue;
        all_.push_back({boxes[i], groups[i], static_cast<std::uint32_t>(i)});
    }
}

}  // namespace engine
