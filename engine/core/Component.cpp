/*
 * Passes a component's requests on to the running engine, which keeps the routines and delayed
 * calls in its own tables with this component as owner. Switching on or off changes the flag here
 * and leaves it to the engine to run the activation hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !doomed_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A builder may switch a component off in its init, before it is attached: attaching
    // then honours the flag.
    if (!object_ || doomed_ || object_->IsDormant()) return;
    Engine& engine = Engine::Current();
    // During a build the object is only listed, and its hooks run when the outermost build ends.
    if (engine.buildDepth_ > 0) {
        engine.ListForBuild(*object_);
    } else {
        engine.RefreshComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Current().StopRoutine(handle.id);
    // The handle is emptied even if its routine had already ended; the engine ignores an unknown
    // id.
    handle = {};
}

void Component::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(*this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    const auto& routines = Engine::Current().routines_;
    auto it = routines.find(handle.id);
    // A routine that stopped itself but has not yet suspended counts as ended, and another
    // component's routine does not count as this one's.
    return it != routines.end() && !it->second.stopped && it->second.owner == this;
}

void Component::ScheduleCall(const MethodKey& key, double seconds, std::function<void()> call) {
    // Doom has already cleared this component's scheduler entries, so a call added now would
    // outlive it with a dangling pointer.
    if (doomed_) return;
    Engine& engine = Engine::Current();
    engine.scheduler_.Add(Scheduler::Kind::Call, this, {WaitCondition::Kind::GameTime, seconds, {}},
                          engine.clocks(), std::move(call), key);
}

void Component::CancelCalls(const MethodKey& key) {
    Engine::Current().scheduler_.RemoveCalls(this, key);
}

void Component::CancelInvoke() {
    // Limited to Kind::Call because the waits of this component's routines are in the scheduler
    // under the same owner and must stay.
    Engine::Current().scheduler_.RemoveOwned(this, Scheduler::Kind::Call);
}

bool Component::HasCall(const MethodKey& key) const {
    return Engine::Current().scheduler_.HasCall(this, key);
}

}  // namespace engine
