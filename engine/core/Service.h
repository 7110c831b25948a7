#pragma once

namespace engine {

class Component;
class Object;

/// An engine service that the frame drives (physics, input, cameras...). Services are told
/// when objects go, so nothing touches a destroyed object again.
class Service {
public:
    virtual ~Service() = default;
    /// Step 1 of a frame, after queued work and app events.
    virtual void PollInput() {}
    /// After the `OnPhysicsStep` hooks of one fixed step.
    virtual void Simulate(double /*step*/) {}
    /// End of step 5 of a frame, after routines and delayed calls and before `OnAfterFrame`:
    /// values that move over time (tweens) take this frame's value here.
    virtual void Animate() {}
    /// The object's destruction has fallen due: drop it from every list at once.
    virtual void OnObjectDoomed(Object& /*object*/) {}
    virtual void OnComponentDoomed(Component& /*component*/) {}
    /// The app went to the background (true) or came back, after the components heard it.
    virtual void OnAppPause(bool /*paused*/) {}
};

}  // namespace engine
