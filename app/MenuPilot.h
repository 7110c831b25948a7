#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ParkPlan.h"

namespace app {

/// The autopilot's hands in the menu: it answers the menu's pop-ups, claims a ready daily prize
/// and task, spends its coins in the dino park as `NextParkStep` says, and plays. It acts on a
/// beat, a tap every half second or so, so each screen has settled before it is read, and it
/// acts only through taps on what shows. It remembers the park as it last saw it, to tell from
/// a quest's result whether going home is worth it.
class MenuPilot {
public:
    /// Every control it taps is noted, by path, in `taps`.
    explicit MenuPilot(std::vector<std::string>& taps) : taps_(taps) {}

    /// A new visit to the menu begins: the daily panels may be looked at again.
    void Arrive();
    /// Looks and acts for the coming frame, in the menu scene.
    void Act();
    /// Whether the park, as last seen, offers a purchase to a player holding `coins`.
    bool HasWork(int coins) const;

private:
    bool TapNoted(const std::string& path);
    bool ActOnPanels();
    bool ActOnHub();
    void ActInPark();
    /// The park as the menu holds it, with the coins the park's counter shows.
    std::optional<ParkState> ReadPark() const;

    std::vector<std::string>& taps_;
    std::optional<ParkState> park_;
    int beat_ = 0;
    bool tasksSeen_ = false;
    bool dailySeen_ = false;
    int tasksClaims_ = 0;
    bool dailyClaimed_ = false;
};

}  // namespace app
