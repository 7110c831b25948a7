// The freeze attack: its states, the attacks it spends, the creatures it slows and its
// screen effect.

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

// Both phases use this one length, and the tests compare measured times with it as well as bar
// levels, since one second is a fifth of the bar.
constexpr double kCycle = 5.0;  // one freeze, and one recharge
// State changes show up only between frames, so a measured phase may be off by a frame at either
// end.
constexpr double kFrameSlack = 2 * kFrame;

class PlayerFreeze : public ::testing::Test {
protected:
    // Builds a new scene holding the given number of attacks and one live, computer-driven enemy,
    // which is added before Start. Plain assignment would construct the new scene while the old
    // one still exists, hence the reset first. A test may call this repeatedly, but pointers into
    // the previous scene are then dead.
    void Begin(int attacks) {
        scene.reset();  // one engine at a time
        scene = std::make_unique<PlayerScene>(SceneOptions{.freezAttacks = attacks});
        enemy = scene->AddQuestCreature(true, true);
        scene->Start();
    }
    // Lets the key go for one frame before pressing it, so every call also moves the clock on.
    // Tests that time a phase read Now() after this returns.
    void PressFreeze() {
        scene->RunFrames(1);  // a fresh press, even right after another
        scene->Press(engine::KeyCode::R);
    }
    PlayerController& player() { return *scene->controller; }
    float fill() const { return scene->freezeFiller->fillAmount(); }
    double Now() const { return scene->engine().time().time; }

    std::unique_ptr<PlayerScene> scene;
    // Owned by the current scene and replaced on each Begin.
    shared* enemy = nullptr;
};

TEST_F(PlayerFreeze, TwoAttacksRunAFreezeAndARechargeOfFiveSecondsEach) {
    Begin(2);
    scene->creature->leftShiftKey = true;
    PressFreeze();
    // Taken after the press, so the frame that PressFreeze spends on releasing the key is not
    // counted as part of the freeze.
    const double pressedAt = Now();
    EXPECT_TRUE(player().hasFreezed);
    EXPECT_FALSE(player().canFreeze);
    EXPECT_EQ(GlobalData::FreezAttacks(), 1);
    EXPECT_FLOAT_EQ(enemy->AnimSpeed, 0.1f);
    EXPECT_TRUE(scene->freezeNotifier->activeSelf());
    EXPECT_FALSE(scene->creature->leftShiftKey) << "a freeze ends the sprint";

    scene->RunSeconds(1.0);
    // One second of five is gone, so the bar stands at 1 - 1/5 = 0.8.
    EXPECT_NEAR(fill(), 0.8f, 0.02f) << "the bar drains through the freeze";
    PressFreeze();
    EXPECT_EQ(GlobalData::FreezAttacks(), 1) << "a press during a freeze does nothing";

    scene->RunUntil([&] { return !player().hasFreezed; });
    const double endedAt = Now();
    EXPECT_NEAR(endedAt - pressedAt, kCycle, kFrameSlack);
    EXPECT_FLOAT_EQ(enemy->AnimSpeed, 1.0f);
    EXPECT_FALSE(player().canFreeze);

    scene->RunSeconds(4.0);
    // The same 0.8 from the other direction: four of the five recharge seconds have passed, and
    // 4/5 of the bar is back.
    EXPECT_NEAR(fill(), 0.8f, 0.02f) << "the bar fills through the recharge";
    PressFreeze();
    EXPECT_FALSE(player().hasFreezed) << "a press during a recharge does nothing";
    EXPECT_EQ(GlobalData::FreezAttacks(), 1);

    // The recharge is measured from endedAt on the engine clock, so the four seconds and the
    // ignored press above count toward it. A press that restarted the recharge would make the
    // total too long.
    scene->RunUntil([&] { return player().canFreeze; });
    EXPECT_NEAR(Now() - endedAt, kCycle, kFrameSlack);
    PressFreeze();
    EXPECT_TRUE(player().hasFreezed) << "ready again";
    EXPECT_EQ(GlobalData::FreezAttacks(), 0);
}

