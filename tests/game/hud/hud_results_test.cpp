/*
 * Checks how a quest ends on the HUD: saved progress, fades, result panels, the ad notice, rewards
 * and the rating link. The Pre calls hide the controls, start a fade and show the notice; the On
 * calls then swap that fade for its result panel. Rewards follow a similar order, with
 * SetTextsOnQuestComplete paying the base amounts that OnDoubleReward builds on. The fixture wires
 * all these parts to one HUD, so state left by one call carries into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/hud/RewardPanel.h"
#include "game/save/GlobalData.h"

namespace game::hudtest {
namespace {

/// The result half of the HUD: the controls, both fades and panels, the ad notice with its
/// animation, the reward texts and the reward pop-up.
class Results : public HudTest {
protected:
    void SetUp() override {
        controls = Obj("Controls");
        fadeComplete = Obj("FadeComplete", nullptr, false);
        fadeFail = Obj("FadeFail", nullptr, false);
        completePanel = Obj("QuestComplete", nullptr, false);
        failPanel = Obj("QuestFail", nullptr, false);
        notice = Obj("AdNotice", nullptr, false);
        noticeAnimator = notice->AddComponent<engine::Animator>();
        // Two states let a test see that the notice was really switched to "show" and not merely
        // made visible.
        noticeAnimator->AddState("idle", 1.0f, true);
        noticeAnimator->AddState("show", 0.5f);
        gold = Label("Gold");
        silver = Label("Silver");
        xp = Label("XP");
        healthStat = Label("HealthStat");
        engine::Object* doubleButton = Obj("DoubleReward");
        adButton = doubleButton->AddComponent<engine::Button>();
        engine::Object* rewardRoot = Obj("Reward");
        popUp = Obj("PopUp", rewardRoot, false);
        popUpText = Label("Amount", popUp);
        rewardRoot->AddComponent<RewardPanel>([&](RewardPanel& r) {
            r.rewardPanel = popUp;
            r.rewardTxt = popUpText;
        });
        ui = &Hud([&](UIManager& hud) {
            hud.mainControls = controls;
            hud.fadeQuestCompletePanel = fadeComplete;
            hud.fadeQuestFailPanel = fadeFail;
            hud.questCompletePanel = completePanel;
            hud.questFailPanel = failPanel;
            hud.adDelay_Panel = notice;
            hud.goldenCoinsTxt = gold;
            hud.silverCoinsTxt = silver;
            hud.xpTxt = xp;
            hud.healthStatTxt = healthStat;
            hud.adButton = adButton;
            hud.rewardPanel = rewardRoot;
        });
        // The first frame hides the controls. They are shown again so that a later hide by the HUD
        // can be noticed.
        RunFrames(1);
        controls->SetActive(true);
    }

    engine::Object* controls = nullptr;
    engine::Object* fadeComplete = nullptr;
    engine::Object* fadeFail = nullptr;
    engine::Object* completePanel = nullptr;
    engine::Object* failPanel = nullptr;
    engine::Object* notice = nullptr;
    engine::Animator* noticeAnimator = nullptr;
    engine::Text* gold = nullptr;
    engine::Text* silver = nullptr;
    engine::Text* xp = nullptr;
    engine::Text* healthStat = nullptr;
    engine::Button* adButton = nullptr;
    engine::Object* popUp = nullptr;
    engine::Text* popUpText = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(Results, ACompletionAdvancesTheProgressStepAndTheLoopAfterTheBoss) {
    const struct {
        int level, loop;
        int levelAfter, loopAfter;
    } cases[] = {
        {2, 5, 3, 5},  // an ordinary step
        {3, 0, 4, 0},  // the boss step comes next
        {4, 5, 0, 6},  // the boss beaten: the next loop
        {4, 8, 0, 9},  // the last boss comes next
        {4, 9, 0, 3},  // after the last boss the loops run from the fourth again
    };
    for (const auto& c : cases) {
        UIManager::SetCurrentLevelNumber(c.level);
        UIManager::SetCurrentLoopNumber(c.loop);
        // The saved step moves in this call, before any panel opens. Calling it twice for one win
        // would therefore advance twice.
        ui->PreQuestComplete();
        EXPECT_EQ(UIManager::CurrentLevelNumber(), c.levelAfter) << c.level << "/" << c.loop;
        EXPECT_EQ(UIManager::CurrentLoopNumber(), c.loopAfter) << c.level << "/" << c.loop;
    }
}

TEST_F(Results, EitherEndHidesTheControlsStartsItsFadeAndShowsTheAdNoticeForOneAndAHalfSeconds) {
    const struct {
        const char* name;
        bool won;
        engine::Object* fade;
        engine::Object* otherFade;
    } cases[] = {
        {"completion", true, fadeComplete, fadeFail},
        {"failure", false, fadeFail, fadeComplete},
    };
    for (const auto& c : cases) {
        controls->SetActive(true);
        c.fade->SetActive(false);
        if (c.won) {
            ui->PreQuestComplete();
        } else {
            ui->PreQuestFail();
        }
        EXPECT_FALSE(controls->activeSelf()) << c.name;
        EXPECT_TRUE(c.fade->activeSelf()) << c.name;
        EXPECT_FALSE(c.otherFade->activeSelf()) << c.name;
        EXPECT_TRUE(notice->activeSelf()) << c.name;
        EXPECT_EQ(noticeAnimator->currentStateName(), "show") << c.name;
        // The two waits bracket the limit of 1.5 seconds: the notice is still up at 1.45 and gone
        // at 1.55.
        RunSeconds(1.45);
        EXPECT_TRUE(notice->activeSelf()) << c.name;
        RunSeconds(0.1);
        EXPECT_FALSE(notice->activeSelf()) << c.name;
        // Switched off by hand because the next case expects this fade, then the other one, to be
        // inactive.
        c.fade->SetActive(false);
    }
}

TEST_F(Results, AnotherNoticeRestartsTheCountdownWhichStandsStillWhilePaused) {
    ui->ShowAd_Delay();
    RunSeconds(1.0);
    // The second call comes at 1.0 second. At 2.0 the first countdown would have ended, but the
    // restarted one still has 0.5 to go.
    ui->ShowAd_Delay();
    RunSeconds(1.0);
    EXPECT_TRUE(notice->activeSelf());

    engine::Time::SetTimeScale(0.0);
    // Two seconds pass with time stopped, far more than the 0.5 left, so a countdown on unscaled
    // time would close the notice.
    RunSeconds(2.0);
    EXPECT_TRUE(notice->activeSelf());
    engine::Time::SetTimeScale(1.0);
    // Just over the 0.5 seconds that were left before the pause.
    RunSeconds(0.55);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(Results, TheFadesEndInTheirPanelsAndAFailureShowsTheDinosaursStats) {
    GlobalData::SetHealth(70);
    // The fade has to be started first; otherwise finding it inactive after OnQuestComplete would
    // prove nothing.
    ui->PreQuestComplete();
    ui->OnQuestComplete();
    EXPECT_FALSE(fadeComplete->activeSelf());
    EXPECT_TRUE(completePanel->activeSelf());
    // A completion leaves the stat text untouched, so the 70 seen further down comes from the
    // failure path.
    EXPECT_EQ(healthStat->text, "");

    ui->PreQuestFail();
    ui->OnQuestFail();
    EXPECT_FALSE(fadeFail->activeSelf());
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(healthStat->text, "70");
}

TEST_F(Results, CompletionShowsTheRewardsAndPaysGoldAndExperienceButNoSilver) {
    GlobalData::SetCoins(50);
    GlobalData::SetQuestCoins(5);
    GlobalData::SetXP(7);
    // Gold goes to two totals, 50 + 1000 for the balance and 5 + 1000 for the quest coins, and
    // experience becomes 7 + 110. Silver is only displayed.
    ui->SetTextsOnQuestComplete(1000, 300, 110);
    EXPECT_EQ(gold->text, "1000");
    EXPECT_EQ(silver->text, "300");
    EXPECT_EQ(xp->text, "110");
    EXPECT_EQ(GlobalData::Coins(), 1050);
    EXPECT_EQ(GlobalData::QuestCoins(), 1005);
    EXPECT_EQ(GlobalData::XP(), 117);
}

TEST_F(Results, TheDoubleRewardShowsTwiceTheBaseAndPaysThreeTimesItInAll) {
    GlobalData::SetCoins(50);
    GlobalData::SetXP(7);
    ui->SetTextsOnQuestComplete(1000, 300, 110);
    // The call takes no amounts, so it relies on the completion before it. That one paid 1000 gold
    // and 110 experience; this one adds 2000 and 220, making 3000 and 330 in all.
    ui->OnDoubleReward();
    EXPECT_EQ(gold->text, "2000");
    EXPECT_EQ(silver->text, "600");
    EXPECT_EQ(xp->text, "220");
    EXPECT_EQ(GlobalData::Coins(), 50 + 3000);
    EXPECT_EQ(GlobalData::XP(), 7 + 330);
    EXPECT_FALSE(adButton->object().activeSelf());
    EXPECT_TRUE(popUp->activeSelf());
    // The doubled gold is already in the balance at this point, and the pop-up opens with an
    // amount of 0.
    EXPECT_EQ(popUpText->text, "0");
}

TEST_F(Results, RatingMarksTheGameRatedAndOpensItsStorePage) {
    ui->RateUs();
    EXPECT_EQ(GlobalData::GameRated(), 1);
    // Stops the test if the list is not exactly one entry long, since the next line reads its
    // first element.
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0], "market://details?id=com.dinoisland.game");
}

}  // namespace
}  // namespace game::hudtest
