#include "game/flow/TutorialManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

using engine::SetActive;

engine::Animator* PulseOf(const Step& step) {
    return step.interact ? step.interact->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void TutorialManager::OnFirstFrame() {
    if (GlobalData::TutorialLevel() != 0) return;
    running_ = true;
    for (const Step& step : tutorialStep) SetActive(step.interact, false);
    // The window waits for the instruction panel's START (`Begin`), which would otherwise
    // claim the screen at the same moment and let the enemies in past the tutorial.
}

void TutorialManager::Begin() {
    if (!running_ || watching_) return;
    watching_ = true;
    if (UIManager::ins) UIManager::ins->EnableControls(true);
    SetActive(tutorialGO, true);
}

void TutorialManager::OnFrame() {
    if (!watching_ || GlobalData::TutorialLevel() == 1) return;
    if (engine::Input::GetAxis("Mouse X") > 0.5f) OnInput(cameraRotated);
    if (engine::Input::GetAxis("Vertical") > 0.0f) OnInput(playerMoved);
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftShift)) OnInput(playerSprinted);
    // A controller's A holds Return and M together: it presses the window's button, which
    // is one step, not a bite that would make it two.
    const bool attack = engine::Input::GetKeyDown(engine::KeyCode::M) ||
                        engine::Input::GetKeyDown(engine::KeyCode::Mouse0);
    if (attack && !engine::Input::GetKey(engine::KeyCode::Return)) OnInput(playerAttacked);
}

void TutorialManager::OnInput(bool& used) {
    if (awaitingTry_) return;  // kept for after TRY IT
    if (awaitingAction_) {
        awaitingAction_ = false;
        used = true;
        NextStep();
        return;
    }
    if (used) return;
    used = true;
    NextStep();
}

void TutorialManager::NextStep() {
    if (!watching_) return;  // the tutorial ended, or never began in this load
    if (stepNO < static_cast<int>(tutorialStep.size())) {
        const Step& step = tutorialStep[static_cast<std::size_t>(stepNO)];
        SetActive(tutorialGO, true);
        awaitingTry_ = step.tryIt;
        awaitingAction_ = false;
        WithoutTryTutorial(step.tryIt ? 0 : 1);
        if (continueBtn) continueBtn->object().SetActive(!step.tryIt);
        if (tryItBtn) tryItBtn->object().SetActive(step.tryIt);
        return;
    }
    GlobalData::SetTutorialLevel(1);
    engine::Prefs::Flush();
    TutorialEnd();
    watching_ = false;
    if (GameManager::ins) GameManager::ins->EnableEnemies();
}

void TutorialManager::WithoutTryTutorial(int adder) {
    if (stepNO < 0 || stepNO >= static_cast<int>(tutorialStep.size())) return;
    const Step& step = tutorialStep[static_cast<std::size_t>(stepNO)];
    if (tutorialWindowAnim) tutorialWindowAnim->Play(0);
    SetActive(step.interact, true);
    PlayAnimation();
    if (instructionTxt) instructionTxt->text = step.instruction;
    for (const Step& s : tutorialStep) SetActive(s.onboarding, false);
    stepNO += adder;
}

void TutorialManager::PlayAnimation() {
    for (const Step& step : tutorialStep) {
        if (engine::Animator* pulse = PulseOf(step)) pulse->SetEnabled(false);
    }
    if (stepNO < 0 || stepNO >= static_cast<int>(tutorialStep.size())) return;
    if (engine::Animator* pulse = PulseOf(tutorialStep[static_cast<std::size_t>(stepNO)])) {
        pulse->SetEnabled(true);
    }
}

void TutorialManager::EnableOnBoarding() {
    if (!awaitingTry_) return;  // only a try-it step on show has a TRY IT
    for (const Step& step : tutorialStep) SetActive(step.onboarding, false);
    if (stepNO < static_cast<int>(tutorialStep.size())) {
        SetActive(tutorialStep[static_cast<std::size_t>(stepNO)].onboarding, true);
    }
    stepNO += 1;
    awaitingTry_ = false;
    awaitingAction_ = true;
    if (tryItBtn) tryItBtn->object().SetActive(false);
}

void TutorialManager::TutorialEnd() {
    for (const Step& step : tutorialStep) {
        if (engine::Animator* pulse = PulseOf(step)) pulse->SetEnabled(false);
        SetActive(step.onboarding, false);
    }
    SetActive(tutorialGO, false);
}

}  // namespace game
