// Stamina, hunger and thirst per physics step, starving, boss healing, damage and death.

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/kits/hudnav/HudNavSystem.h"
#include "game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

// A hundredth of 0.01, the smallest change that the tests using it look for, so a missing step
// cannot hide in the tolerance.
constexpr float kTolerance = 1e-4f;

// Calls the survival step directly, so the number of steps is exact and no other update
// interferes. Walking costs 0.04 stamina, 0.02 thirst and 0.01 hunger a step, running costs 0.05,
// 0.03 and 0.02, and resting gives back 0.1 stamina while the other two stand still.
TEST(PlayerVitals, OneSurvivalStepPerGait) {
    struct Case {
        const char* what;
        int move;  // the animator's "Move": 0 idle, 1 walk, 2 run
        // Set apart from move because the two can disagree: with move at 0 the step counts as rest
        // even when this is true.
        bool running;
        float stamina, thirst, hunger;
        int steps;
        float wantStamina, wantThirst, wantHunger;
    };
    // The upper limit is tested before the gain is added, not after. From 99.95 the first step
    // gives 100.05, and the next two add nothing because stamina is already past 100. The lower
    // limit is a true clamp: 0.03 less 0.04 gives 0, not -0.01.
    const Case cases[] = {
        {"walking", 1, false, 50, 50, 50, 1, 49.96f, 49.98f, 49.99f},
        {"running", 2, true, 50, 50, 50, 1, 49.95f, 49.97f, 49.98f},
        {"resting restores stamina only", 0, false, 50, 50, 50, 1, 50.1f, 50, 50},
        {"resting while the run flag lingers", 0, true, 50, 50, 50, 1, 50.1f, 50, 50},
        {"walking clamps at 0", 1, false, 0.03f, 0.01f, 20, 1, 0, 0, 19.99f},
        {"running clamps at 0", 2, true, 0.02f, 30, 0.01f, 1, 0, 29.97f, 0},
        {"rest from 99.95 passes 100 once, then stops", 0, false, 99.95f, 80, 80, 3, 100.05f, 80,
         80},
        {"full stamina at rest stays", 0, false, 100, 80, 80, 2, 100, 80, 80},
    };
    PlayerScene scene;
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.animator->SetInteger("Move", c.move);
        scene.creature->IsRunning = c.running;
        // One scene serves every case, so each case writes all the state it depends on. Without
        // this line the sprint lock left by a case that ends at zero stamina would reach the next
        // one.
        scene.controller->hasStamina = true;
        scene.controller->stamina = c.stamina;
        scene.controller->thirst = c.thirst;
        scene.controller->hunger = c.hunger;
        for (int i = 0; i < c.steps; ++i) scene.controller->StaminaConsumeAndHeal();
        EXPECT_NEAR(scene.controller->stamina, c.wantStamina, kTolerance);
        EXPECT_NEAR(scene.controller->thirst, c.wantThirst, kTolerance);
        EXPECT_NEAR(scene.controller->hunger, c.wantHunger, kTolerance);
    }
}

// The other tests call the step by hand; this one proves that the physics loop calls it once per
// step. Ten walking steps take stamina from 100 to 99.6 and hunger to 99.9.
TEST(PlayerVitals, EveryPhysicsStepRunsTheSurvivalStep) {
    PlayerScene scene;
    scene.Start();
    scene.animator->SetInteger("Move", 1);
    scene.RunSteps(10);
    EXPECT_NEAR(scene.controller->stamina, 100.0f - 10 * 0.04f, 1e-3f);
    EXPECT_NEAR(scene.controller->hunger, 100.0f - 10 * 0.01f, 1e-3f);
}

