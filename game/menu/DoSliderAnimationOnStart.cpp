#include "game/menu/DoSliderAnimationOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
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
    // Until the UI's tweens arrive the list jumps to its top after the same time.
    if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.0f);
    (void)kHoldStep;
    RestoreInput();
}

void DoSliderAnimationOnStart::RestoreInput() {
    if (_eventSystem) _eventSystem->SetActive(true);
    _eventSystem = nullptr;
}

}  // namespace game
