/*
 * Exercises the animator hooks that run when a clip ends and the component that fades out a text.
 * Test objects get a two-state animator with the hook on the first state, and the HUD or the test
 * switches them on. Time is then advanced in frames to just before and just after the state's end,
 * where the hook should have switched the object off and, for the quest fades, opened the matching
 * result panel. The fade test needs no animator: it compares the text's alpha and height with a
 * closed formula, frame by frame count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/hud/Fade.h"
#include "game/hud/ResultStateHooks.h"

namespace game::hudtest {
namespace {

/// Objects whose animator plays one half-second state, "play", then rests in "rest"; the hook
/// under test sits on "play".
class ResultHooks : public HudTest {
protected:
    // The hook type is the only thing that varies between the animated objects. It is attached to
    // "play" and not to "rest", so leaving "play" after half a second is what sets it off.
    template <class Hook>
    engine::Object* Animated(std::string name) {
        engine::Object* object = Obj(std::move(name), nullptr, false);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->AddState("play", 0.5f, false, "rest");
        animator->AddState("rest", 1.0f, true);
        animator->AddStateHook("play", std::make_unique<Hook>());
        return object;
    }
};

// Both fades are wired into one HUD, so the test can tell that each hook opens its own panel and
// not the other's.
TEST_F(ResultHooks, EachFadeOpensItsPanelWhenItsAnimationEnds) {
    engine::Object* fadeComplete = Animated<QuestComplete>("FadeComplete");
    engine::Object* fadeFail = Animated<QuestFail>("FadeFail");
    engine::Object* completePanel = Obj("QuestComplete", nullptr, false);
    engine::Object* failPanel = Obj("QuestFail", nullptr, false);
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.fadeQuestCompletePanel = fadeComplete;
        hud.fadeQuestFailPanel = fadeFail;
        hud.questCompletePanel = completePanel;
        hud.questFailPanel = failPanel;
    });
    RunFrames(1);

    const struct {
        const char* name;
        std::function<void()> end;
        engine::Object* fade;
        engine::Object* panel;
    } cases[] = {
        {"completion", [&] { ui.PreQuestComplete(); }, fadeComplete, completePanel},
        {"failure", [&] { ui.PreQuestFail(); }, fadeFail, failPanel},
    };
    for (const auto& c : cases) {
        c.end();
        // The two waits straddle the clip's end at 0.5 s: at 0.45 s the fade must still cover the
        // screen, at 0.55 s the panel must have taken its place.
        RunSeconds(0.45);
        EXPECT_TRUE(c.fade->activeSelf()) << c.name;
        EXPECT_FALSE(c.panel->activeSelf()) << c.name;
        RunSeconds(0.1);
        EXPECT_FALSE(c.fade->activeSelf()) << c.name;
        EXPECT_TRUE(c.panel->activeSelf()) << c.name;
    }
}

TEST_F(ResultHooks, PopUpsSwitchThemselvesOffAndPlayAgainEachTimeTheyAreSwitchedOn) {
    engine::Object* damage = Animated<TurnOffOnComplete>("DamageFlash");
    engine::Object* freeze = Animated<TurnOffOnComplete>("FreezeNotice");
    engine::Object* refused = Animated<TurnOffOnComplete>("UpgradeRefused");
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.damagePanel = damage;
        hud.freezeAttackNotifier = freeze;
        hud.statUpgradeFailGO = refused;
    });
    RunFrames(1);
    // Listening starts after the HUD's first frame, so the lines collected belong to the showings
    // below.
    std::vector<std::string> errors;
    const std::size_t listener = engine::Log::AddListener([&](engine::LogLevel level, auto line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });

    const struct {
        engine::Object* popUp;
        std::function<void()> show;
    } cases[] = {
        {damage, [&] { damage->SetActive(true); }},
        {freeze, [&] { freeze->SetActive(true); }},
        {refused, [&] { ui.ShowUpgradeFailMessage("Not Enough Coins"); }},
    };
    for (const auto& c : cases) {
        // The second showing is the point of the loop: an animator that stayed in "rest" after the
        // first one would never leave "play" again, and the pop-up would stay on screen.
        for (int showing = 0; showing < 2; ++showing) {
            c.show();
            RunFrames(1);
            auto* animator = c.popUp->GetComponent<engine::Animator>();
            EXPECT_TRUE(c.popUp->activeSelf()) << c.popUp->name;
            EXPECT_EQ(animator->currentStateName(), "play") << c.popUp->name;
            // One frame is 1/60 s of a 0.5 s state, about 0.03 of its length, so anything under
            // 0.1 means the clip began at its start.
            EXPECT_LT(animator->normalizedTime(), 0.1f) << c.popUp->name << " plays from the start";
            // With the frame already run this makes about 0.517 s, just past the clip's end.
            RunSeconds(0.5);
            EXPECT_FALSE(c.popUp->activeSelf()) << c.popUp->name;
        }
    }
    // The listener writes into a local vector, so it has to go before the test returns. The checks
    // above are EXPECTs for the same reason: an ASSERT would return early and leave it registered.
    engine::Log::RemoveListener(listener);
    // Three pop-ups shown twice give six exits, and the hook logs one error line for each. A hook
    // that ran twice or not at all would change the count.
    EXPECT_EQ(errors, std::vector<std::string>(6, "TurnOffOnComplete OnStateExit"));
}

TEST_F(ResultHooks, AFadingTextRisesAndGoesOnceItsAlphaIsBelowAFifth) {
    const struct {
        float fadeSpeed;
        int framesShown;
    } cases[] = {
        {2.0f, 47},   // alpha (29/30)^n: 0.203 after 47 frames, 0.196 after 48
        {120.0f, 0},  // the step is clamped to all the way: gone on the first frame
    };
    for (const auto& c : cases) {
        engine::Text* text = Label("HitScore");
        text->color = {0.2f, 0.4f, 0.6f, 1.0f};
        text->object().AddComponent<Fade>([&](Fade& f) {
            f.txt = text;
            f.fadeSpeed = c.fadeSpeed;
        });
        // The reference turns false once the object is destroyed, which is how the end of the fade
        // is seen. The raw text pointer must not be read after that.
        const engine::Ref<engine::Object> shown(&text->object());
        const float startY = shown->transform().position().y;
        RunFrames(c.framesShown);
        ASSERT_TRUE(shown) << c.fadeSpeed;
        // Each frame multiplies alpha by 1 - kFrame * fadeSpeed, for speed 2 by 29/30. In the row
        // with no frames the power is zero, so the expected alpha is the untouched 1.
        EXPECT_NEAR(text->color.a,
                    std::pow(1.0f - static_cast<float>(kFrame) * c.fadeSpeed,
                             static_cast<float>(c.framesShown)),
                    1e-4f);
        EXPECT_EQ(text->color.r, 0.2f);
        // The rise is linear while the alpha decays: 47 frames at speed 2 lift the text by 47 / 60
        // * 2, about 1.57 units.
        EXPECT_NEAR(shown->transform().position().y - startY, c.framesShown * kFrame * c.fadeSpeed,
                    1e-2);
        RunFrames(1);
        EXPECT_FALSE(shown) << c.fadeSpeed;
    }
}

}  // namespace
}  // namespace game::hudtest
