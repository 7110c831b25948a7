#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeId.h"

namespace engine {

class Collider;
class Object;
class RenderTexture;
class Transform;

/// A piece of behaviour on an object. Derived classes override only the hooks they need; the
/// engine calls them in the order its frame defines (see docs/ARCHITECTURE.md). Fields are
/// plain public members set by the scene builder before `OnCreate` runs.
class Component : public Referable {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Switching a component off runs `OnDeactivate` and stops its frame hooks; its routines
    /// and delayed calls go on.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// The id of the type it was made as (`TypeIdOf<T>()` of its `AddComponent<T>`).
    TypeId typeId() const { return typeId_; }
    /// Whether its class overrides `OnContactStay`, the only way to be told of it.
    bool hearsContactStay() const { return hearsContactStay_; }

    // --- Lifecycle hooks ---------------------------------------------------------------------
    /// Once, the first time the object is active in the hierarchy.
    virtual void OnCreate() {}
    /// Each time the component becomes enabled and active in the hierarchy.
    virtual void OnActivate() {}
    /// Each time it stops being so, and on destruction.
    virtual void OnDeactivate() {}
    /// Once, before the component's first frame, physics-step or contact hook.
    virtual void OnFirstFrame() {}
    /// The per-frame hooks, like `OnContactStay`, are called only on components whose class
    /// overrides them.
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    /// Delivered only to components whose class overrides it, which `AddComponent` can tell
    /// from the type alone.
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    /// Once, when destroyed (at the end of the frame, or when the scene unloads).
    virtual void OnDestroy() {}
    /// The app went to the background (true) or came back (false); delivered at the start of
    /// the frame after the event.
    virtual void OnAppPause(bool /*paused*/) {}
    /// On camera components, after the camera has rendered `source` into the frame;
    /// `destination` is the output target, or nullptr for the screen.
    virtual void OnAfterRender(RenderTexture& /*source*/, RenderTexture* /*destination*/) {}

    // --- Routines and delayed calls ----------------------------------------------------------
    /// Runs `routine` at once up to its first wait. It ends when it returns, when stopped, or
    /// when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine if it is still running, and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    /// Calls this component's `method` after `seconds` of game time. Delayed calls go on while
    /// the object is inactive, and die with the component.
    template <class T>
    void Invoke(void (T::*method)(), double seconds);
    template <class T>
    void CancelInvoke(void (T::*method)());
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const;

private:
    friend class Engine;
    friend class Object;

    void ScheduleCall(const MethodKey& key, double seconds, std::function<void()> call);
    void CancelCalls(const MethodKey& key);
    bool HasCall(const MethodKey& key) const;

    // The hooks its class overrides, known from the type when it is added: a frame costs only
    // the hooks that do something, and never visits a component for a hook it lacks.
    static constexpr std::uint8_t kHasFrame = 1, kHasPhysicsStep = 2, kHasAfterFrame = 4,
                                  kHasFirstFrame = 8;

    Object* object_ = nullptr;
    TypeId typeId_ = 0;
    bool hearsContactStay_ = false;  // its class overrides OnContactStay
    bool enabled_ = true;
    bool created_ = false;    // OnCreate has run
    bool activated_ = false;  // OnActivate has run with no OnDeactivate since
    bool firstFrameDone_ = false;
    bool doomed_ = false;  // its destruction has fallen due
    std::uint8_t hooks_ = 0;
};

template <class T>
void Component::Invoke(void (T::*method)(), double seconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall(MethodKey::Of(method), seconds, [self, method] { (self->*method)(); });
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelCalls(MethodKey::Of(method));
}

template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return HasCall(MethodKey::Of(method));
}

}  // namespace engine
