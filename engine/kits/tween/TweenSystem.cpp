/*
 * Runs float tweens kept in a map by rising id, one per owner and key. A `Tween` handle holds only
 * the system and an id and looks the state up on each call, so it goes inert once the tween is
 * gone. Once a frame `Animate` picks the tweens that are due, drops those with an inactive owner
 * and hands the rest to `Advance`, which plays as many steps as the frame's time covers. Callbacks
 * may change the map at almost any point, so ids rather than pointers are carried across them.
 */
#include "engine/kits/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// A step whose remaining time is this close to the frame's still ends in this frame, so that
// sums of frame times such as 1/60 land on the end rather than one frame past it.
constexpr double kEndEpsilon = 1e-9;

// Negative, infinite and NaN times become 0, and a step of 0 seconds writes its end the first time
// it is advanced.
double Sanitised(double seconds) {
    return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}
}  // namespace

// --- TweenOwner ----------------------------------------------------------------------------

TweenOwner::TweenOwner(Object& object) : object_(&object), address_(&object) {}
// The flag remembers which kind of owner this is: once the component is gone its reference is
// empty too, and could not be told from an object's.
TweenOwner::TweenOwner(Component& component)
    : component_(&component), address_(&component), ownsComponent_(true) {}

bool TweenOwner::IsAlive() const {
    return ownsComponent_ ? static_cast<bool>(component_) : static_cast<bool>(object_);
}

// An owner that no longer exists counts as inactive, so its tweens are ended as well.
bool TweenOwner::IsActive() const {
    if (ownsComponent_) {
        Component* component = component_.get();
        return component && component->isActiveAndEnabled();
    }
    Object* object = object_.get();
    return object && object->activeInHierarchy();
}

// --- Tween ---------------------------------------------------------------------------------

Tween& Tween::Append(Getter get, Setter set, float to, double duration, Ease ease) {
    // A default handle and one whose tween has ended both come out null here; the step is dropped
    // and the chain of calls carries on harmlessly.
    if (auto* state = system_ ? system_->Find(id_) : nullptr) {
        state->steps.push_back({std::move(get), std::move(set), to, Sanitised(duration), ease});
    }
    return *this;
}

Tween& Tween::AppendInterval(double seconds) {
    if (auto* state = system_ ? system_->Find(id_) : nullptr) {
        // With neither getter nor setter, `Advance` only lets the time run.
        state->steps.push_back({{}, {}, 0.0f, Sanitised(seconds), Ease::Linear});
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* state = system_ ? system_->Find(id_) : nullptr)
        state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    if (auto* state = system_ ? system_->Find(id_) : nullptr) state->clock = clock;
    return *this;
}

bool Tween::IsRunning() const {
    return system_ && system_->Find(id_) != nullptr;
}

void Tween::Kill() {
    if (system_) system_->End(id_);
}

// --- TweenSystem ---------------------------------------------------------------------------

TweenSystem& TweenSystem::Get() {
    return Engine::Current().GetService<TweenSystem>();
}

Tween TweenSystem::Start(TweenOwner owner, TweenKey key) {
    // The old tween goes first, without its callback, and before `owner` and `key` are moved into
    // the new state below, because the match still reads them.
    EndWhere([&](const State& s) { return s.owner.address() == owner.address() && s.key == key; });
    std::uint64_t id = nextId_++;
    tweens_.emplace(id,
                    State(std::move(owner), std::move(key), Engine::Current().time().frameCount));
    return Tween(this, id);
}

Tween TweenSystem::To(TweenOwner owner, TweenKey key, Tween::Getter get, Tween::Setter set,
                      float to, double duration, Ease ease) {
    Tween tween = Start(std::move(owner), std::move(key));
    tween.Append(std::move(get), std::move(set), to, duration, ease);
    return tween;
}

Tween TweenSystem::Sequence(TweenOwner owner, TweenKey key) {
    return Start(std::move(owner), std::move(key));
}

TweenSystem::State* TweenSystem::Find(std::uint64_t id) {
    auto it = tweens_.find(id);
    return it == tweens_.end() ? nullptr : &it->second;
}

const TweenSystem::State* TweenSystem::Find(std::uint64_t id) const {
    auto it = tweens_.find(id);
    return it == tweens_.end() ? nullptr : &it->second;
}

void TweenSystem::End(std::uint64_t id) {
    tweens_.erase(id);
}

