/*
 * Supplies the current time to the daily rewards, from the system or from a clock that code can
 * move. Current() falls back to the system clock whenever none is installed.
 */
#include "engine/kits/dailyrewards/RewardClock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<RewardClock>& Installed() {
    static std::unique_ptr<RewardClock> clock;
    return clock;
}

}  // namespace

RewardClock& RewardClock::Current() {
    static SystemRewardClock system;
    auto& installed = Installed();
    return installed ? *installed : system;
}

void RewardClock::Install(std::unique_ptr<RewardClock> clock) {
    // Destroys the clock installed before, so references to it from Current() must not be kept.
    Installed() = std::move(clock);
}

RewardTime SystemRewardClock::Now() const {
    return std::chrono::time_point_cast<RewardTicks>(std::chrono::system_clock::now());
}

SettableRewardClock::SettableRewardClock(RewardTime start, Elapsed elapsed)
    : start_(start), elapsed_(std::move(elapsed)) {
    // Taken as the zero point, so Now() begins exactly at `start` even if the counter is already
    // running.
    elapsedAtStart_ = ElapsedTicks();
}

RewardTicks SettableRewardClock::ElapsedTicks() const {
    if (!elapsed_) return RewardTicks{};
    return RewardTicks(static_cast<std::int64_t>(std::llround(elapsed_() * 10'000'000.0)));
}

RewardTime SettableRewardClock::Now() const {
    return start_ + (ElapsedTicks() - elapsedAtStart_);
}

void SettableRewardClock::Advance(RewardTicks by) {
    start_ += by;
}

void SettableRewardClock::Set(RewardTime time) {
    // Shifts the start by the gap between the wanted and the present time, leaving the elapsed
    // part running.
    start_ += time - Now();
}

}  // namespace engine
