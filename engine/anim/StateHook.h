#pragma once

#include <string>

namespace engine {

class Animator;

/// Behaviour attached to one animator state: told when the state is entered and when it is left.
/// Derive from it and override what you need. A hook may do anything from inside these calls,
/// including `Play` on the animator or switching the animator's own object off; the animator
/// stops what it was doing if a hook takes it elsewhere.
class StateHook {
public:
    virtual ~StateHook() = default;

    /// The state has become current (also the entry state when the animator starts).
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
    /// The state was left: it handed over at its end, or `Play` or a transition switched away.
    /// Never called when the animator is merely switched off.
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
};

}  // namespace engine
