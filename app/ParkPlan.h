#pragma once

#include <vector>

namespace app {

/// Coins a thrifty player keeps in hand after every purchase.
inline constexpr int kCoinReserve = 200;

/// The dino park as the autopilot sees it: each roster entry with its prices and levels, the
/// coins in hand and which entry is selected.
struct ParkState {
    struct Entry {
        bool owned = false;
        int price = 0;         // coins to buy it
        int upgradePrice = 0;  // coins for one upgrade
        int level = 0;         // its health level; the four levels rise together
        int maxLevel = 0;      // no upgrade beyond this
    };
    std::vector<Entry> entries;
    int selected = 0;
    int coins = 0;
};

/// What a thrifty player does next in the park.
struct ParkStep {
    enum class Kind { none, upgrade, buy, select };
    Kind kind = Kind::none;
    int entry = -1;

    bool operator==(const ParkStep&) const = default;
};

/// The autopilot's way with its coins, keeping `reserve` in hand after every purchase: it
/// upgrades the selected dinosaur up to its top; then it buys the first locked one after it
/// that it can afford and upgrades that one, which it selects once its levels reach the
/// selected one's. One whose top lies below them is upgraded to its top and left there, and
/// the plan then buys nothing more. A dinosaur owned beyond the selected one is such a
/// newcomer, so the plan holds no memory of its own and takes up an older save as it finds it.
ParkStep NextParkStep(const ParkState& park, int reserve);

}  // namespace app
