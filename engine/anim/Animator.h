#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Component.h"
#include "engine/core/NameId.h"

namespace engine {

/// The property of its own object that a state can drive.
enum class DrivenProperty {
    /// `CanvasGroup::alpha` (the curve's x); skipped, with one warning, if the object has none.
    Alpha,
    /// `transform().localScale()`.
    Scale,
    /// `transform().localPosition()`.
    Position,
};

/// A curve over a state's normalised time, written to one property of the animator's object.
struct DrivenCurve {
    DrivenProperty property = DrivenProperty::Scale;
    Curve curve;
};

/// One state of an `Animator`.
struct AnimatorState {
    std::string name{};
    /// Seconds at speed 1; a state of length 0 is over as soon as it is entered.
    float length = 1.0f;
    /// A looping state starts over at its end and never hands over.
    bool loop = false;
    /// The state handed over to at the end; empty: the state holds its last frame.
    std::string next{};
    float speed = 1.0f;
    std::vector<DrivenCurve> drives{};
    std::vector<std::unique_ptr<StateHook>> hooks{};

    AnimatorState& Drive(DrivenProperty property, Curve curve) {
        drives.push_back({property, std::move(curve)});
        return *this;
    }
};

enum class ConditionMode {
    IsTrue,     // a bool parameter is true
    IsFalse,    // a bool parameter is false
    Triggered,  // a trigger is set; the transition that fires consumes it
    Greater,    // an int or float parameter is above the threshold
    Less,       // ... below it
    Equals,     // ... equal to it
    NotEquals,
};

struct AnimatorCondition {
    std::string parameter{};
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;
    /// `parameter` interned, the first time the condition is tested.
    mutable NameId parameterId{};
};

/// Switches from one state to another once all its conditions hold. Transitions are tested
/// once a frame, after time has advanced, in the order they were added; at most one fires.
/// Their states' names are looked up once, and again whenever the number of states or of
/// transitions changes.
struct AnimatorTransition {
    /// The state it leaves; empty means any state (but never into the state it is already in).
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    /// If set, the transition waits until the state's normalised time has reached it.
    std::optional<float> exitTime{};
};

/// A small state machine that plays named states on game time, drives properties of its object
/// from the current state's normalised time, and runs the state hooks as states are entered
/// and left.
///
/// Starting: each activation (of the object, or of the component after `SetEnabled(true)`)
/// starts over in the entry state at time 0 and shows that frame at once. The entry state's
/// enter hooks run on the animator's first frame after the activation, once every component
/// of the object is awake; a `Play` before that frame replaces the entry without any hook of
/// it. So every state entered gets its enter hooks, and every state left after its enter hooks
/// gets its exit hooks. Switching off runs no exit hook: the next activation starts over.
///
/// While switched off (`SetEnabled(false)`) or inactive, the animator does not advance.
/// Parameters keep their values across activations.
class Animator : public Component {
public:
    /// Searched by name; the deque keeps references from `AddState` valid as states are added.
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// The state every activation starts in; empty means the first state.
    std::string entryState;
    /// Multiplies every state's own speed. Negative speeds stand still.
    float speed = 1.0f;

    AnimatorState& AddState(std::string name, float length, bool loop = false,
                            std::string next = {});
    void AddTransition(AnimatorTransition transition);
    /// Attaches a hook to a state. Returns the hook, or nullptr (with a warning) for an unknown
    /// state.
    StateHook* AddStateHook(std::string_view state, std::unique_ptr<StateHook> hook);
    /// The first hook of type T on any state, or nullptr.
    template <class T>
    T* GetStateHook() const {
        for (const AnimatorState& s : states) {
            for (const auto& hook : s.hooks) {
                if (auto* typed = dynamic_cast<T*>(hook.get())) return typed;
            }
        }
        return nullptr;
    }