TEST(PlayerVitals, EmptyStaminaLocksTheSprintUntilRestedBackTo40) {
    PlayerScene scene;
    scene.Start();
    scene.creature->leftShiftKey = true;
    scene.creature->IsRunning = true;
    scene.animator->SetInteger("Move", 2);
    // Exactly one running step's worth, so the call below lands on zero and sets the lock.
    scene.controller->stamina = 0.05f;
    scene.controller->StaminaConsumeAndHeal();
    EXPECT_FALSE(scene.controller->hasStamina);
    EXPECT_FALSE(scene.creature->leftShiftKey) << "the sprint is switched off";

    scene.animator->SetInteger("Move", 0);
    // Well above zero but below 40: the lock must hold until the higher mark is reached, not
    // merely until stamina is no longer empty.
    scene.controller->stamina = 10.0f;
    scene.Press(engine::KeyCode::LeftShift);
    EXPECT_FALSE(scene.creature->leftShiftKey) << "the sprint key does nothing while locked";

    struct Case {
        float restingFrom;
        bool unlocked;
    };
    // A resting step adds 0.1, so 39.85 ends at 39.95 and stays locked, while 39.95 ends at 40.05
    // and unlocks. The animator's Move is still 0 from above, which is what makes these steps
    // rest.
    for (const Case c : {Case{39.85f, false}, Case{39.95f, true}}) {
        SCOPED_TRACE(c.restingFrom);
        // Locks again for each case, so an unlock can come only from the step under test.
        scene.controller->hasStamina = false;
        scene.controller->stamina = c.restingFrom;
        scene.controller->StaminaConsumeAndHeal();
        EXPECT_EQ(scene.controller->hasStamina, c.unlocked);
    }
    scene.RunFrames(1);  // lets go of the key first
    scene.Press(engine::KeyCode::LeftShift);
    EXPECT_TRUE(scene.creature->leftShiftKey) << "rested back up, the sprint key works again";
}

TEST(PlayerVitals, StarvingTakesBothHungerAndThirstEmpty) {
    struct Case {
        float hunger, thirst, healthLost;
    };
    // One empty value is not enough, and 0.01 in both still counts as not empty. Only the last row
    // loses health, 0.01 in one step, from 30 to 29.99.
    const Case cases[] = {{0, 10, 0}, {10, 0, 0}, {0.01f, 0.01f, 0}, {0, 0, 0.01f}};
    PlayerScene scene;
    scene.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hunger " << c.hunger << ", thirst " << c.thirst);
        scene.creature->Health = 30.0f;
        scene.controller->hunger = c.hunger;
        scene.controller->thirst = c.thirst;
        scene.controller->StaminaConsumeAndHeal();
        EXPECT_NEAR(scene.creature->Health, 30.0f - c.healthLost, kTolerance);
        EXPECT_FALSE(scene.controller->isDead);
    }
}

TEST(PlayerVitals, StarvingToDeathPlaysTheDeathAndFailsTheQuestThreeSecondsLater) {
    PlayerScene scene;
    scene.Start();
    // Half of what one starving step takes, so a single call brings health below zero.
    scene.creature->Health = 0.005f;
    scene.controller->hunger = 0.0f;
    scene.controller->thirst = 0.0f;
    scene.controller->StaminaConsumeAndHeal();

    EXPECT_TRUE(scene.controller->isDead);
    EXPECT_EQ(scene.creature->behaviour, "Dead") << "the creature's own death handling ran";
    EXPECT_EQ(scene.animator->GetInteger("Idle"), -1);
    EXPECT_TRUE(scene.damagePanel->activeSelf());
    EXPECT_FALSE(scene.mainControls->activeSelf());

    // Checks at 2.9 and 3.1 seconds bracket the three-second delay. The "dead" sound belongs to
    // the quest failure, not to the moment of death, so its count is still zero at the first
    // check.
    scene.RunSeconds(2.9);
    EXPECT_FALSE(scene.gameManager->isGameEnded);
    EXPECT_EQ(PlayerScene::TimesPlayed("dead"), 0);
    scene.RunSeconds(0.2);
    EXPECT_TRUE(scene.gameManager->isGameEnded);
    EXPECT_EQ(PlayerScene::TimesPlayed("dead"), 1);
    // Longer than the delay itself, so a second failure scheduled by a later starving step would
    // have time to show.
    scene.RunSeconds(4.0);  // still starving, every step
    EXPECT_EQ(PlayerScene::TimesPlayed("dead"), 1) << "one failure only";
}

TEST(PlayerVitals, DamageFlashesAndKillsAtZero) {
    struct Case {
        float health;
        int damage;
        bool dies;
    };
    // Covers one point left, exactly zero, and far below zero. Zero already kills, and health is
    // not clamped: 5 less 50 is expected to read -45.
    const Case cases[] = {{40, 5, false}, {5, 4, false}, {5, 5, true}, {5, 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " health takes " << c.damage);
        // A new scene for each case, because a death leaves a flag, hidden controls and a pending
        // quest failure behind.
        PlayerScene scene;
        scene.Start();
        scene.creature->Health = c.health;
        scene.controller->Damage(c.damage);
        EXPECT_NEAR(scene.creature->Health, c.health - c.damage, kTolerance);
        EXPECT_TRUE(scene.damagePanel->activeSelf());
        EXPECT_EQ(scene.controller->isDead, c.dies);
        EXPECT_EQ(scene.mainControls->activeSelf(), !c.dies);
        // Looks at the scheduled call itself, so the test need not wait out the delay.
        EXPECT_EQ(scene.controller->IsInvoking(&PlayerController::QuestFailDelay), c.dies);
    }
}

