#pragma once

#include <chrono>

namespace app {

/// Paces frames to a rate by sleeping, never spinning. Each frame gets a slot one period after
/// the last one's, so the average rate holds even when single frames run a little late; a frame
/// more than a whole period late starts the schedule afresh instead of rushing to catch up.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second; 0 or less sets no limit.
    void SetRate(double framesPerSecond);
    double rate() const { return rate_; }
    /// When the next frame may start, for a frame that has just ended at `now`.
    Clock::time_point Next(Clock::time_point now);
    /// Sleeps until the next frame may start.
    void Wait();

private:
    double rate_ = 0.0;
    bool started_ = false;
    Clock::time_point slot_{};
};

}  // namespace app
