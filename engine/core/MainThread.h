#pragma once

#include <functional>

namespace engine {

/// The one way back to the main thread: work posted from any thread runs at the start of the
/// next frame, in the order posted.
class MainThread {
public:
    static void Post(std::function<void()> work);
    /// Runs everything posted so far; the engine calls it at the start of each frame.
    static void Drain();
};

}  // namespace engine
