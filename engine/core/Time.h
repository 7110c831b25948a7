#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the current engine. "Game time" is scaled time: it stands still at scale 0.
struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double smoothDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1.0;
    double time = 0.0;
    double realtimeSinceStartup = 0.0;
    std::uint64_t frameCount = 0;
};

/// Read access to the clocks, for game code.
class Time {
public:
    /// The frame's clamped, scaled length; inside a physics step, the step's length.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// The scaled frame time smoothed over recent frames (also inside a physics step).
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    static float timeScale();
    static void SetTimeScale(double scale);
    /// Game time since start.
    static float time();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
};

}  // namespace engine
