#pragma once

#include <functional>
#include <memory>

#include "engine/kits/dailyrewards/RewardTime.h"

namespace engine {

/// Where the daily calendar reads the time. A window uses the system clock; headless runs and
/// tests install a settable one, so a saved calendar and a recorded run come out the same.
class RewardClock {
public:
    virtual ~RewardClock() = default;
    virtual RewardTime Now() const = 0;

    /// The installed clock; the system clock until one is installed.
    static RewardClock& Current();
    /// Puts in `clock` for every calendar; nullptr goes back to the system clock.
    static void Install(std::unique_ptr<RewardClock> clock);
};

class SystemRewardClock : public RewardClock {
public:
    RewardTime Now() const override;
};

/// A clock that starts at a given time and runs on with the seconds `elapsed` reports (the
/// real, unscaled frame time of a headless run: a paused game does not stop the calendar). It
/// can be moved either way, as a player setting a phone's clock would.
class SettableRewardClock : public RewardClock {
public:
    using Elapsed = std::function<double()>;

    /// With no `elapsed`, the clock stands still between moves.
    explicit SettableRewardClock(RewardTime start, Elapsed elapsed = {});

    RewardTime Now() const override;
    void Advance(RewardTicks by);
    void Set(RewardTime time);

private:
    RewardTicks ElapsedTicks() const;

    RewardTime start_;
    Elapsed elapsed_;
    RewardTicks elapsedAtStart_{};
};

}  // namespace engine
