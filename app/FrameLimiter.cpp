/*
 * Turns a frame rate into a schedule of start times on a steady clock, which Wait sleeps towards.
 */
#include "app/FrameLimiter.h"

#include <thread>

namespace app {

void FrameLimiter::SetRate(double framesPerSecond) {
    rate_ = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
}

FrameLimiter::Clock::time_point FrameLimiter::Next(Clock::time_point now) {
    if (rate_ <= 0.0) {
        started_ = false;
        return now;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
    if (!started_) {
        started_ = true;
        slot_ = now + period;
    } else {
        slot_ += period;
        // At 50 fps, with the new slot at 120 ms, a frame ending at 135 keeps it; one ending at
        // 145 restarts from 145.
        if (slot_ + period < now) slot_ = now;
    }
    return slot_;
}

void FrameLimiter::Wait() {
    const Clock::time_point next = Next(Clock::now());
    if (next > Clock::now()) std::this_thread::sleep_until(next);
}

}  // namespace app
