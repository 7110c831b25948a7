#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

/// One instruction of the tutorial.
struct Step {
    /// The on-screen control the step is about; may carry an animator that makes it pulse.
    engine::Ref<engine::Object> interact;
    std::string instruction;
    /// The step asks the player to try the action.
    bool tryIt = false;
    /// A hint shown when the player chooses to try; may be absent.
    engine::Ref<engine::Object> onboarding;
};

/// Teaches the controls in the first quest ever played, one step at a time, and enables the
/// quest's enemies at its end.
///
/// The quest's instruction panel comes first, saying what to hunt; its START opens the window
/// (`Begin`) instead of enabling the enemies, and the first-time inputs are watched from then
/// on. An untried try-it step does not use up an input, so no input given early can leave a
/// step that only TRY IT and its action can end.
class TutorialManager : public engine::Component {
public:
    engine::Ref<engine::Object> tutorialGO;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Button> tryItBtn;
    engine::Ref<engine::Animator> tutorialWindowAnim;
    engine::Ref<engine::Text> instructionTxt;
    std::vector<Step> tutorialStep;
    int stepNO = 0;
    bool cameraRotated = false;
    bool playerMoved = false;
    bool playerSprinted = false;
    bool playerAttacked = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    /// Bound to the window's continue control; also called by the first-time inputs.
    void NextStep();
    /// Bound to the window's try-it control.
    void EnableOnBoarding();
    void WithoutTryTutorial(int adder);
    void PlayAnimation();
    void TutorialEnd();

    /// The instruction panel's START while the tutorial is not done: shows the controls and
    /// opens the window.
    void Begin();
    /// Whether the tutorial runs in this load: "TutorialLevel" was 0 when it started.
    bool running() const { return running_; }

private:
    /// A first-time input seen this frame: advances as the step on show allows.
    void OnInput(bool& used);

    bool running_ = false;
    bool watching_ = false;
    bool awaitingTry_ = false;     // a try-it step shows, and TRY IT has not been pressed
    bool awaitingAction_ = false;  // TRY IT was pressed: the next input shows the next step
};

}  // namespace game
