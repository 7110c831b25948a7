/*
 * Runs the frame and owns the objects, the routines and the order in which hooks are called.
 * Destruction has two stages: Doom marks things and empties their refs at once, and FlushDestroyed
 * later runs the destroy hooks and frees the memory, so that passes can walk raw pointers
 * meanwhile. Activation goes through RefreshComponent, which compares the wanted state with the
 * actual one; a build holds it back until EndBuild. Hooks may create, destroy or stop things while
 * a loop runs, so the loops here go by index and a fixed count, or over copies and refs.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SaveMoments.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
// A frame that holds this much less than a whole step still counts it, so that sums of frame
// times such as 1/60 land on whole steps.
constexpr double kStepEpsilon = 1e-9;
constexpr int kMaxStepsPerFrame = 8;
constexpr double kSmoothing = 0.2;
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    if (current_) {
        std::fprintf(stderr, "engine: a second engine was created while one is current\n");
        std::abort();
    }
    current_ = this;
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maximumDeltaTime = options.maximumDeltaTime;
    Random::InitState(options.seed);
}

Engine::~Engine() {
    insideFrame_ = false;
    for (auto& object : objects_) {
        // Dooming the roots is enough, since Doom takes in their whole subtrees.
        if (!object->parent() && !object->doomed_) Doom(*object);
    }
    FlushDestroyed();
    for (auto& [id, routine] : routines_) routine.handle.destroy();
    routines_.clear();
    scheduler_.Clear();
    // Cleared last, because the destroy hooks run above may still call Engine::Current, which
    // aborts without an engine.
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) {
        std::fprintf(stderr, "engine: no engine is running\n");
        std::abort();
    }
    return *current_;
}

bool Engine::HasCurrent() {
    return current_ != nullptr;
}

template <class Call>
void Engine::ForEachService(Call&& call) {
    // By index: a hook may make a service on first use, which grows the list under us.
    for (std::size_t i = 0; i < services_.size(); ++i) call(*services_[i]);
}

Scheduler::Clocks Engine::clocks() const {
    return {time_.time, time_.realtimeSinceStartup, time_.frameCount};
}

// --- Objects and activation ----------------------------------------------------------------

Object* Engine::Adopt(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    // An object made while a template is being built stays dormant: it is left out of the root
    // list, and its components join no pass and get no hooks.
    raw->dormant_ = dormantDepth_ > 0;
    objects_.push_back(std::move(object));
    rootsStale_ = true;
    if (buildDepth_ > 0 && !raw->dormant_) ListForBuild(*raw);
    return raw;
}

void Engine::AttachComponent(Object& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = &object;
    if (raw->hearsContactStay_) object.hearsContactStay_ = true;
    object.components_.push_back(std::move(component));
    if (object.dormant_) return;
    // A component added to an object already doomed is marked doomed as well. It joins no list,
    // runs no hooks and is freed with its object.
    if (object.doomed_) {
        raw->doomed_ = true;
        raw->InvalidateRefs();
        return;
    }
    components_.push_back(raw);
    // A class without a first-frame hook has nothing to wait for. One with it also sits in
    // every pass until it has had it, so it gets it at its first pass after an activation
    // whichever hooks it has.
    const bool waits = (raw->hooks_ & Component::kHasFirstFrame) != 0;
    raw->firstFrameDone_ = !waits;
    if (waits) firstFramePending_.push_back(raw);
    if (waits || (raw->hooks_ & Component::kHasPhysicsStep)) physicsStepList_.push_back(raw);
    if (waits || (raw->hooks_ & Component::kHasFrame)) frameList_.push_back(raw);
    if (waits || (raw->hooks_ & Component::kHasAfterFrame)) afterFrameList_.push_back(raw);
    if (buildDepth_ > 0) {
        ListForBuild(object);
    } else {
        RefreshComponent(*raw);
    }
}

void Engine::ListForBuild(Object& object) {
    // The flag keeps an object from being listed twice, for instance when it is created and then
    // given three components in one build. Hooks later run in the order of first listing.
    if (object.inBuild_) return;
    object.inBuild_ = true;
    buildList_.push_back(&object);
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost runs hooks: going from depth 2 to 1 returns here, from 1
    // to 0 goes on.
    if (--buildDepth_ > 0) return;
    // Hooks of objects made by the hooks below run at once, outside this build.
    std::vector<Object*> built = std::move(buildList_);
    buildList_.clear();
    // Refs rather than pointers, because a hook of one object may destroy another further down the
    // list.
    std::vector<Ref<Object>> refs(built.begin(), built.end());
    for (Object* object : built) object->inBuild_ = false;
    for (auto& ref : refs) {
        if (Object* object = ref.get()) RefreshObject(*object);
    }
}

void Engine::OnActivationChanged(Object& object) {
    if (object.dormant_ || object.doomed_) return;
    // Pre-order over the subtree, parents before children.
    std::vector<Ref<Object>> subtree;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        subtree.emplace_back(o);
        const auto& children = o->transform().children();
        // Children are pushed last to first, so the first is popped next. With children A and B
        // the stack takes B, then A; A and its whole subtree come out before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->object());
        }
    }
    // The subtree was collected before the first hook runs, so hooks that reparent or destroy
    // objects cannot upset the walk. Those destroyed meanwhile read empty and are skipped.
    for (auto& ref : subtree) {
        Object* o = ref.get();
        if (!o) continue;
        if (buildDepth_ > 0) {
            ListForBuild(*o);
        } else {
            RefreshObject(*o);
        }
    }
}

void Engine::RefreshObject(Object& object) {
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* component = object.components_[i].get();
        if (!component->doomed_) RefreshComponent(*component);
        if (object.doomed_) return;
    }
    // The state is read again here, as a hook above may have changed it. Routines end only when
    // the object is inactive; a component that is merely disabled keeps its own.
    if (!object.activeInHierarchy()) {
        for (auto& component : object.components_) StopRoutinesOf(*component);
    }
}

// Calling this again with nothing changed does nothing. Each flag is set before its hook, so a
// hook that leads back here, say through SetEnabled, does not run itself a second time.
void Engine::RefreshComponent(Component& c) {
    Object& object = *c.object_;
    bool objectActive = object.activeInHierarchy();
    // Enabled is not asked here, so a component switched off still gets OnCreate once its object
    // is active.
    if (objectActive && !c.created_) {
        c.created_ = true;
        c.OnCreate();
        if (c.doomed_) return;
        // OnCreate may have deactivated the object or disabled this component, in which case
        // OnActivate must not follow.
        objectActive = object.activeInHierarchy();
    }
    bool shouldBeActive = objectActive && c.enabled_;
    if (shouldBeActive && !c.activated_) {
        c.activated_ = true;
        c.OnActivate();
    } else if (!shouldBeActive && c.activated_) {
        c.activated_ = false;
        c.OnDeactivate();
    }
}

Object* Engine::BuildTemplate(const std::function<Object*()>& factory) {
    // A depth rather than a flag, so a factory that builds another template inside its own stays
    // dormant after the inner one returns.
    ++dormantDepth_;
    Object* root = factory();
    --dormantDepth_;
    return root;
}

const std::vector<Object*>& Engine::RootList() const {
    // The list is rebuilt on the first call after something marks it stale, in the order the
    // objects were created. A reference to it held across a creation or destruction may therefore
    // change under its holder.
    if (rootsStale_) {
        roots_.clear();
        for (const auto& object : objects_) {
            if (!object->parent() && !object->dormant_ && !object->doomed_)
                roots_.push_back(object.get());
        }
        rootsStale_ = false;
    }
    return roots_;
}

Object* Engine::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    // "Hud/Panel/Title" splits into the root "Hud" and the rest "Panel/Title". Without a slash the
    // whole path is the root's name and the rest is empty.
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    // Scene objects shadow survivors of the same name.
    for (bool survivors : {false, true}) {
        for (Object* root : RootList()) {
            if (root->survivor_ != survivors || root->name != rootName) continue;
            if (rest.empty()) return root;
            // A root of the right name that lacks the rest of the path does not end the search;
            // another root may share its name.
            if (Object* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

// --- Destruction ---------------------------------------------------------------------------

void Destroy(Object* object, double delay) {
    if (!object || !object->IsAlive() || object->IsDormant()) return;
    Engine& engine = Engine::Current();
    if (delay > 0.0) {
        // The object may be destroyed before the delay is over, and then the ref reads empty and
        // the call does nothing. The entry has no owner, so dooming a component does not cancel
        // it.
        Ref<Object> target(object);
        engine.scheduler_.Add(Scheduler::Kind::Destroy, nullptr,
                              {WaitCondition::Kind::GameTime, delay, {}}, engine.clocks(),
                              [target] {
                                  if (Object* o = target.get()) Engine::Current().Doom(*o);
                              });
        return;
    }
    engine.Doom(*object);
}

void Destroy(Component* component, double delay) {
    if (!component || !component->IsAlive() || component->object().IsDormant()) return;
    Engine& engine = Engine::Current();
    if (delay > 0.0) {
        Ref<Component> target(component);
        engine.scheduler_.Add(Scheduler::Kind::Destroy, nullptr,
                              {WaitCondition::Kind::GameTime, delay, {}}, engine.clocks(),
                              [target] {
                                  if (Component* c = target.get()) Engine::Current().Doom(*c);
                              });
        return;
    }
    engine.Doom(*component);
}

void Engine::Doom(Object& object) {
    if (object.doomed_) return;
    // Marked before the children and components are doomed: they check this flag and, finding
    // their owner going, do not list themselves for separate destruction.
    object.doomed_ = true;
    rootsStale_ = true;
    for (Transform* child : object.transform().children()) Doom(child->object());
    for (auto& component : object.components_) {
        if (!component->doomed_) Doom(*component);
    }
    // Refs must be empty before the services are told, since the camera system drops group members
    // by looking for empty refs.
    object.InvalidateRefs();
    ForEachService([&](Service& s) { s.OnObjectDoomed(object); });
    // Only the top of a doomed subtree is listed; RunDestroyHooks reaches the rest through it.
    if (!object.parent() || !object.parent()->doomed_) doomedObjects_.push_back(&object);
}

void Engine::Doom(Component& component) {
    if (component.doomed_) return;
    component.doomed_ = true;
    component.InvalidateRefs();
    // Routines and scheduler entries go at once rather than at the end of the frame, so nothing
    // scheduled can call into the component after this point.
    StopRoutinesOf(component);
    scheduler_.RemoveAllOwned(&component);
    ForEachService([&](Service& s) { s.OnComponentDoomed(component); });
    if (!component.object_->doomed_) doomedComponents_.push_back(&component);
}

void Engine::FlushDestroyed() {
    // Hooks below may destroy more; go on until nothing is left.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        // Both lists are taken over before any hook runs, so what a hook dooms goes into fresh
        // lists and is handled by the next turn of the loop.
        std::vector<Component*> components = std::move(doomedComponents_);
        std::vector<Object*> objects = std::move(doomedObjects_);
        doomedComponents_.clear();
        doomedObjects_.clear();
        // An object destroyed before its parent goes down with the parent.
        std::erase_if(objects, [](Object* o) {
            for (Object* p = o->parent(); p; p = p->parent()) {
                if (p->doomed_) return true;
            }
            return false;
        });
        // The pass lists hold raw pointers, so doomed components have to leave them before
        // anything is freed below.
        for (auto* list : {&components_, &firstFramePending_, &physicsStepList_, &frameList_,
                           &afterFrameList_}) {
            std::erase_if(*list, [](Component* c) { return c->doomed_; });
        }
        // Single components go before whole objects and are erased from their owner, so an object
        // doomed later in the same frame does not run their hooks a second time.
        for (Component* c : components) {
            if (c->activated_) {
                c->activated_ = false;
                c->OnDeactivate();
            }
            // A component whose object was never active has had no OnCreate and gets no OnDestroy
            // either.
            if (c->created_) c->OnDestroy();
            std::erase_if(c->object_->components_,
                          [c](const auto& owned) { return owned.get() == c; });
        }
        for (Object* object : objects) RunDestroyHooks(*object);
        // Objects are freed only after the hooks of the whole batch, so a destroy hook can still
        // reach others that are going with it.
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->released_; });
        rootsStale_ = true;
    }
}

void Engine::RunDestroyHooks(Object& root) {
    // Children first, for both kinds of hooks.
    std::vector<Object*> postOrder;
    std::function<void(Object&)> collect = [&](Object& o) {
        for (Transform* child : o.transform().children()) collect(child->object());
        postOrder.push_back(&o);
    };
    collect(root);
    // Two separate loops, so the whole tree has been deactivated before the first OnDestroy runs.
    for (Object* o : postOrder) {
        for (auto& c : o->components_) {
            if (c->activated_) {
                c->activated_ = false;
                c->OnDeactivate();
            }
        }
    }
    for (Object* o : postOrder) {
        for (auto& c : o->components_) {
            if (c->created_) c->OnDestroy();
        }
    }
    // A parent that lives on must not keep a pointer to a child about to be freed.
    root.transform().DetachFromParent();
    for (Object* o : postOrder) o->released_ = true;
}

// --- Routines ------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // Only the object's state counts: a disabled component on an active object may start routines.
    if (owner.doomed_ || !owner.object_->activeInHierarchy()) {
        Log::Warning("a routine cannot start on an inactive object: " + owner.object_->name);
        return {};
    }
    std::uint64_t id = nextRoutineId_++;
    // From here the engine owns the coroutine and has to destroy it, which FinishIfDone does.
    Routine::Handle handle = routine.Release();
    handle.promise().id = id;
    routines_[id] = RoutineState{handle, &owner};
    Resume(id);
    // A routine that ended before its first wait has already been erased, so the caller gets an
    // empty handle.
    return routines_.contains(id) ? RoutineHandle{id} : RoutineHandle{};
}

void Engine::Resume(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    // The wait that led here is over, so its entry must not be removed again later.
    it->second.waitEntry = 0;
    // While this is set FinishIfDone leaves the routine alone, because destroying a coroutine that
    // is still executing is undefined behaviour.
    it->second.running = true;
    Routine::Handle handle = it->second.handle;
    handle.resume();
    // The routine may have started or stopped others, so look it up again.
    it = routines_.find(routineId);
    if (it != routines_.end()) it->second.running = false;
    FinishIfDone(routineId);
}

void Engine::FinishIfDone(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end() || it->second.running) return;
    if (it->second.handle.done() || it->second.stopped) {
        // A routine stopped in the middle of a wait still has its wake-up in the scheduler.
        if (it->second.waitEntry) scheduler_.Remove(it->second.waitEntry);
        it->second.handle.destroy();
        routines_.erase(it);
    }
}

void Engine::StopRoutine(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    // A routine that stops itself is torn down when it next suspends, not under its own feet.
    it->second.stopped = true;
    FinishIfDone(routineId);
}

void Engine::StopRoutinesOf(const Component& owner) {
    // The ids are collected first because StopRoutine erases from routines_, which would
    // invalidate the iterator of this loop.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, routine] : routines_) {
        if (routine.owner == &owner) ids.push_back(id);
    }
    for (std::uint64_t id : ids) StopRoutine(id);
}

namespace detail {
void SuspendRoutine(std::uint64_t routineId, WaitCondition condition) {
    Engine& engine = Engine::Current();
    auto it = engine.routines_.find(routineId);
    // A routine stopped while it ran books no wake-up; Resume destroys it as soon as control
    // returns there.
    if (it == engine.routines_.end() || it->second.stopped) return;
    // The callback keeps the id and not the handle, so a wake-up for a routine that has gone finds
    // nothing to resume.
    it->second.waitEntry = engine.scheduler_.Add(
        Scheduler::Kind::Resume, it->second.owner, std::move(condition), engine.clocks(),
        [routineId] { Engine::Current().Resume(routineId); });
}
}  // namespace detail

// --- The frame -----------------------------------------------------------------------------

bool Engine::PrepareHook(Component& c) {
    if (c.doomed_ || !c.activated_) return false;
    // A component activated after this frame's RunFirstFrames gets its OnFirstFrame here, just
    // before its first other hook. The activation is checked again afterwards, as that hook may
    // switch the component off.
    if (!c.firstFrameDone_) {
        c.firstFrameDone_ = true;
        c.OnFirstFrame();
        if (c.doomed_ || !c.activated_) return false;
    }
    return true;
}

template <class Hook>
void Engine::RunPass(std::vector<Component*>& list, std::uint8_t hookBit, Hook&& hook) {
    // Components made during the pass sit past `count` and start next time.
    const std::size_t count = list.size();
    bool waitersDone = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!PrepareHook(*c)) continue;
        if (c->hooks_ & hookBit) {
            hook(*c);
        } else {
            waitersDone = true;
        }
    }
    // Those that sat here only for their first frame, and have had it, leave for good.
    if (!waitersDone) return;
    // Taken after the hooks have run, since additions may have moved the storage. The range stops
    // at the old count, so newcomers behind it stay.
    auto end = list.begin() + static_cast<std::ptrdiff_t>(count);
    list.erase(std::remove_if(list.begin(), end,
                              [hookBit](const Component* c) {
                                  return !(c->hooks_ & hookBit) && c->firstFrameDone_;
                              }),
               end);
}

void Engine::Frame(double unscaledDelta) {
    insideFrame_ = true;
    unscaledDelta = std::max(0.0, unscaledDelta);
    // The limit applies to game time only. A frame of 2 s with a maximum of 0.1 and a time scale
    // of 0.5 moves game time by 0.05 and real time by the full 2.
    double clamped = std::min(unscaledDelta, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.realtimeSinceStartup += unscaledDelta;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    // The first frame sets the starting value, and later ones move a fifth of the way: from 0.010
    // with a new delta of 0.020 it becomes 0.012.
    time_.smoothDeltaTime =
        time_.frameCount == 1
            ? time_.deltaTime
            : time_.smoothDeltaTime + kSmoothing * (time_.deltaTime - time_.smoothDeltaTime);

    // 1. Work from other threads, app events, input.
    MainThread::Drain();
    DeliverAppEvents();
    ForEachService([](Service& s) { s.PollInput(); });
    // 2.
    RunFirstFrames();
    // 3.
    RunPhysicsSteps();
    // 4.
    RunPass(frameList_, Component::kHasFrame, [](Component& c) { c.OnFrame(); });
    // 5.
    scheduler_.RunDue(clocks());
    // Runs after the frame hooks and due calls but before the after-frame pass, so the camera
    // brain takes its pose once this frame's animation is done.
    ForEachService([](Service& s) { s.Animate(); });
    // 6.
    RunPass(afterFrameList_, Component::kHasAfterFrame, [](Component& c) { c.OnAfterFrame(); });
    // 7.
    FlushDestroyed();
    if (pendingScene_) {
        // The request is taken out before the load, so one made by the new scene's own hooks is
        // kept for the next frame instead of being wiped.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        ApplySceneLoad(name);
    }
    insideFrame_ = false;
    // 8.
    if (renderer_) renderer_->Render(*this);
}

void Engine::RunFrames(int count, double unscaledDelta) {
    for (int i = 0; i < count; ++i) Frame(unscaledDelta);
}

void Engine::RunSeconds(double seconds, double unscaledDelta) {
    // A part frame rounds up: 0.25 s at 0.1 s a frame runs 3 frames. The small subtraction stops a
    // quotient that lands a rounding error above a whole number from adding a frame.
    auto frames = static_cast<int>(std::ceil(seconds / unscaledDelta - 1e-9));
    RunFrames(frames, unscaledDelta);
}

void Engine::DeliverAppEvents() {
    // An event queued by a hook during delivery goes into the emptied list and waits for the next
    // frame.
    std::vector<bool> events = std::move(appEvents_);
    appEvents_.clear();
    for (bool paused : events) {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (PrepareHook(*c)) c->OnAppPause(paused);
        }
        ForEachService([paused](Service& service) { service.OnAppPause(paused); });
        // A paused app may never come back, so what the components have just saved goes to disk.
        if (paused) SaveMoments::Reached();
    }
}

void Engine::QueueAppPause(bool paused) {
    appEvents_.push_back(paused);
}

void Engine::RunFirstFrames() {
    std::vector<Component*>& list = firstFramePending_;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) PrepareHook(*list[i]);
    auto end = list.begin() + static_cast<std::ptrdiff_t>(count);
    // Components that are still inactive have not had their hook and stay pending for a later
    // frame.
    list.erase(
        std::remove_if(list.begin(), end, [](const Component* c) { return c->firstFrameDone_; }),
        end);
}

void Engine::RunPhysicsSteps() {
    lastFrameSteps_ = 0;
    if (time_.timeScale <= 0.0) return;
    double frameDelta = time_.deltaTime;
    accumulator_ += frameDelta;
    double step = time_.fixedDeltaTime;
    // Whole steps are used up and the remainder carries over. With a step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01; the next 0.05 makes 0.06 and runs three.
    while (accumulator_ + kStepEpsilon >= step) {
        // With a step of 0.02 and 0.35 s to catch up, eight steps use 0.16 and the remaining 0.19
        // is cut to 0.01.
        if (lastFrameSteps_ == kMaxStepsPerFrame) {
            // A stall: drop the backlog rather than spiral into ever longer frames.
            accumulator_ = std::fmod(accumulator_, step);
            break;
        }
        accumulator_ -= step;
        ++lastFrameSteps_;
        // Physics hooks see the step as the delta time; the frame's own value is put back after
        // the loop.
        time_.deltaTime = step;
        RunPass(physicsStepList_, Component::kHasPhysicsStep,
                [](Component& c) { c.OnPhysicsStep(); });
        ForEachService([step](Service& s) { s.Simulate(step); });
    }
    // A step granted by the epsilon can leave the accumulator just below zero.
    accumulator_ = std::max(0.0, accumulator_);
    time_.deltaTime = frameDelta;
}

// --- Scenes --------------------------------------------------------------------------------

bool Engine::LoadSceneNow(std::string_view name) {
    // Inside a frame the passes still walk the objects a load would free: wait for its end.
    if (insideFrame_) return SceneManager::LoadScene(name);
    if (!SceneManager::Find(name)) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    ApplySceneLoad(std::string(name));
    return true;
}

void Engine::ApplySceneLoad(const std::string& name) {
    const SceneManager::Builder* builder = SceneManager::Find(name);
    // Checked before anything is doomed, so an unknown name leaves the present scene as it is.
    if (!builder) return;
    for (Object* root : Roots()) {
        if (!root->survivor_) Doom(*root);
    }
    FlushDestroyed();
    // Between two scenes nobody is playing: the old scene's writes, its destroy hooks' included,
    // go to disk before the next one starts.
    SaveMoments::Reached();
    activeScene_ = name;
    // Told are the listeners there before the load: one that the new scene's own hooks add
    // hears the loads after this one, as with every other pass.
    auto listeners = loadedListeners_;
    // The new scene's activation hooks wait until the builder has made everything, so they can
    // find objects built after their own.
    BeginBuild();
    (*builder)();
    EndBuild();
    for (auto& [id, listener] : listeners) listener(name);
}

void Engine::AddService(Service* service) {
    services_.push_back(service);
}
void Engine::RemoveService(Service* service) {
    std::erase(services_, service);
}
void Engine::SetRenderer(std::unique_ptr<FrameDrawer> renderer) {
    renderer_ = std::move(renderer);
}

}  // namespace engine
