/*
 * Works out one step from the given state alone: first the furthest owned dinosaur beyond the
 * selected one, then the selected one's own upgrades, then a purchase. Too few coins for an
 * upgrade ends the plan instead of falling through to a purchase.
 */
#include "app/ParkPlan.h"

namespace app {

ParkStep NextParkStep(const ParkState& park, int reserve) {
    using Kind = ParkStep::Kind;
    const int count = static_cast<int>(park.entries.size());
    if (park.selected < 0 || park.selected >= count) return {};
    const ParkState::Entry& selected = park.entries[static_cast<std::size_t>(park.selected)];
    // With 500 coins and a reserve of 200, a price of 300 passes and 301 does not.
    auto affords = [&](int price) { return park.coins - price >= reserve; };
    for (int i = count - 1; i > park.selected; --i) {
        const ParkState::Entry& rising = park.entries[static_cast<std::size_t>(i)];
        if (!rising.owned) continue;
        if (rising.level >= selected.level) return {Kind::select, i};
        // One whose top lies below the selected one's levels stays where it is.
        if (rising.level < rising.maxLevel && affords(rising.upgradePrice)) {
            return {Kind::upgrade, i};
        }
        return {};
    }
    if (selected.level < selected.maxLevel) {
        if (affords(selected.upgradePrice)) return {Kind::upgrade, park.selected};
        return {};
    }
    for (int i = park.selected + 1; i < count; ++i) {
        const ParkState::Entry& entry = park.entries[static_cast<std::size_t>(i)];
        if (!entry.owned && affords(entry.price)) return {Kind::buy, i};
    }
    return {};
}

}  // namespace app