TEST(PlayerVitals, DamageAfterDeathStillHurtsButFailsTheQuestOnlyOnce) {
    PlayerScene scene;
    scene.Start();
    scene.creature->Health = 10.0f;
    scene.controller->Damage(20);
    scene.RunSeconds(1.0);
    // Read just before the second hit, so the check measures that hit alone.
    const float healthOfTheBody = scene.creature->Health;
    // Hidden by hand, because the first hit already showed the panel and would otherwise satisfy
    // the check below.
    scene.damagePanel->SetActive(false);

    scene.controller->Damage(5);
    EXPECT_NEAR(scene.creature->Health, healthOfTheBody - 5.0f, kTolerance);
    EXPECT_TRUE(scene.damagePanel->activeSelf());

    // The time is now 3.1 seconds after the death but only 2.1 after the later hit. Had that hit
    // restarted the delay, the quest would still be running.
    scene.RunSeconds(2.1);  // three seconds after the death, not after the later hit
    EXPECT_TRUE(scene.gameManager->isGameEnded);
    EXPECT_EQ(PlayerScene::TimesPlayed("dead"), 1);
    // Reaches 5.1 seconds after the death, past the 4.0 at which a failure scheduled by the later
    // hit would have come.
    scene.RunSeconds(2.0);
    EXPECT_EQ(PlayerScene::TimesPlayed("dead"), 1);
}

TEST(PlayerVitals, OnlyBossQuestsHealAndOnlyUpToTheSavedMaximum) {
    struct Case {
        const char* what;
        bool boss;
        float health;
        int steps;
        float want;
    };
    // 10 health a second at 0.02 s a step.
    const Case cases[] = {
        {"boss quest heals", true, 30.0f, 25, 35.0f},
        {"the last step may overshoot, then healing stops", true, 39.9f, 3, 40.1f},
        {"at the maximum nothing changes", true, 40.0f, 5, 40.0f},
        {"ordinary quests never heal", false, 30.0f, 25, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerScene scene({.bossLevel = c.boss, .savedHealth = 40});
        scene.Start();
        scene.creature->Health = c.health;
        scene.RunSteps(c.steps);
        EXPECT_NEAR(scene.creature->Health, c.want, 1e-3f);
    }
}

TEST(PlayerVitals, BossHealingDoesNotRaiseTheDead) {
    PlayerScene scene({.bossLevel = true});
    scene.Start();
    scene.creature->Health = 2.0f;
    scene.controller->Damage(2);
    // Fifty steps would give back 10 health if healing still ran on a dead player.
    scene.RunSteps(50);
    EXPECT_LE(scene.creature->Health, 0.0f);
}

TEST(PlayerFirstFrame, TakesItsLinksAndTheSavedHealth) {
    // The effects object compared below comes with the camera rig, so this scene has to ask for
    // one.
    PlayerScene scene({.withCameraRig = true, .savedHealth = 55});
    scene.Start();
    EXPECT_FLOAT_EQ(scene.creature->Health, 55.0f);
    EXPECT_EQ(scene.controller->camEffectSetting.get(), scene.effects);
    EXPECT_EQ(scene.controller->animator.get(), scene.animator);
    ASSERT_EQ(scene.controller->audSources.size(), 1u);
    // The HUD navigation system is a global, so the player must register its own transform there;
    // the address is compared to make sure it belongs to this scene.
    EXPECT_EQ(engine::HudNavSystem::Get().player(), &scene.player->transform());
}

TEST(PlayerFirstFrame, BonusLevelsSwitchOnThePickUpSphere) {
    // Runs both ways, so a sphere that is simply left on or off fails one of the two.
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "ordinary level");
        PlayerScene scene({.bonusLevel = bonus});
        scene.Start();
        EXPECT_EQ(scene.bonusSphere->enabled(), bonus);
    }
}

}  // namespace
}  // namespace game::test