    // --- Parameters: setting one makes it, and gives it the setter's type. A read of an
    // absent parameter, or of one of another type, gives 0 / false. Each takes the name or,
    // where code sets a parameter every frame, its id interned once.
    void SetInteger(NameId name, int value);
    int GetInteger(NameId name) const;
    void SetFloat(NameId name, float value);
    float GetFloat(NameId name) const;
    void SetBool(NameId name, bool value);
    /// For a trigger, whether it is set.
    bool GetBool(NameId name) const;
    /// Sets a trigger: it stays set until a transition that tests it fires, or `ResetTrigger`.
    void SetTrigger(NameId name);
    void ResetTrigger(NameId name);
    void SetInteger(std::string_view name, int value) { SetInteger(NameId(name), value); }
    int GetInteger(std::string_view name) const { return GetInteger(NameId(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(NameId(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(NameId(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(NameId(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(NameId(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(NameId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(NameId(name)); }

    // --- Playing
    /// Leaves the current state (its exit hooks run) and enters `state` at `normalizedTime`
    /// (its enter hooks run), even when it is the current state. An unknown name logs a warning
    /// and changes nothing. On an animator that is not running, it picks the state the next
    /// activation starts in instead of the entry state, and runs no hook.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// By number: 0 means the current state, so `Play(0)` restarts it (exit, then enter hooks,
    /// as `Play` by name). Any other number is a state's `StringToHash` of its name.
    void Play(int stateHash, float normalizedTime = 0.0f);
    /// A stable number for a state name, never 0 (for `Play(int)`).
    static int StringToHash(std::string_view name);

    // --- Queries
    /// The current state's name; empty if the animator has no states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const;
    /// Time in the current state over its length: 0 to 1 in a state that does not loop, and
    /// counting on past 1 (one per round) in a looping one. A state of length 0 reads 1.
    float normalizedTime() const;
    const AnimatorState* currentState() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    struct Parameter {
        enum class Type { Int, Float, Bool, Trigger };
        Type type = Type::Float;
        int integer = 0;
        float number = 0.0f;
        bool flag = false;  // bool and trigger
    };

    /// Names the animator in warnings; before its creation hook it may not sit on an object yet.
    std::string Where() const;
    int IndexOf(std::string_view state) const;
    int EntryIndex() const;
    const Parameter* Find(NameId name) const;
    const Parameter* Find(NameId name, Parameter::Type type) const;
    void Store(NameId name, Parameter value);
    bool Holds(const AnimatorCondition& condition) const;
    bool Running() const;
    /// Leaves the current state and enters `index` at `seconds`. False if a hook took the
    /// animator elsewhere or switched it off, so the caller must stop.
    bool SwitchTo(int index, double seconds);
    bool EnterCurrent(std::uint64_t generation);
    void Advance(double seconds);
    bool TryTransitions();
    void ApplyDrives();
    /// The transitions' source and target states by index, looked up for the states and
    /// transitions there are now.
    void ResolveTransitions();

    struct ResolvedTransition {
        int from = -1;  // -1: any state; -2: names no state, so never the current one
        int to = -1;    // -1: names no state
    };
    std::vector<ResolvedTransition> resolved_;
    std::size_t resolvedStates_ = 0;

    // An animator has a handful of parameters: a short list searched by id beats a map.
    std::vector<std::pair<NameId, Parameter>> parameters_;
    int current_ = -1;
    double time_ = 0.0;                              // seconds in the current state
    bool awake_ = false;                             // OnCreate has run
    bool live_ = false;                              // between OnActivate and OnDeactivate
    bool entered_ = false;                           // the current state's enter hooks have run
    int exiting_ = -1;                               // the state whose exit hooks are running
    std::optional<std::pair<int, double>> startAt_;  // a `Play` made while not running
    std::uint64_t generation_ = 0;  // bumped by every switch, activation and deactivation
    bool warnedNoCanvasGroup_ = false;
};

}  // namespace engine
