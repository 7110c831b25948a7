// The first quest's tutorial: steps shown one by one, the try-it steps, the first-time inputs,
// and the end that lets the enemies in.

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/TutorialManager.h"
#include "game/hud/UIManager.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

// Plays the tutorial over a minimal HUD, feeding it scripted keys and axes and checking the
// window, the controls and the stored level. Make turns a list of these specs into real steps in a
// fresh scene and runs one frame. Begin then opens the window with its greeting, and NextStep or a
// first-time input moves from step to step. On a try-it step EnableOnBoarding has to come first,
// and only then does an input lead on. Moving past the last step stores level 1 and closes the
// window.
struct StepSpec {
    std::string text;
    bool tryIt = false;
};

/// The tutorial over a bare HUD: the main controls, one control per step (with a pulse), a
/// hint per try-it step, and the quest run whose enemies its end enables.
class TutorialTest : public flowtest::FlowTest {
protected:
    // The scene is loaded first, as that removes the previous tutorial, and the level is stored
    // before the manager is created. The returned reference and the pointers in the fixture hold
    // until the next call.
    TutorialManager& Make(const std::vector<StepSpec>& specs, int tutorialLevel = 0) {
        Load("MainScene art");  // a fresh scene for each tutorial
        GlobalData::SetTutorialLevel(tutorialLevel);
        engine::Object* canvas = engine::Object::Create("Canvas");
        controls = engine::Object::Create("Controls", canvas);
        // Off at the start, so that a test can see Begin switch the controls on.
        controls->SetActive(false);
        canvas->AddComponent<UIManager>([this](UIManager& ui) { ui.mainControls = controls; });
        window = engine::Object::Create("Window", canvas);
        text = engine::Object::Create("Text", window)->AddComponent<engine::Text>();
        // The greeting is put in by hand; Begin has to leave it, and the first NextStep replaces
        // it.
        text->text = "Welcome";
        next = engine::Object::Create("Continue", window)->AddComponent<engine::Button>();
        tryIt = engine::Object::Create("TryIt", window)->AddComponent<engine::Button>();
        window->SetActive(false);
        std::vector<Step> steps;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            Step step;
            engine::Object* control =
                engine::Object::Create("Control" + std::to_string(i), controls);
            // Pulsing reads whether this animator is enabled.
            control->AddComponent<engine::Animator>()->AddState("Pulse", 1.0f, true);
            step.interact = control;
            step.instruction = specs[i].text;
            step.tryIt = specs[i].tryIt;
            // Only try-it steps get a hint, so Hint must not be used on the index of a plain step.
            if (step.tryIt) {
                step.onboarding = engine::Object::Create("Hint" + std::to_string(i), canvas);
                step.onboarding->SetActive(false);
            }
            steps.push_back(step);
        }
        manager = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        tutorial = engine::Object::Create("Tutorial")
                       ->AddComponent<TutorialManager>([&](TutorialManager& t) {
                           t.tutorialGO = window;
                           t.continueBtn = next;
                           t.tryItBtn = tryIt;
                           t.instructionTxt = text;
                           t.tutorialStep = steps;
                       });
        // Lets the first frame pass, after which an unfinished tutorial has hidden the controls of
        // its steps.
        RunFrames(1);
        return *tutorial;
    }

    engine::ScriptedInput& Input() {
        return engine::Input::System().Source<engine::ScriptedInput>();
    }
    /// Gives one of the four first-time inputs for a frame.
    void Give(const char* input) {
        // A name other than the four presses nothing and still runs the two frames.
        const std::string what = input;
        if (what == "look") Input().HoldAxis("Mouse X", 0.8f);
        if (what == "walk") Input().HoldAxis("Vertical", 1.0f);
        if (what == "sprint") Input().Press(engine::KeyCode::LeftShift);
        if (what == "bite") Input().Press(engine::KeyCode::M);
        // The input is held for one frame and then released for another, so giving the same one
        // again counts as a new press.
        RunFrames(1);
        Input().ReleaseAll();
        RunFrames(1);
    }
    bool Shown(const engine::Component* c) const { return c->object().activeSelf(); }
    bool Shown(const engine::Object* o) const { return o->activeSelf(); }
    engine::Object* Control(int i) { return tutorial->tutorialStep[i].interact.get(); }
    engine::Object* Hint(int i) { return tutorial->tutorialStep[i].onboarding.get(); }
    bool Pulsing(int i) { return Control(i)->GetComponent<engine::Animator>()->enabled(); }
    // Judges by two signs, the visible controls and the stored level, as the scene contains no
    // enemies to look at.
    bool EnemiesEnabled() { return controls->activeSelf() && GlobalData::TutorialLevel() == 1; }

    engine::Object* controls = nullptr;
    engine::Object* window = nullptr;
    engine::Text* text = nullptr;
    engine::Button* next = nullptr;
    engine::Button* tryIt = nullptr;
    GameManager* manager = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, WaitsForStartThenShowsTheControlsAndTheWindow) {
    TutorialManager& t = Make({{"one"}, {"two"}});
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Shown(Control(i))) << i;
    EXPECT_FALSE(Shown(window));
    Give("walk");  // before START nothing is watched
    EXPECT_EQ(t.stepNO, 0);

    t.Begin();
    EXPECT_TRUE(Shown(controls));
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(text->text, "Welcome");
    // Begin shows only the greeting. The first control waits for the first NextStep, so n steps
    // take n + 1 calls to finish.
    EXPECT_FALSE(Shown(Control(0)));
}

