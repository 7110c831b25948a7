/*
 * Checks which single step the planner picks from a roster, a coin count and a reserve. Each row
 * of one table builds a whole state through the small roster helpers and is compared with the step
 * that comes back. Rows share nothing, so they can be added or reordered freely.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ParkPlan.h"

namespace {

using app::NextParkStep;
using app::ParkState;
using app::ParkStep;
using Kind = ParkStep::Kind;

// Coins that must be left after spending. With upgrades at 300 the edge lies at 500 coins: 500 -
// 300 = 200 is allowed, while 499 would leave 199.
constexpr int kReserve = 200;

// A small roster: a starter owned from the start and two to buy, each upgrade 300, tops 100.
ParkState Roster(int coins, std::vector<ParkState::Entry> entries, int selected = 0) {
    ParkState park;
    park.coins = coins;
    park.entries = std::move(entries);
    park.selected = selected;
    return park;
}

ParkState::Entry Owned(int level, int maxLevel = 100) {
    return {.owned = true, .price = 0, .upgradePrice = 300, .level = level, .maxLevel = maxLevel};
}

// Level 40 lies below every top used here, so a locked entry still has levels to gain once bought.
ParkState::Entry Locked(int price, int maxLevel = 100) {
    return {.owned = false, .price = price, .upgradePrice = 300, .level = 40, .maxLevel = maxLevel};
}

struct Case {
    const char* what;
    ParkState park;
    // Written as {} in a row, this is a default-made step and means that nothing is to be done.
    ParkStep step;
};

TEST(ParkPlan, KeepsTheReserveAndFollowsTheRoster) {
    // The buying edge for the entry at 2500 is 2500 + 200 = 2700 coins, hence the rows at 2700 and
    // 2699. Rows with 9000 or 99999 coins take money out of the question, so the roster alone
    // decides.
    const Case cases[] = {
        {"an upgrade that leaves the reserve exactly",
         Roster(500, {Owned(40), Locked(2500)}),
         {Kind::upgrade, 0}},
        {"an upgrade that would dig into the reserve waits",
         Roster(499, {Owned(40), Locked(2500)}),
         {}},
        {"below its top the selected one is upgraded, not a new one bought",
         Roster(9000, {Owned(90), Locked(2500)}),
         {Kind::upgrade, 0}},
        {"at its top the next locked one is bought with the reserve kept",
         Roster(2700, {Owned(100), Locked(2500), Locked(4000)}),
         {Kind::buy, 1}},
        {"one coin short of keeping the reserve buys nothing",
         Roster(2699, {Owned(100), Locked(2500), Locked(4000)}),
         {}},
        {"a cheaper locked one further on is bought when the next is too dear",
         Roster(2700, {Owned(100), Locked(4000), Locked(2500)}),
         {Kind::buy, 2}},
        {"a locked one before the selected one is not the next",
         Roster(9000, {Owned(100), Locked(2500), Owned(100)}, 2),
         {}},
        {"a newcomer is upgraded before anything else is bought",
         Roster(9000, {Owned(100), Owned(40), Locked(2500)}),
         {Kind::upgrade, 1}},
        {"a newcomer whose levels reached the selected one's is selected",
         Roster(0, {Owned(100), Owned(100)}),
         {Kind::select, 1}},
        {"a newcomer past the selected one's levels is selected too",
         Roster(0, {Owned(90, 90), Owned(100)}),
         {Kind::select, 1}},
        {"a newcomer at its own top below the selected one's stays, and nothing is bought",
         Roster(99999, {Owned(150), Owned(100), Locked(2500, 150)}),
         {}},
        {"the newest of two owned beyond the selected one is the newcomer",
         Roster(9000, {Owned(100), Owned(100), Owned(40)}),
         {Kind::upgrade, 2}},
        {"everything owned and at its top leaves nothing to do",
         Roster(99999, {Owned(100), Owned(100)}, 1),
         {}},
        {"a selection the roster does not have does nothing", Roster(99999, {Owned(40)}, 3), {}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the later rows run after a mismatch, and the row's text says which one it
        // was.
        EXPECT_EQ(NextParkStep(c.park, kReserve), c.step) << c.what;
    }
}

}  // namespace