void TweenSystem::EndWhere(const std::function<bool(const State&)>& match) {
    // Ids are gathered first, since erasing the entry being visited would break the loop over the
    // map.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, state] : tweens_) {
        if (match(state)) ids.push_back(id);
    }
    for (std::uint64_t id : ids) End(id);
}

void TweenSystem::Kill(const TweenOwner& owner, const TweenKey& key) {
    EndWhere([&](const State& s) { return s.owner.address() == owner.address() && s.key == key; });
}

void TweenSystem::KillAll(const TweenOwner& owner) {
    EndWhere([&](const State& s) { return s.owner.address() == owner.address(); });
}

bool TweenSystem::IsTweening(const TweenOwner& owner, const TweenKey& key) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& entry) {
        const State& s = entry.second;
        return s.owner.address() == owner.address() && s.key == key;
    });
}

std::size_t TweenSystem::count() const {
    return tweens_.size();
}

void TweenSystem::OnObjectDoomed(Object& object) {
    // Compared by address alone, and as the same base type that owners store. Tweens owned by one
    // of the object's components do not match here; they end through `OnComponentDoomed`.
    const Referable* address = &object;
    EndWhere([address](const State& s) { return s.owner.address() == address; });
}

void TweenSystem::OnComponentDoomed(Component& component) {
    const Referable* address = &component;
    EndWhere([address](const State& s) { return s.owner.address() == address; });
}

void TweenSystem::Animate() {
    const TimeState& time = Engine::Current().time();
    // A fixed list, so tweens that callbacks start during this pass are not visited in it.
    std::vector<std::uint64_t> due;
    for (const auto& [id, state] : tweens_) {
        // A tween started in frame 10 first moves in frame 11.
        if (state.startFrame < time.frameCount) due.push_back(id);
    }
    for (std::uint64_t id : due) {
        State* state = Find(id);
        // An earlier tween's callback in this same pass may have ended this one.
        if (!state) continue;
        // Checked before the clock, so hiding the owner ends a tween even while game time stands
        // still.
        if (!state->owner.IsActive()) {
            End(id);
            continue;
        }
        double delta = state->clock == TweenClock::Game ? time.deltaTime : time.unscaledDeltaTime;
        // With no time passed nothing is called at all: a paused tween does not even read its
        // start.
        if (delta > 0.0) Advance(id, delta);
    }
}

void TweenSystem::Advance(std::uint64_t id, double delta) {
    // A getter or setter may start, kill or replace tweens, this one included, or destroy the
    // owner: each is called through a copy, and the state is looked up again after it.
    for (;;) {
        State* state = Find(id);
        if (!state) return;
        // The callback is moved out and the entry erased before the call, so inside it the tween
        // no longer counts as running and a new one may start under the same key. This is reached
        // in the same frame as the last step's end.
        if (state->current == state->steps.size()) {
            std::function<void()> onComplete = std::move(state->onComplete);
            tweens_.erase(id);
            if (onComplete) onComplete();
            return;
        }
        std::size_t index = state->current;
        if (!state->begun) {
            state->begun = true;
            state->elapsed = 0.0;
            // Read when the step begins, not when it was added, so each step starts from what the
            // one before it left behind.
            if (Tween::Getter get = state->steps[index].get) {
                float from = get();
                if (!(state = Find(id))) return;
                state->from = from;
            }
        }
        const Step& step = state->steps[index];
        double remaining = step.duration - state->elapsed;
        // At 60 frames a second, thirty frame times may sum to a hair under 0.5; the tolerance
        // still ends the step on the thirtieth frame.
        if (delta + kEndEpsilon < remaining) {
            state->elapsed += delta;
            if (Tween::Setter set = step.set) {
                // The duration is above 0 here, because a step of 0 seconds has nothing remaining
                // and cannot pass the test above.
                float t = static_cast<float>(state->elapsed / step.duration);
                set(state->from + (step.to - state->from) * EaseValue(step.ease, t));
            }
            return;
        }
        // Time left over goes to the next step: a 0.1 second step in a 0.25 second frame passes on
        // 0.15. The outer floor covers a step ended by the tolerance, where slightly more remained
        // than the frame gave.
        delta = std::max(0.0, delta - std::max(0.0, remaining));
        // The move to the next step comes before the write, as the setter may end this tween and
        // leave `state` dangling. If it does, the lookup at the top of the loop finds nothing and
        // the on-complete does not run.
        ++state->current;
        state->begun = false;
        if (Tween::Setter set = step.set) set(step.to);
    }
}

}  // namespace engine
