/*
 * Plays named states one at a time, moving a clock through each and driving the object's alpha,
 * scale or position from the state's curves. Each frame enters a pending state, advances time with
 * any hand-overs, tries the transitions, then applies the curves. Moves between states go through
 * SwitchTo, which calls exit hooks and then enter hooks. A hook may itself call Play or switch the
 * object off, so each change or switch raises generation_, and code returning from a hook stops if
 * its number is out of date.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Zero-length states that hand over to each other would otherwise spin forever in one frame.
constexpr int kMaxHandOversPerFrame = 16;
}  // namespace

AnimatorState& Animator::AddState(std::string name, float length, bool loop, std::string next) {
    AnimatorState& state = states.emplace_back();
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.next = std::move(next);
    // States added to a running animator before its first frame still make the entry count.
    if (live_ && !entered_) {
        // An animator activated with no states has current_ at -1, and OnFrame does nothing until
        // this sets it.
        current_ = EntryIndex();
        time_ = 0.0;
    }
    return state;
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
}

// Takes ownership of the hook and returns a borrowed pointer to it. An unknown state or a null
// hook gives a warning and null.
StateHook* Animator::AddStateHook(std::string_view state, std::unique_ptr<StateHook> hook) {
    const int index = IndexOf(state);
    if (index < 0 || !hook) {
        Log::Warning(Where() + ": no state \"" + std::string(state) + "\" to hook");
        return nullptr;
    }
    return states[index].hooks.emplace_back(std::move(hook)).get();
}

// --- Parameters -----------------------------------------------------------------------------

const Animator::Parameter* Animator::Find(NameId name) const {
    for (const auto& [id, parameter] : parameters_) {
        if (id == name) return &parameter;
    }
    return nullptr;
}

// A parameter stored under another type counts as absent, so the typed getters fall back to zero.
const Animator::Parameter* Animator::Find(NameId name, Parameter::Type type) const {
    const Parameter* p = Find(name);
    return p && p->type == type ? p : nullptr;
}

// Replaces the type along with the value. After SetInteger(id, 3) and SetFloat(id, 0.5f),
// GetInteger(id) returns 0.
void Animator::Store(NameId name, Parameter value) {
    for (auto& [id, parameter] : parameters_) {
        if (id == name) {
            parameter = value;
            return;
        }
    }
    parameters_.emplace_back(name, value);
}

void Animator::SetInteger(NameId name, int value) {
    Store(name, {Parameter::Type::Int, value, 0.0f, false});
}

int Animator::GetInteger(NameId name) const {
    const Parameter* p = Find(name, Parameter::Type::Int);
    return p ? p->integer : 0;
}

void Animator::SetFloat(NameId name, float value) {
    Store(name, {Parameter::Type::Float, 0, value, false});
}

float Animator::GetFloat(NameId name) const {
    const Parameter* p = Find(name, Parameter::Type::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetBool(NameId name, bool value) {
    Store(name, {Parameter::Type::Bool, 0, 0.0f, value});
}

// Reads a trigger as well as a bool, unlike the IsTrue condition, which accepts only a bool.
bool Animator::GetBool(NameId name) const {
    if (const Parameter* p = Find(name, Parameter::Type::Bool)) return p->flag;
    if (const Parameter* p = Find(name, Parameter::Type::Trigger)) return p->flag;
    return false;
}

// The trigger stays set until a transition that asks for it is taken or ResetTrigger is called.
void Animator::SetTrigger(NameId name) {
    Store(name, {Parameter::Type::Trigger, 0, 0.0f, true});
}

void Animator::ResetTrigger(NameId name) {
    Store(name, {Parameter::Type::Trigger, 0, 0.0f, false});
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    // The name is turned into an id on first use and kept in the condition; an id value of 0 means
    // not yet done.
    if (condition.parameterId.value() == 0) condition.parameterId = NameId(condition.parameter);
    const Parameter* found = Find(condition.parameterId);
    // An unknown parameter fails every mode, even IsFalse and NotEquals.
    if (!found) return false;
    const Parameter& p = *found;
    const bool numeric = p.type == Parameter::Type::Int || p.type == Parameter::Type::Float;
    const float value = p.type == Parameter::Type::Int ? static_cast<float>(p.integer) : p.number;
    switch (condition.mode) {
        case ConditionMode::IsTrue:
            return p.type == Parameter::Type::Bool && p.flag;
        case ConditionMode::IsFalse:
            return p.type == Parameter::Type::Bool && !p.flag;
        case ConditionMode::Triggered:
            return p.type == Parameter::Type::Trigger && p.flag;
        case ConditionMode::Greater:
            return numeric && value > condition.threshold;
        case ConditionMode::Less:
            return numeric && value < condition.threshold;
        case ConditionMode::Equals:
            return numeric && value == condition.threshold;
        case ConditionMode::NotEquals:
            return numeric && value != condition.threshold;
    }
    return false;
}

// --- Playing --------------------------------------------------------------------------------

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: the same number on every platform and every run.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, which would make the hash
        // depend on the platform's char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Dropping the top bit keeps the result non-negative. Zero becomes 1 because Play(int) reads 0
    // as "the current state".
    const int value = static_cast<int>(hash & 0x7fffffffu);
    return value == 0 ? 1 : value;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = IndexOf(state);
    if (index < 0) {
        Log::Warning(Where() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    // The start is a fraction of the state's length: 0.5 on a two second state starts at 1.0
    // second. Negative values start at 0.
    const double seconds = std::max(0.0f, normalizedTime) * states[index].length;
    if (!Running()) {
        // A request made while not running is kept for OnActivate; a later one replaces it.
        startAt_ = {index, seconds};
        return;
    }
    SwitchTo(index, seconds);
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (stateHash == 0) {
        if (current_ >= 0) Play(states[current_].name, normalizedTime);
        return;
    }
    for (const AnimatorState& s : states) {
        if (StringToHash(s.name) == stateHash) {
            Play(s.name, normalizedTime);
            return;
        }
    }
    Log::Warning(Where() + ": no state with hash " + std::to_string(stateHash));
}

bool Animator::Running() const {
    return live_ && isActiveAndEnabled();
}

// Leaves the current state and enters the given one. False means that a hook began a newer change
// or stopped the animator, so the caller must not carry on with its own.
bool Animator::SwitchTo(int index, double seconds) {
    const std::uint64_t generation = ++generation_;
    // A `Play` from inside the leaving state's own exit hooks must not run them a second time.
    if (entered_ && exiting_ != current_) {
        // exiting_ marks the state whose exit hooks are running. If A's exit hook calls Play("B"),
        // the nested call skips A's exit hooks and enters B; the outer call then finishes A's
        // remaining hooks, sees a newer generation and returns, leaving B current.
        const int leaving = current_;
        // A copy, so the name stays valid whatever a hook does to the states.
        const std::string name = states[leaving].name;
        const int outer = exiting_;
        exiting_ = leaving;
        // Every hook of a state that is left hears so, whatever the earlier ones did.
        for (std::size_t i = 0; i < states[leaving].hooks.size(); ++i) {
            states[leaving].hooks[i]->OnStateExit(*this, name);
        }
        exiting_ = outer;
        if (generation != generation_ || !Running()) return false;
    }
    current_ = index;
    time_ = seconds;
    entered_ = false;
    // The new state's curves are applied before its enter hooks, so a hook meets the object
    // already in its starting pose.
    ApplyDrives();
    return EnterCurrent(generation);
}

bool Animator::EnterCurrent(std::uint64_t generation) {
    // Set before the hooks run, so that a Play from inside an enter hook still sends this state
    // its exit hooks.
    entered_ = true;
    const int entering = current_;
    const std::string name = states[entering].name;
    for (std::size_t i = 0; i < states[entering].hooks.size(); ++i) {
        states[entering].hooks[i]->OnStateEnter(*this, name);
        // Once a hook has moved on, the rest would hear of a state that is no longer current.
        if (generation != generation_ || !Running()) return false;
    }
    return true;
}

// --- The frame ------------------------------------------------------------------------------

std::string Animator::Where() const {
    // The object is asked for its name only once OnCreate has run.
    return awake_ ? "animator on " + object().name : std::string("animator");
}

void Animator::OnCreate() {
    awake_ = true;
    // Names are checked once here, so a typo in scene data is reported, not met every frame.
    auto check = [this](const std::string& name, const char* what) {
        if (!name.empty() && IndexOf(name) < 0) {
            Log::Warning(Where() + ": " + what + " names no state \"" + name + "\"");
        }
    };
    for (const AnimatorState& s : states) check(s.next, "a next state");
    for (const AnimatorTransition& t : transitions) {
        check(t.from, "a transition's source");
        check(t.to, "a transition's target");
        if (t.to.empty()) Log::Warning(Where() + ": a transition has no target state");
    }
    check(entryState, "the entry state");
}

// Each activation starts afresh, from a kept Play request or else from the entry state, not from
// where the last one stopped. Enter hooks wait for the first OnFrame, but the curves are applied
// at once.
void Animator::OnActivate() {
    ++generation_;
    live_ = true;
    entered_ = false;
    exiting_ = -1;
    if (startAt_) {
        current_ = startAt_->first;
        time_ = startAt_->second;
        startAt_.reset();
    } else {
        current_ = EntryIndex();
        time_ = 0.0;
    }
    ApplyDrives();
}

void Animator::OnDeactivate() {
    // Also stops any hand-over in flight inside a hook that switched the object off.
    ++generation_;
    // The current state's exit hooks are not called here.
    live_ = false;
}

void Animator::OnFrame() {
    if (current_ < 0) return;
    const std::uint64_t generation = generation_;
    if (!entered_ && !EnterCurrent(generation)) return;
    const double step = static_cast<double>(Time::deltaTime()) * speed * states[current_].speed;
    // A negative speed holds the clock still; states do not play backwards.
    Advance(std::max(0.0, step));
    if (!TryTransitions()) return;
    ApplyDrives();
}

void Animator::Advance(double seconds) {
    time_ += seconds;
    for (int handOvers = 0; handOvers < kMaxHandOversPerFrame; ++handOvers) {
        const AnimatorState& state = states[current_];
        // A looping state's time is not wrapped, so it goes on growing past the length.
        if (state.loop || time_ < state.length) return;
        const int next = state.next.empty() ? -1 : IndexOf(state.next);
        if (next < 0) {
            // With no next state to go to, the clock rests at the end.
            time_ = std::max(0.0f, state.length);
            return;
        }
        // The time past the end carries into the next state, so a chain keeps its pace.
        const double left = time_ - std::max(0.0f, state.length);
        // A 0.5 second state at 0.4 that advances by 0.2 hands 0.1 to the next state. The loop
        // then tests that state in turn, so one frame can pass through several short ones.
        if (!SwitchTo(next, left)) return;
    }
}

void Animator::ResolveTransitions() {
    resolved_.resize(transitions.size());
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const int from = IndexOf(t.from);
        // For a source, -1 stands for any state, and -2 for a name that was not found, which
        // matches no current state. A target that was not found is -1 and is skipped.
        resolved_[i] = {t.from.empty() ? -1 : (from < 0 ? -2 : from), IndexOf(t.to)};
    }
    resolvedStates_ = states.size();
}

bool Animator::TryTransitions() {
    if (!Running()) return false;
    // Only the counts are compared, so indices are looked up again after an addition or removal,
    // not after a rename in place.
    if (resolved_.size() != transitions.size() || resolvedStates_ != states.size())
        ResolveTransitions();
    const float normalized = normalizedTime();
    // List order is priority: the first transition that passes is taken, and at most one per
    // frame.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const ResolvedTransition& r = resolved_[i];
        if (r.from != -1 && r.from != current_) continue;
        const int to = r.to;
        // A transition from any state does not restart its own target; one with a named source may
        // lead back to itself.
        if (to < 0 || (r.from == -1 && to == current_)) continue;
        // Exit time is counted in lengths of the state. On a looping state 0.9 holds from 0.9
        // onwards, through all later rounds.
        if (t.exitTime && normalized < *t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& c) { return Holds(c); })) {
            continue;
        }
        // Triggers are used up only once the whole transition has passed, so a failed one leaves
        // them set. This comes before SwitchTo so that a trigger set again by a hook survives.
        for (const AnimatorCondition& c : t.conditions) {
            if (c.mode == ConditionMode::Triggered) ResetTrigger(c.parameterId);
        }
        return SwitchTo(to, 0.0);
    }
    return true;
}

void Animator::ApplyDrives() {
    if (current_ < 0) return;
    const AnimatorState& state = states[current_];
    if (state.drives.empty()) return;
    float t = normalizedTime();
    // A looping state uses the fraction of its round, so 2.25 becomes 0.25; others are held
    // between 0 and 1.
    t = state.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    for (const DrivenCurve& drive : state.drives) {
        const glm::vec3 value = drive.curve.Evaluate(t);
        switch (drive.property) {
            case DrivenProperty::Alpha:
                if (auto* group = object().GetComponent<CanvasGroup>()) {
                    group->alpha = value.x;
                } else if (!warnedNoCanvasGroup_) {
                    warnedNoCanvasGroup_ = true;
                    Log::Warning(Where() + ": state \"" + state.name +
                                 "\" fades, but the object has no CanvasGroup");
                }
                break;
            case DrivenProperty::Scale:
                transform().SetLocalScale(value);
                break;
            case DrivenProperty::Position:
                transform().SetLocalPosition(value);
                break;
        }
    }
}

// --- Queries --------------------------------------------------------------------------------

int Animator::IndexOf(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

int Animator::EntryIndex() const {
    if (states.empty()) return -1;
    // An entry name that matches nothing falls back to the first state; -1 comes back only when
    // there are no states.
    const int entry = entryState.empty() ? 0 : IndexOf(entryState);
    return entry < 0 ? 0 : entry;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid when no state is current.
    static const std::string none;
    return current_ >= 0 ? states[current_].name : none;
}

bool Animator::IsInState(std::string_view state) const {
    return current_ >= 0 && states[current_].name == state;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    const float length = states[current_].length;
    // A state without length counts as finished, which also avoids dividing by zero. Looping
    // states go past 1: 5 seconds into a 2 second loop is 2.5.
    if (length <= 0.0f) return 1.0f;
    return static_cast<float>(time_ / length);
}

const AnimatorState* Animator::currentState() const {
    return current_ >= 0 ? &states[current_] : nullptr;
}

}  // namespace engine