TEST_F(PlayerFreeze, TheLastAttackFreezesButNoRechargeFollows) {
    Begin(1);
    PressFreeze();
    EXPECT_EQ(GlobalData::FreezAttacks(), 0);
    // RunUntil returns the simulated seconds it ran, which makes its result the length of the
    // freeze.
    EXPECT_NEAR(scene->RunUntil([&] { return !player().hasFreezed; }), kCycle, kFrameSlack);
    // Waits for two full cycles, long enough for a recharge to complete if one had wrongly begun.
    scene->RunSeconds(2 * kCycle);
    EXPECT_FALSE(player().canFreeze);
    EXPECT_LT(fill(), 0.01f) << "the bar stays drained";
}

TEST_F(PlayerFreeze, NoAttacksAsksForAVideoAndTheAttacksThatArriveWaitOneRecharge) {
    Begin(0);
    // No video is ready: the request goes out and nothing pays.
    engine::Destroy(&scene->ads->object());
    PressFreeze();
    EXPECT_FALSE(player().canFreeze);
    EXPECT_FALSE(player().hasFreezed);
    scene->RunSeconds(2 * kCycle);
    EXPECT_FALSE(player().canFreeze) << "nothing recharges without attacks";

    scene->ui->OnFreezAttacksAdded();  // what a later video pays
    EXPECT_NEAR(scene->RunUntil([&] { return player().canFreeze; }), kCycle, kFrameSlack);
    // The earlier press is not remembered: becoming ready does not start a freeze by itself.
    EXPECT_FALSE(player().hasFreezed);
    EXPECT_EQ(GlobalData::FreezAttacks(), 2) << "waiting spent no attack";
    EXPECT_FLOAT_EQ(enemy->AnimSpeed, 1.0f);
}

TEST_F(PlayerFreeze, AVideoReadyAtThePressPaysTwoAttacksAndTheFreezeStartsAtOnce) {
    Begin(0);
    PressFreeze();
    // The ready video pays inside the request, so the same press finds attacks to spend.
    EXPECT_EQ(UserReward::rewardType, UserReward::RewardType::addAttacks);
    EXPECT_TRUE(player().hasFreezed);
    // The count goes from 0 to 2 with the reward and down to 1 with the freeze.
    EXPECT_EQ(GlobalData::FreezAttacks(), 1);
    EXPECT_FLOAT_EQ(enemy->AnimSpeed, 0.1f);
}

// Calls FreezeAttack directly with the current state, which makes it a toggle: passing false
// starts a freeze and passing true lifts it. Four cases each start a freeze although Begin grants
// two attacks, so a direct call must not depend on the attack count.
TEST_F(PlayerFreeze, ItSlowsTheControllableComputerDrivenCreaturesOnly) {
    struct Case {
        const char* what;
        bool ai;
        bool controllableAtStart, controllableAtEnd;
        float during, after;
    };
    const Case cases[] = {
        {"an enemy", true, true, true, 0.1f, 1.0f},
        {"a dead enemy", true, false, false, 1.0f, 1.0f},
        {"a player-driven controller", false, true, true, 1.0f, 1.0f},
        {"an enemy that dies during the freeze", true, true, false, 0.1f, 0.1f},
    };
    Begin(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shared* creature = scene->AddQuestCreature(c.ai, c.controllableAtStart);
        player().FreezeAttack(player().hasFreezed);
        EXPECT_FLOAT_EQ(creature->AnimSpeed, c.during);
        // Changing this between the two calls imitates a death in mid-freeze. Lifting skips
        // creatures that are not controllable, just as slowing does, so the dead enemy stays at
        // 0.1.
        creature->IsControllable = c.controllableAtEnd;
        player().FreezeAttack(player().hasFreezed);
        EXPECT_FLOAT_EQ(creature->AnimSpeed, c.after);
        // Takes this case's creature, the last one added, off the list so the next case's freeze
        // does not touch it. The enemy from Begin stays.
        scene->gameManager->currentAllAI.pop_back();
    }
}