TEST_F(TutorialTest, ThreePlainStepsThenTheEndLetsTheEnemiesIn) {
    TutorialManager& t = Make({{"one"}, {"two"}, {"three"}});
    t.Begin();
    for (int i = 0; i < 3; ++i) {
        t.NextStep();
        EXPECT_EQ(text->text, t.tutorialStep[i].instruction);
        EXPECT_TRUE(Shown(next));
        EXPECT_FALSE(Shown(tryIt));
        EXPECT_TRUE(Shown(Control(i)));
        EXPECT_TRUE(Pulsing(i));
        // Earlier controls stay on show, still.
        for (int j = 0; j < i; ++j) EXPECT_TRUE(Shown(Control(j)) && !Pulsing(j)) << j;
        // The level must stay 0 while steps are shown, the last one included; only the call after
        // the loop, the fourth for three steps, may raise it.
        EXPECT_EQ(GlobalData::TutorialLevel(), 0);
    }
    t.NextStep();
    EXPECT_EQ(GlobalData::TutorialLevel(), 1);
    EXPECT_FALSE(Shown(window));
    EXPECT_TRUE(EnemiesEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Pulsing(i)) << i;
}

TEST_F(TutorialTest, ATryItStepShowsItsHintThenItsActionLeadsOn) {
    TutorialManager& t = Make({{"look", true}, {"after"}});
    t.Begin();
    t.NextStep();
    EXPECT_TRUE(Shown(tryIt));
    EXPECT_FALSE(Shown(next));
    EXPECT_EQ(text->text, "look");
    // Stands for pressing the try-it button: the hint appears, and from here on an input completes
    // the step.
    t.EnableOnBoarding();
    EXPECT_TRUE(Shown(Hint(0)));
    Give("look");
    EXPECT_EQ(text->text, "after");
    EXPECT_FALSE(Shown(Hint(0)));
    EXPECT_TRUE(Shown(next));
}

TEST_F(TutorialTest, AnEarlyInputOnAPlainStepMovesAheadOnce) {
    TutorialManager& t = Make({{"one"}, {"two"}, {"three"}});
    t.Begin();
    t.NextStep();
    Give("walk");
    EXPECT_EQ(text->text, "two");
    // Each first-time input moves a plain step on once. Walking is used up by now, so the text
    // stays, while the bite below is still new and leads to step three.
    Give("walk");
    EXPECT_EQ(text->text, "two");
    Give("bite");
    EXPECT_EQ(text->text, "three");
}

TEST_F(TutorialTest, InputsBeforeTryItDoNotLockTheStep) {
    struct Case {
        const char* name;
        std::vector<const char*> before;  // given on the try-it step before TRY IT
        const char* action;               // given after TRY IT
    };
    // The third case gives nothing early but completes the step with the walk already spent on the
    // plain step. If used inputs stayed ignored after TRY IT, this case would be stuck, and the
    // second would have no input left at all.
    const Case cases[] = {
        {"the step's own action given early", {"look"}, "look"},
        {"every input given early", {"look", "walk", "sprint", "bite"}, "look"},
        {"an input used on an earlier step", {}, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new save for each case, so that nothing stored by the case before carries over.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        TutorialManager& t = Make({{"plain"}, {"look", true}, {"after"}});
        t.Begin();
        t.NextStep();
        Give("walk");  // leaves the plain step, and uses up "walk"
        ASSERT_EQ(text->text, "look");
        for (const char* input : c.before) Give(input);
        // Inputs given before TRY IT must neither skip the step nor take its button away.
        EXPECT_EQ(text->text, "look");
        EXPECT_TRUE(Shown(tryIt));
        t.EnableOnBoarding();
        Give(c.action);
        EXPECT_EQ(text->text, "after");
        // "after" is the last step, so this call ends the tutorial and shows that the early inputs
        // did not disturb its end.
        t.NextStep();
        EXPECT_EQ(GlobalData::TutorialLevel(), 1);
        EXPECT_TRUE(EnemiesEnabled());
    }
}

TEST_F(TutorialTest, AControllersAPressIsOneStep) {
    TutorialManager& t = Make({{"one"}, {"two"}, {"three"}});
    t.Begin();
    t.NextStep();
    // A holds Return and M at once: the window's button takes it, not the bite.
    Input().Press(engine::KeyCode::Return);
    Input().Press(engine::KeyCode::M);
    RunFrames(2);
    // M pressed together with Return must neither advance the step nor mark the player as having
    // attacked.
    EXPECT_EQ(text->text, "one");
    EXPECT_FALSE(t.playerAttacked);
}

TEST_F(TutorialTest, ADoneTutorialWatchesNothingAndNeverOpens) {
    TutorialManager& t = Make({{"one"}, {"two"}}, 1);
    // With level 1 stored, the controls of the steps are not hidden in the first frame, unlike in
    // a new tutorial.
    EXPECT_TRUE(Shown(Control(0)));
    t.Begin();
    Give("walk");
    EXPECT_FALSE(Shown(window));
    // Begin has no effect here, so the walk is not even noted: the flag stays unset and the
    // tutorial does not count as running.
    EXPECT_FALSE(t.playerMoved);
    EXPECT_FALSE(t.running());
}

}  // namespace
}  // namespace game
