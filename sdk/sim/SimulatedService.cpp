#include "sdk/sim/SimulatedService.h"

#include "engine/core/Engine.h"

namespace sdk {

SimulatedService::~SimulatedService() {
    Detach();
}

void SimulatedService::Attach(engine::Engine& engine) {
    Detach();
    engine.AddService(this);
    engine_ = &engine;
}

void SimulatedService::Detach() {
    // An engine that has gone is no longer current; one engine is current at a time.
    if (engine_ && engine::Engine::HasCurrent() && &engine::Engine::Current() == engine_) {
        engine_->RemoveService(this);
    }
    engine_ = nullptr;
}

void SimulatedService::PollInput() {
    Tick(engine::Engine::Current().time().unscaledDeltaTime);
}

}  // namespace sdk