// Lifting has to set the normal speed rather than scale it. Multiplying by ten would bring the
// slowed enemy from 0.1 back to 1.0 but push the newcomer from 1.0 to 10.
TEST_F(PlayerFreeze, ACreatureThatJoinsDuringTheFreezeKeepsItsSpeedWhenItLifts) {
    Begin(2);
    PressFreeze();
    shared* newBossForm = scene->AddQuestCreature(true, true);
    scene->RunUntil([&] { return !player().hasFreezed; });
    EXPECT_FLOAT_EQ(newBossForm->AnimSpeed, 1.0f);
    EXPECT_FLOAT_EQ(enemy->AnimSpeed, 1.0f);
}

TEST_F(PlayerFreeze, LiftedAtOnceWhenTheLastEnemyDiesOrThePlayerDies) {
    struct Case {
        const char* what;
        void (*lift)(PlayerController&);
    };
    const Case cases[] = {
        {"the last enemy dies",
         [](PlayerController& p) {
             // Clears the timer and then toggles, in that order, because a running freeze is
             // lifted by the call that receives true.
             p.freezeTimer = 0.0f;
             p.FreezeAttack(p.hasFreezed);
         }},
        {"the player dies", [](PlayerController& p) { p.Damage(1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(2);
        PressFreeze();
        // Three seconds of the freeze are still left here, so the checks below cannot pass through
        // its natural end.
        scene->RunSeconds(2.0);
        c.lift(player());
        EXPECT_FALSE(player().hasFreezed);
        EXPECT_FLOAT_EQ(player().freezeTimer, 0.0f);
        EXPECT_FLOAT_EQ(enemy->AnimSpeed, 1.0f);
        EXPECT_EQ(GlobalData::FreezAttacks(), 1) << "lifting spends nothing";
        // The recharge lasts the whole five seconds, not the three left over from the freeze, and
        // it runs even after the player has died.
        EXPECT_NEAR(scene->RunUntil([&] { return player().canFreeze; }), kCycle, kFrameSlack)
            << "a full recharge follows";
    }
}

TEST(PlayerFreezeEffect, PulsesForAboutHalfASecondAndLeavesTheTintWhileFrozen) {
    struct Case {
        const char* what;
        bool startsFreeze;
        float tintEarly;  // after one frame of e = 0.03
        float tintAtEnd;
    };
    const Case cases[] = {
        {"freeze start tints in", true, 0.03f, 1.0f},
        {"freeze end tints out", false, 0.97f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerScene scene({.withCameraRig = true});
        scene.Start();
        // Puts the controller in the opposite state, so that the toggle below moves into the one
        // under test.
        scene.controller->hasFreezed = !c.startsFreeze;
        scene.controller->FreezeAttack(scene.controller->hasFreezed);
        // The call itself leaves the blur at zero; the pulse moves only as frames run.
        EXPECT_FLOAT_EQ(scene.effects->blurRadius, 0.0f);
        scene.RunFrames(1);
        // Tinting in reads e itself, 0.03, while tinting out reads 1 - 0.03 = 0.97.
        EXPECT_NEAR(scene.effects->colorLookupIntensity, c.tintEarly, 1e-3f);
        // Blur and bloom rise from zero in both directions, here to 0.00018 and 0.12. Only the
        // tint depends on whether the freeze starts or ends.
        EXPECT_NEAR(scene.effects->blurRadius, 0.03f * 0.006f, 1e-5f);
        EXPECT_NEAR(scene.effects->bloomSoftThreshold, 0.03f * 4.0f, 1e-4f);

        scene.RunSeconds(0.5);
        EXPECT_GT(scene.effects->blurRadius, 0.0f) << "still pulsing at half a second";
        // Together with the check above this brackets the end of the pulse between half a second
        // and six tenths. Blur and bloom must return to exactly zero, while the tint keeps its
        // final value.
        scene.RunSeconds(0.1);
        EXPECT_FLOAT_EQ(scene.effects->blurRadius, 0.0f);
        EXPECT_FLOAT_EQ(scene.effects->bloomSoftThreshold, 0.0f);
        EXPECT_FLOAT_EQ(scene.effects->colorLookupIntensity, c.tintAtEnd);
    }
}

}  // namespace
}  // namespace game::test
