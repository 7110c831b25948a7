#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace engine {

class Component;
class Object;

/// The clock a tween runs on. Game time stands still at time scale 0 (a paused game), so a
/// game-time tween waits with it; real time goes on, for a pause menu's own motion.
enum class TweenClock { Game, Real };

/// Names a tween within its owner, so that a new tween on the same value replaces the running
/// one: the address of the value (or of whatever holds it), or a name.
class TweenKey {
public:
    TweenKey(const void* address) : key_(address) {}
    TweenKey(const char* name) : key_(std::string(name)) {}
    TweenKey(std::string name) : key_(std::move(name)) {}
    friend bool operator==(const TweenKey&, const TweenKey&) = default;

private:
    std::variant<const void*, std::string> key_;
};

/// What a tween belongs to. An object's tween runs while the object is active in the hierarchy;
/// a component's while the component is enabled and active.
class TweenOwner {
public:
    TweenOwner(Object& object);
    TweenOwner(Component& component);

    bool IsAlive() const;
    bool IsActive() const;
    /// The owner's identity, for matching; it outlives the owner only as a number.
    const Referable* address() const { return address_; }

private:
    Ref<Object> object_;
    Ref<Component> component_;
    const Referable* address_ = nullptr;
    bool ownsComponent_ = false;
};

class TweenSystem;

/// A started tween, for adding steps and settings right after starting it: they all apply
/// before its first frame. A handle that outlives its tween does nothing.
class Tween {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    Tween() = default;

    /// A further step once the ones before it are done: from what `get` reads as the step
    /// begins to `to` over `duration` seconds, written through `set`. The step's last write is
    /// `to` itself, never a value computed near it.
    Tween& Append(Getter get, Setter set, float to, double duration, Ease ease = Ease::Out);
    /// A further step that only waits.
    Tween& AppendInterval(double seconds);
    /// Runs once when the last step has written its end. Not when the tween is killed, replaced
    /// or loses its owner.
    Tween& OnComplete(std::function<void()> callback);
    /// Game time unless set.
    Tween& SetClock(TweenClock clock);

    bool IsRunning() const;
    /// Stops it where it is, without its on-complete.
    void Kill();

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint64_t id) : system_(system), id_(id) {}

    TweenSystem* system_ = nullptr;
    std::uint64_t id_ = 0;
};

/// Tweens of float values, for the UI: a bar gliding to its level, a list scrolling into view.
/// A tween reads its start through a getter and writes each frame through a setter, eased,
/// over a duration on game or real time; a tween may be a sequence of steps and has an
/// on-complete callback. Values are never rounded, and each step ends on its exact end value.
///
/// Each tween has an owner. It ends quietly, with no further write or callback, the moment the
/// owner's destruction falls due, so a setter may safely touch the owner's subtree. It is
/// killed, without its on-complete, when the owner is found inactive: a hidden panel runs no
/// tweens, and showing it again starts nothing by itself. Cleanup that must happen however the
/// tween ends (such as giving input back) belongs in the owner's `OnDeactivate`, which runs on
/// both. A new tween on the same owner and key replaces the running one, which stops where it
/// is without its callback; the new one starts from the value the old one left.
///
/// The frame: tweens advance once a frame, after the `OnFrame` hooks, routines and delayed
/// calls (step 5) and before `OnAfterFrame` (step 6). So what an animator or a routine set this
/// frame is overwritten by the tween that owns that value, followers and layout in
/// `OnAfterFrame` read this frame's value, and the frame is drawn with it. A tween moves first
/// in the frame after the one that started it, by that frame's time: started by a click, it
/// lands on its end exactly `duration` later. Headless frames are steady, so tweens are
/// deterministic there.
///
/// Usage, in a component:
///
///     // A stat bar glides to its level in half a second, eased out; a newer level replaces
///     // the glide under way.
///     TweenSystem::Get().To(*this, slider.get(), [s = slider] { return s->value(); },
///                           [s = slider](float v) { s->SetValue(v); }, level, 0.5);
///
///     // A list shown from its bottom holds there, then runs to the top on real time and
///     // hands input back. Owned by the list's component, so hiding the list kills it.
///     TweenSystem::Get()
///         .Sequence(*this, "scroll")
///         .Append(get, set, 0.0f, 0.1)
///         .Append(get, set, 0.0f, 0.1)
///         .Append(get, set, 1.0f, delayTime, Ease::Linear)
///         .SetClock(TweenClock::Real)
///         .OnComplete([this] { RestoreInput(); });
class TweenSystem final : public Service {
public:
    static TweenSystem& Get();

    /// Starts a tween of one step, replacing the owner's tween under the same key.
    Tween To(TweenOwner owner, TweenKey key, Tween::Getter get, Tween::Setter set, float to,
             double duration, Ease ease = Ease::Out);
    /// Starts an empty sequence, replacing the owner's tween under the same key; add its steps
    /// with `Append`. A sequence with no step completes on its first frame.
    Tween Sequence(TweenOwner owner, TweenKey key);

    /// Stops the owner's tween under `key`, without its on-complete.
    void Kill(const TweenOwner& owner, const TweenKey& key);
    /// Stops every tween of the owner, without their on-complete.
    void KillAll(const TweenOwner& owner);
    bool IsTweening(const TweenOwner& owner, const TweenKey& key) const;
    /// Tweens not yet ended.
    std::size_t count() const;

    void Animate() override;
    void OnObjectDoomed(Object& object) override;
    void OnComponentDoomed(Component& component) override;

private:
    friend class Tween;

    struct Step {
        Tween::Getter get;  // empty for an interval
        Tween::Setter set;
        float to = 0.0f;
        double duration = 0.0;
        Ease ease = Ease::Out;
    };
    struct State {
        State(TweenOwner tweenOwner, TweenKey tweenKey, std::uint64_t frame)
            : owner(std::move(tweenOwner)), key(std::move(tweenKey)), startFrame(frame) {}

        TweenOwner owner;
        TweenKey key;
        std::vector<Step> steps;
        std::function<void()> onComplete;
        TweenClock clock = TweenClock::Game;
        std::uint64_t startFrame = 0;
        std::size_t current = 0;  // the step under way
        bool begun = false;       // the current step has read its start
        float from = 0.0f;
        double elapsed = 0.0;  // in the current step
    };

    Tween Start(TweenOwner owner, TweenKey key);
    State* Find(std::uint64_t id);
    const State* Find(std::uint64_t id) const;
    void End(std::uint64_t id);
    void EndWhere(const std::function<bool(const State&)>& match);
    void Advance(std::uint64_t id, double delta);

    std::map<std::uint64_t, State> tweens_;  // by id, which is start order
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
