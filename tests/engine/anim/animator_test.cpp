#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using animtest::JournalHook;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pop-up: opens over 0.5 s (30 frames), then idles in a loop; it can also close.
class AnimatorTest : public animtest::World {
protected:
    engine::Animator* MakePopup(JournalHook::React onOpenExit = {}) {
        popup = engine::Object::Create("Popup");
        engine::Animator* animator = popup->AddComponent<engine::Animator>();
        animator->AddState("Open", 0.5f, false, "Idle");
        animator->AddState("Idle", 1.0f, true, "Open");  // a loop ignores its next state
        animator->AddState("Close", 0.25f);
        animator->AddStateHook("Open", std::make_unique<JournalHook>(&journal, onOpenExit));
        animator->AddStateHook("Idle", std::make_unique<JournalHook>(&journal));
        animator->AddStateHook("Close", std::make_unique<JournalHook>(&journal));
        return animator;
    }

    engine::Object* popup = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AnimatorTest, HandsOverToTheNextStateAtItsEndWithExitBeforeEnter) {
    engine::Animator* animator = MakePopup();
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_THAT(journal, IsEmpty()) << "the entry state is entered on the first frame";

    Frames(29);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(animator->normalizedTime(), 29.0 / 30.0, 1e-4);
    EXPECT_THAT(journal, ElementsAre("enter Open"));

    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_THAT(journal, ElementsAre("enter Open", "exit Open", "enter Idle"));
}

TEST_F(AnimatorTest, LoopingStateNeverHandsOver) {
    engine::Animator* animator = MakePopup();
    animator->Play("Idle");
    journal.clear();

    Frames(200);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->normalizedTime(), 200.0 / 60.0, 1e-3) << "counts rounds past 1";
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AnimatorTest, PlayLeavesTheCurrentStateAndPlayZeroRestartsIt) {
    engine::Animator* animator = MakePopup();
    Frames(10);
    animator->Play("Close");
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("enter Open", "exit Open", "enter Close"));

    Frames(6);
    journal.clear();
    animator->Play(0);
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("exit Close", "enter Close"));

    animator->Play(engine::Animator::StringToHash("Idle"), 0.5f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    animator->Play("Nowhere");
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayBeforeRunningPicksWhereTheNextStartBegins) {
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "inactive object" : "before the first frame");
        journal.clear();
        engine::Animator* animator = MakePopup();
        if (inactive) popup->SetActive(false);
        animator->Play("Close");
        popup->SetActive(true);
        Frames(1);
        EXPECT_TRUE(animator->IsInState("Close"));
        EXPECT_THAT(journal, ElementsAre("enter Close")) << "the entry state was never entered";
    }
}

TEST_F(AnimatorTest, DeactivationRunsNoExitHookAndReactivationStartsOverAtTheEntry) {
    engine::Animator* animator = MakePopup();
    Frames(40);  // into Idle
    journal.clear();

    popup->SetActive(false);
    Frames(10);
    EXPECT_THAT(journal, IsEmpty());

    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("enter Open"));
}

