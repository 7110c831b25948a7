/*
 * Holds UI input off while a scroll list plays its opening run. ActiveScrollBarFunction jumps to
 * the bottom, switches the input dispatcher off and schedules StartScrollAnimation, whose tween
 * gives input back on completion. Deactivation gives it back too.
 */
#include "game/menu/DoSliderAnimationOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/kits/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"

namespace game {
namespace {

constexpr double kStartDelay = 0.01;
constexpr double kHoldStep = 0.1;

engine::Object* ActiveDispatcher() {
    for (engine::Object* root : engine::Engine::Current().Roots()) {
        for (auto* dispatcher : root->GetComponentsInChildren<engine::UiInputDispatcher>()) {
            if (dispatcher->isActiveAndEnabled()) return &dispatcher->object();
        }
    }
    return nullptr;
}

}  // namespace

void DoSliderAnimationOnStart::OnActivate() {
    if (ActiveOnEnable) ActiveScrollBarFunction();
}

// Until the start delay is over there is no tween to restore input, so the pending call is
// cancelled and input is given back here.
void DoSliderAnimationOnStart::OnDeactivate() {
    CancelInvoke(&DoSliderAnimationOnStart::StartScrollAnimation);
    RestoreInput();
}

void DoSliderAnimationOnStart::ActiveScrollBarFunction() {
    if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(0.0f);
    // Played again while input is already held, the dispatcher remembered first stays so.
    if (!_eventSystem) _eventSystem = ActiveDispatcher();
    if (_eventSystem) _eventSystem->SetActive(false);
    Invoke(&DoSliderAnimationOnStart::StartScrollAnimation, kStartDelay);
}

void DoSliderAnimationOnStart::StartScrollAnimation() {
    const engine::Ref<engine::ScrollRect> scroll = ScrollRect;
    const auto get = [scroll] { return scroll ? scroll->verticalNormalizedPosition() : 0.0f; };
    const auto set = [scroll](float position) {
        if (scroll) scroll->SetVerticalNormalizedPosition(position);
    };
    // Two steps that stay at 0 make the hold, 0.1 + 0.1 s, before the run to 1. With the default
    // DelayTime of 0.5, input is off for about 0.71 s, start delay included.
    engine::TweenSystem::Get()
        .Sequence(*this, "scroll")
        .Append(get, set, 0.0f, kHoldStep)
        .Append(get, set, 0.0f, kHoldStep)
        .Append(get, set, 1.0f, DelayTime)
        .OnComplete([self = engine::Ref<DoSliderAnimationOnStart>(this)] {
            if (self) self->RestoreInput();
        });
}

// Clearing the reference turns a second call into a no-op, so completion and deactivation may both
// come here.
void DoSliderAnimationOnStart::RestoreInput() {
    if (_eventSystem) _eventSystem->SetActive(true);
    _eventSystem = nullptr;
}

}  // namespace game
