#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/ui/Signal.h"

namespace engine {

class Sprite;

/// One day's prize: its label, its amount (what the amount means is the game's business) and
/// its picture.
struct DailyPrize {
    std::string unit;
    int reward = 0;
    std::shared_ptr<const Sprite> sprite;
};

/// What the store remembers of the last claim.
struct DailyClaimRecord {
    /// Absent before the first claim, and when the saved time cannot be read.
    std::optional<RewardTime> lastTime;
    int lastDay = 0;
};

/// The day that can be claimed at `now` (1-based), or 0 for none: day 1 before any claim;
/// nothing within 24 hours of the last claim, nor before it (a clock set back); the next day
/// from 24 up to 48 hours after it, or day 1 after the last day or a day beyond the calendar;
/// day 1 again from 48 hours on.
int ClaimableDay(const DailyClaimRecord& record, RewardTime now, int dayCount);

/// The prizes of the days, in day order, and the claim. Its state lives in the store under
/// "LastRewardTime" and "LastReward"; the time comes from `RewardClock::Current()`.
class DailyRewardCalendar : public Component {
public:
    std::vector<DailyPrize> prizes;

    /// The calendar of the loaded scene, or nullptr.
    static DailyRewardCalendar* Instance();
    /// Raised with the day being claimed, before the claim is recorded. Static, so a listener
    /// may subscribe before the calendar's scene has built it.
    static Signal<void(int)>& PrizeClaimed();

    /// The prize of day `day` (entry day - 1), or nullptr outside the calendar.
    const DailyPrize* PrizeOfDay(int day) const;
    int ClaimableDayNow() const;
    /// The last claim as stored.
    static DailyClaimRecord Record();
    /// Claims today's day: raises the event, stores the time and the day, then flushes the
    /// store. Returns the day, or 0 when nothing was claimable (and nothing changed).
    int Claim();
    /// Where a headless run's clock starts: the later of 2025-01-01T08:00:00Z and the saved
    /// claim, so a run on an old save never sees the clock go back.
    static RewardTime HeadlessStartTime();

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
