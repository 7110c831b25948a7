#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameDrawer.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/core/TypeId.h"

namespace engine {

struct EngineOptions {
    std::uint64_t seed = 1;
    double fixedDeltaTime = 0.02;
    /// Frame times are clamped to this before they reach the game.
    double maximumDeltaTime = 1.0 / 3.0;
};

/// The world and its frame: owns every object, runs the hooks in frame order, the physics
/// accumulator, the scheduler, scene loads and destruction. One engine is current at a time;
/// the static fronts (`Time`, `SceneManager`, `Object::Create`...) act on it.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; it is an error to use the static fronts without one.
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame that took `unscaledDelta` seconds of real time.
    void Frame(double unscaledDelta);
    void RunFrames(int count, double unscaledDelta);
    /// Runs whole frames of `unscaledDelta` until `seconds` of real time have passed.
    void RunSeconds(double seconds, double unscaledDelta);

    /// Loads a scene now: for the start of the app and for tests. Called from inside a frame it
    /// waits for the end of the frame, as `SceneManager::LoadScene` does.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    /// The object at "Root/Child/Grandchild", active or not; scene roots first, then survivors.
    Object* Find(std::string_view path) const;
    /// Root objects in creation order, without dormant templates.
    std::vector<Object*> Roots() const { return RootList(); }

    void AddService(Service* service);
    void RemoveService(Service* service);
    /// The engine's own instance of a service type, made and added on first use, so each
    /// engine (and so each test) starts with fresh ones.
    template <class T>
    T& GetService() {
        // Owned services are never dropped before the engine, so a service once found stays
        // the answer for its type.
        const TypeId type = TypeIdOf<T>();
        if (type < servicesByType_.size() && servicesByType_[type]) {
            return *static_cast<T*>(servicesByType_[type]);
        }
        T* service = nullptr;
        for (auto& owned : ownedServices_) {
            if ((service = dynamic_cast<T*>(owned.get()))) break;
        }
        if (!service) {
            auto owned = std::make_unique<T>();
            service = owned.get();
            services_.push_back(owned.get());
            ownedServices_.push_back(std::move(owned));
        }
        if (type >= servicesByType_.size()) servicesByType_.resize(type + 1, nullptr);
        servicesByType_[type] = service;
        return *service;
    }
    /// Installs what draws each frame (none: the frame draws nothing).
    void SetRenderer(std::unique_ptr<FrameDrawer> renderer);
    FrameDrawer* renderer() const { return renderer_.get(); }

    /// Queues an app pause (true) or resume (false), delivered at the start of the next frame.
    void QueueAppPause(bool paused);

    /// Checks that `component` may receive a frame, physics or contact hook now, and gives it
    /// `OnFirstFrame` first if it has not had it. Services call it before delivering a hook.
    bool PrepareHook(Component& component);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler::Clocks clocks() const;
    Scheduler& scheduler() { return scheduler_; }
    std::size_t objectCount() const { return objects_.size(); }
    /// Physics steps run by the last frame.
    int lastFrameSteps() const { return lastFrameSteps_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend class Prefab;
    friend Object* Instantiate(const Prefab&, const glm::vec3&, const glm::quat&, Object*);
    friend void Destroy(Object*, double);
    friend void Destroy(Component*, double);
    friend void KeepAcrossLoads(Object*);
    friend void detail::SuspendRoutine(std::uint64_t, WaitCondition);

    struct RoutineState {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t waitEntry = 0;
        bool running = false;
        bool stopped = false;
    };

    // Objects and activation
    Object* Adopt(std::unique_ptr<Object> object);
    void AttachComponent(Object& object, std::unique_ptr<Component> component);
    void OnActivationChanged(Object& object);
    void RefreshObject(Object& object);
    void RefreshComponent(Component& component);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void ListForBuild(Object& object);
    Object* BuildTemplate(const std::function<Object*()>& factory);

    // Destruction
    void Doom(Object& object);
    void Doom(Component& component);
    void FlushDestroyed();
    void RunDestroyHooks(Object& root);

    // Routines
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void Resume(std::uint64_t routineId);
    void StopRoutine(std::uint64_t routineId);
    void StopRoutinesOf(const Component& owner);
    void FinishIfDone(std::uint64_t routineId);

    const std::vector<Object*>& RootList() const;

    // Frame steps
    void DeliverAppEvents();
    void RunFirstFrames();
    void RunPhysicsSteps();
    template <class Hook>
    void RunPass(std::vector<Component*>& list, std::uint8_t hookBit, Hook&& hook);
    template <class Call>
    void ForEachService(Call&& call);
    void ApplySceneLoad(const std::string& name);

    static Engine* current_;

    EngineOptions options_;
    TimeState time_;
    double accumulator_ = 0.0;
    int lastFrameSteps_ = 0;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    // What `Roots()` returns, made again only after an object is made, re-parented or
    // destroyed: code that searches the scene every frame would otherwise walk every object.
    mutable std::vector<Object*> roots_;
    mutable bool rootsStale_ = true;
    std::vector<Component*> components_;  // creation order, live ones only
    // The same, less those known not to need them: components still waiting for their first
    // frame, and for each per-frame hook those whose class overrides it (and those waiting for
    // their first frame, until they have had it). A frame then walks only what it calls.
    std::vector<Component*> firstFramePending_;
    std::vector<Component*> physicsStepList_, frameList_, afterFrameList_;
    std::vector<Object*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<Object*> buildList_;
    int buildDepth_ = 0;
    int dormantDepth_ = 0;
    Scheduler scheduler_;
    std::map<std::uint64_t, RoutineState> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<Service>> ownedServices_;  // outlive every object
    std::vector<Service*> services_;
    std::vector<void*> servicesByType_;  // by TypeId of the type asked for: a T*
    std::unique_ptr<FrameDrawer> renderer_;
    std::vector<bool> appEvents_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::pair<std::size_t, SceneManager::LoadedListener>> loadedListeners_;
    std::size_t nextListenerId_ = 1;
    bool insideFrame_ = false;
};

/// Destroys an object (with everything below it) or a component, at once or after `delay`
/// seconds of game time. Calling it again is harmless. When the destruction falls due the target
/// leaves physics and every group and reads as empty through refs; its hooks run at the end of
/// the frame.
void Destroy(Object* object, double delay = 0.0);
void Destroy(Component* component, double delay = 0.0);
template <class T>
void Destroy(const Ref<T>& ref, double delay = 0.0) {
    Destroy(ref.get(), delay);
}

}  // namespace engine
