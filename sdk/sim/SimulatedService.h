#pragma once

#include "engine/core/Service.h"

namespace engine {
class Engine;
}

namespace sdk {

/// A simulated outside service that the engine's frame drives: once attached, it advances by
/// each frame's unscaled time at the start of the frame, so a run with fixed frame times is
/// the same every time and never waits on a wall clock.
class SimulatedService : public engine::Service {
public:
    SimulatedService() = default;
    SimulatedService(const SimulatedService&) = delete;
    SimulatedService& operator=(const SimulatedService&) = delete;
    /// Detaches from the engine if that engine is still the current one.
    ~SimulatedService() override;

    /// From now on each frame of `engine` ticks this service. Attach after the engine is made,
    /// and destroy (or detach) the service before the engine goes.
    void Attach(engine::Engine& engine);
    void Detach();

    /// Advances the simulation by `realSeconds`; called on the engine's main thread. Tests
    /// without an engine may call it directly.
    virtual void Tick(double realSeconds) = 0;

    void PollInput() override;

private:
    engine::Engine* engine_ = nullptr;
};

}  // namespace sdk
