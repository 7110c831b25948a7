#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace sdk::sim {

/// The simulation's own clock: real seconds handed in by the frame, never the game's scaled
/// time, so a paused game still sees its ads load and close. Actions fall due after a delay
/// and run in the order they fell due (ties in the order they were scheduled).
class Timeline {
public:
    double now() const { return now_; }

    void After(double delay, std::function<void()> action) {
        entries_.emplace(Key{now_ + delay, nextSequence_++}, std::move(action));
    }

    /// Moves the clock on and runs what has fallen due. What those actions schedule waits for
    /// the next advance even when due at once, so an answer that asks again at once (a failed
    /// load retried on the spot) cannot spin inside one frame.
    void Advance(double seconds) {
        now_ += seconds;
        std::vector<std::function<void()>> due;
        auto end = entries_.begin();
        // Frame lengths such as 1/60 do not add up exactly; a latency of 1.5 s must still be
        // met on the 90th frame, not the 91st.
        while (end != entries_.end() && end->first.first <= now_ + kTolerance) {
            due.push_back(std::move(end->second));
            ++end;
        }
        entries_.erase(entries_.begin(), end);
        // A game handler that throws is the game's fault, not the frame's: it is logged and
        // the other answers still arrive, as a real SDK would go on.
        for (auto& action : due) {
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("an ad event handler threw: ") + e.what());
            }
        }
    }

    bool empty() const { return entries_.empty(); }

private:
    static constexpr double kTolerance = 1e-7;
    using Key = std::pair<double, std::uint64_t>;

    double now_ = 0.0;
    std::uint64_t nextSequence_ = 0;
    std::map<Key, std::function<void()>> entries_;
};

}  // namespace sdk::sim
