/*
 * Reads the current engine's clocks afresh on each call and narrows the times from double to float
 * for game code.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& Clocks() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return static_cast<float>(Clocks().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Clocks().unscaledDeltaTime);
}
float Time::smoothDeltaTime() {
    return static_cast<float>(Clocks().smoothDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Clocks().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(double seconds) {
    // Zero or a negative step is ignored and the previous one stays.
    if (seconds > 0.0) Engine::Current().time().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return static_cast<float>(Clocks().timeScale);
}
void Time::SetTimeScale(double scale) {
    // A negative scale becomes 0, so it can stop game time but not reverse it.
    Engine::Current().time().timeScale = scale < 0.0 ? 0.0 : scale;
}
// Float precision shrinks as the value grows: near 100000 seconds, neighbouring values are 1/128
// second apart.
float Time::time() {
    return static_cast<float>(Clocks().time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clocks().realtimeSinceStartup);
}
std::uint64_t Time::frameCount() {
    return Clocks().frameCount;
}

}  // namespace engine