TEST_F(AnimatorTest, StandsStillWhilePausedOrSwitchedOff) {
    struct Case {
        const char* name;
        std::function<void(engine::Animator&)> pause;
    };
    const Case cases[] = {
        {"time scale 0", [](engine::Animator&) { engine::Time::SetTimeScale(0.0); }},
        {"disabled", [](engine::Animator& a) { a.SetEnabled(false); }},
        {"speed 0", [](engine::Animator& a) { a.speed = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(1.0);
        engine::Animator* animator = MakePopup();
        Frames(10);
        const float before = animator->normalizedTime();
        c.pause(*animator);
        Frames(60);
        EXPECT_TRUE(animator->IsInState("Open"));
        EXPECT_EQ(animator->normalizedTime(), before);
        engine::Destroy(popup);
    }
    engine::Time::SetTimeScale(1.0);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    engine::Animator* animator = MakePopup();
    animator->speed = 2.0f;
    animator->states[0].speed = 1.5f;  // Open now lasts 0.5 / 3 s = 10 frames
    Frames(9);
    EXPECT_TRUE(animator->IsInState("Open"));
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ParametersReadBackOnlyAsTheirOwnType) {
    engine::Animator* animator = MakePopup();
    animator->SetInteger("Count", 3);
    animator->SetFloat("Speed", 2.5f);
    animator->SetBool("Open", true);
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_EQ(animator->GetInteger(engine::NameId("Count")), 3);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetFloat("Count"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    EXPECT_FALSE(animator->GetBool("Missing"));
}

// A creature: Idle and Move switch on parameters, an attack is fired by a trigger.
class CreatureAnimatorTest : public animtest::World {
protected:
    void SetUp() override {
        engine::Object* creature = engine::Object::Create("Creature");
        animator = creature->AddComponent<engine::Animator>();
        animator->AddState("Idle", 1.0f, true);
        animator->AddState("Move", 1.0f, true);
        animator->AddState("Attack", 0.25f, false, "Idle");
        animator->AddStateHook("Attack", std::make_unique<JournalHook>(&journal));
        animator->AddTransition({"", "Attack", {{"Bite", engine::ConditionMode::Triggered}}});
        Frames(1);
    }

    engine::Animator* animator = nullptr;
    std::vector<std::string> journal;
};

TEST_F(CreatureAnimatorTest, ConditionsOnEachKindOfParameter) {
    using Mode = engine::ConditionMode;
    using Set = std::function<void(engine::Animator&)>;
    struct Case {
        const char* name;
        engine::AnimatorCondition condition;
        Set fails;
        Set holds;
    };
    const Case cases[] = {
        {"bool true",
         {"Moving", Mode::IsTrue},
         [](auto& a) { a.SetBool("Moving", false); },
         [](auto& a) { a.SetBool("Moving", true); }},
        {"bool false",
         {"Still", Mode::IsFalse},
         [](auto& a) { a.SetBool("Still", true); },
         [](auto& a) { a.SetBool("Still", false); }},
        {"float above",
         {"Speed", Mode::Greater, 0.1f},
         [](auto& a) { a.SetFloat("Speed", 0.1f); },
         [](auto& a) { a.SetFloat("Speed", 0.5f); }},
        {"float below",
         {"Rest", Mode::Less, 1.0f},
         [](auto& a) { a.SetFloat("Rest", 1.0f); },
         [](auto& a) { a.SetFloat("Rest", 0.5f); }},
        {"int equal",
         {"Gait", Mode::Equals, 2.0f},
         [](auto& a) { a.SetInteger("Gait", 1); },
         [](auto& a) { a.SetInteger("Gait", 2); }},
        {"absent",
         {"Never", Mode::IsFalse},
         [](auto&) {},
         [](auto& a) { a.SetBool("Never", false); }},
        // Code that sets a parameter every frame passes its interned id: the same parameter.
        {"int set by id",
         {"Pace", Mode::NotEquals, 0.0f},
         [](auto& a) { a.SetInteger(engine::NameId("Pace"), 0); },
         [](auto& a) { a.SetInteger(engine::NameId("Pace"), 3); }},
        {"trigger set by id",
         {"Roar", Mode::Triggered},
         [](auto& a) { a.ResetTrigger(engine::NameId("Roar")); },
         [](auto& a) { a.SetTrigger(engine::NameId("Roar")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->transitions.resize(1);  // keeps the bite
        animator->Play("Idle");
        c.fails(*animator);
        animator->AddTransition({"Idle", "Move", {c.condition}});
        Frames(2);
        EXPECT_TRUE(animator->IsInState("Idle"));
        c.holds(*animator);
        Frames(1);
        EXPECT_TRUE(animator->IsInState("Move"));
    }
}

TEST_F(CreatureAnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    animator->SetTrigger("Bite");
    EXPECT_TRUE(animator->GetBool("Bite"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->GetBool("Bite"));

    Frames(30);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_THAT(journal, ElementsAre("enter Attack", "exit Attack"));

    animator->SetTrigger("Bite");
    animator->ResetTrigger("Bite");
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(CreatureAnimatorTest, ExitTimeHoldsATransitionBack) {
    animator->AddTransition({"Attack", "Move", {{"Moving", engine::ConditionMode::IsTrue}}, 0.5f});
    animator->SetBool("Moving", true);
    animator->SetTrigger("Bite");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("Attack"));
    Frames(6);  // 0.1 s of 0.25
    EXPECT_TRUE(animator->IsInState("Attack"));
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Move"));
}

// Transitions find their states by name again whenever states or transitions are added, so
// one tested before its states existed, or added later, still goes where it names.
TEST_F(CreatureAnimatorTest, TransitionsFollowStatesAndTransitionsAddedLater) {
    animator->SetBool("Tired", true);
    animator->AddTransition({"Idle", "Rest", {{"Tired", engine::ConditionMode::IsTrue}}});
    Frames(2);  // no "Rest" yet: nothing to go to
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->AddState("Rest", 1.0f, true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Rest"));
    animator->AddTransition({"Rest", "Move", {{"Tired", engine::ConditionMode::IsFalse}}});
    animator->SetBool("Tired", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Move"));
}

// --- Properties driven by a state ---------------------------------------------------------

TEST_F(AnimatorTest, StatesDriveAlphaScaleAndPositionOverTheirNormalisedTime) {
    using engine::Curve;
    using engine::DrivenProperty;
    using engine::Ease;
    struct Case {
        const char* name;
        DrivenProperty property;
        Curve curve;
        float at;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"alpha fade in", DrivenProperty::Alpha, Curve::FromTo(0.0f, 1.0f), 0.25f,
         glm::vec3(0.25f)},
        {"uniform scale", DrivenProperty::Scale, Curve::FromTo(0.0f, 2.0f), 0.5f, glm::vec3(1.0f)},
        {"eased scale", DrivenProperty::Scale, Curve::FromTo(0.0f, 1.0f, Ease::InOut), 0.25f,
         glm::vec3(0.15625f)},
        {"vector scale",
         DrivenProperty::Scale,
         Curve::FromTo({1, 1, 1}, {3, 1, 5}),
         0.5f,
         {2, 1, 3}},
        {"position",
         DrivenProperty::Position,
         Curve::FromTo({0, -10, 0}, {0, 0, 4}),
         0.75f,
         {0, -2.5f, 3}},
        {"keys overshoot", DrivenProperty::Scale,
         Curve{{{0.0f, glm::vec3(0)}, {0.6f, glm::vec3(1.2f)}, {1.0f, glm::vec3(1)}}}, 0.8f,
         glm::vec3(1.1f)},
        {"past the end", DrivenProperty::Scale, Curve::FromTo(0.0f, 1.0f), 1.0f, glm::vec3(1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* object = engine::Object::Create(c.name);
        auto* group = object->AddComponent<engine::CanvasGroup>();
        auto* animator = object->AddComponent<engine::Animator>();
        animator->AddState("Show", 1.0f).Drive(c.property, c.curve);
        animator->Play("Show", c.at);
        glm::vec3 actual = c.property == DrivenProperty::Alpha ? glm::vec3(group->alpha)
                           : c.property == DrivenProperty::Scale
                               ? object->transform().localScale()
                               : object->transform().localPosition();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], c.expected[i], 1e-5) << i;
    }
}

TEST_F(AnimatorTest, DrivenPopupShowsItsFirstFrameOnActivationAndGrowsWithTime) {
    engine::Animator* animator = MakePopup();
    animator->states[0].Drive(engine::DrivenProperty::Scale, engine::Curve::FromTo(0.0f, 1.0f));
    popup->SetActive(false);
    popup->transform().SetLocalScale(glm::vec3(1.0f));
    popup->SetActive(true);
    EXPECT_EQ(popup->transform().localScale(), glm::vec3(0.0f));
    Frames(15);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, FadeWithoutCanvasGroupIsSkipped) {
    engine::Object* object = engine::Object::Create("Bare");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("Fade", 1.0f)
        .Drive(engine::DrivenProperty::Alpha, engine::Curve::FromTo(1.0f, 0.0f))
        .Drive(engine::DrivenProperty::Scale, engine::Curve::FromTo(1.0f, 3.0f));
    Frames(30);
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-3);
}

// --- Hooks that take the animator elsewhere -----------------------------------------------

TEST_F(AnimatorTest, HookMaySwitchOffOrDestroyItsOwnObjectOnExit) {
    struct Case {
        const char* name;
        JournalHook::React react;
    };
    const Case cases[] = {
        {"switch off", [](engine::Animator& a) { a.object().SetActive(false); }},
        {"destroy", [](engine::Animator& a) { engine::Destroy(&a.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        MakePopup(c.react);
        engine::Ref<engine::Object> ref(popup);
        Frames(40);
        EXPECT_THAT(journal, ElementsAre("enter Open", "exit Open")) << "Idle is never entered";
        if (ref) {
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

TEST_F(AnimatorTest, PopupThatSwitchesItselfOffPlaysAgainWhenSwitchedOn) {
    engine::Animator* animator =
        MakePopup([](engine::Animator& a) { a.object().SetActive(false); });
    Frames(40);
    ASSERT_FALSE(popup->activeSelf());
    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    Frames(40);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_THAT(journal, ElementsAre("enter Open", "exit Open", "enter Open", "exit Open"));
}

TEST_F(AnimatorTest, PlayFromAnExitHookWinsOverTheHandOver) {
    engine::Animator* animator = MakePopup([](engine::Animator& a) { a.Play("Close"); });
    Frames(31);
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_THAT(journal, ElementsAre("enter Open", "exit Open", "enter Close"));
}

}  // namespace
