#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Signal.h"

namespace game {

class NotifyMark;

/// Pays the daily calendar's prizes into the game: coins into the balance, or a dinosaur
/// unlocked in the dino park. Prizes are paid only while its object is active. It also keeps
/// the daily badges showing while a prize waits.
class DailyRewardHandler : public engine::Component {
public:
    /// The roster entry a dinosaur day (a prize of 0) unlocks: entry 2 on day 2, entry 4 on
    /// any other day.
    static int RosterEntryOfDay(int day);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    /// The handler of the calendar's claim event, raised before the claim is recorded.
    void OnDailyPrizeClaimed(int day);

private:
    void ShowBadges(bool claimable);
    /// At start, then once a second: the badge follows the clock even while no one taps.
    engine::Routine KeepBadgesCurrent();

    engine::Signal<void(int)>::ListenerId claimListener_ = 0;
    std::vector<engine::Ref<NotifyMark>> badges_;
    bool badgesFound_ = false;
};

}  // namespace game
