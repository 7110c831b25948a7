/*
 * Follows an enemy from its first hit to the end of the quest: health and popup, the delayed
 * death, rewards and kill counts, the camera group, boss forms and the final completion. Each test
 * fills in the quest description first, calls Start to build the world from it and steps a frame
 * before touching the enemies. Damage only begins a death; its consequences come later on timers,
 * so the tests run game time to just before and just after a deadline. Kill returns once the death
 * has taken effect, whereas TakeDamage leaves that wait to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QuestWorld.h"
#include "game/quest/DestroyOnDeath.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

using questtest::EnemySpec;
using questtest::QuestWorld;
using questtest::TextOf;

// Compares addresses, so another creature of the same kind does not count as listed.
bool Lists(const GameManager& gm, const shared& creature) {
    return std::any_of(gm.currentAllAI.begin(), gm.currentAllAI.end(),
                       [&](const engine::Ref<shared>& ai) { return ai.get() == &creature; });
}

// The three running totals as one value, so that a single comparison covers them. In these tests
// an ordinary kill adds 100 gold, 50 silver and 1 xp.
struct Rewards {
    int gold, silver, xp;
    friend bool operator==(const Rewards&, const Rewards&) = default;
};
Rewards Totals(const GameManager& gm) {
    return {gm.gameCoins, gm.silverCoins, gm.xp};
}

TEST_F(QuestWorld, AHitLowersHealthShowsItsPopupAndEasesTheBar) {
    quest.enemies = {{.kind = "Allo", .health = 100.0f}};
    Start();
    Frames(1);
    gm().EnableEnemies();
    EnemyAiTutorial& allo = Enemy(0);

    allo.TakeDamage(10);
    EXPECT_FLOAT_EQ(allo.shared_->Health, 90.0f);
    engine::Object* popup = engine_.Find("HitScore");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(questtest::ChildOf(*popup, 0)), "+10");
    EXPECT_LT(
        glm::distance(popup->transform().position(), allo.hitScorePosition->transform().position()),
        1e-4f);
    // No frame has passed since the hit, so TakeDamage itself takes the first small step of the
    // bar. The fill lies between 1.0 and its goal of 90 / 100 = 0.9, which it reaches within the
    // following second.
    const float eased = allo.healthImage->fillAmount();
    EXPECT_LT(eased, 1.0f);
    EXPECT_GT(eased, 0.9f);

    Run(1.0);
    EXPECT_NEAR(allo.healthImage->fillAmount(), 0.9f, 1e-3f);
}

TEST_F(QuestWorld, HitsWhileTheDeathIsPendingStillLandButTheEnemyDiesOnce) {
    // The second enemy keeps the quest open after the first death and leaves one name in the list
    // to check.
    quest.enemies = {{.kind = "Allo", .health = 100.0f}, {.kind = "Bronto"}};
    Start();
    Frames(1);
    EnemyAiTutorial& allo = Enemy(0);

    allo.TakeDamage(100);
    Run(0.2);
    // The first hit took health to exactly 0, but 0.2 s later the death is still pending. This hit
    // therefore lands and takes health to -10, without starting a second death that would pay
    // again.
    allo.TakeDamage(10);
    EXPECT_FLOAT_EQ(allo.shared_->Health, -10.0f);
    EXPECT_FALSE(allo.isDead);
    Run(0.4);
    ASSERT_TRUE(allo.isDead);
    // Read after the death instead of assuming -10; what matters is that later hits leave it
    // unchanged.
    const float settled = allo.shared_->Health;
    allo.TakeDamage(10);
    Run(1.0);

    EXPECT_FLOAT_EQ(allo.shared_->Health, settled) << "a dead body takes no damage";
    EXPECT_EQ(Totals(gm()), (Rewards{100, 50, 1}));
    EXPECT_EQ(GlobalData::KillCount_Global(), 1);
    EXPECT_EQ(GlobalData::KillCount_Local(), 1);
    EXPECT_EQ(GlobalData::GetKillByName("Allo"), 1);
    EXPECT_EQ(q().enemies, (std::vector<std::string>{"Bronto"}));
}

TEST_F(QuestWorld, AnOrdinaryDeathLeavesFoodAndDropsOutOfTheFight) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Bronto"}};
    Start();
    Frames(1);
    EnemyAiTutorial& allo = Enemy(0);
    // Put into the camera group by hand, since no contact with the player is arranged here.
    // Otherwise the check that the death removes it would prove nothing.
    SmoothFollow::ins->ChangeTargetGroup(true, allo.object(), 1.0f, 50.0f);
    engine::Ref<engine::Object> bar = allo.healthImage->object().parent();

    Kill(allo);
    EXPECT_EQ(allo.object().tag, "Food");
    EXPECT_TRUE(allo.foodItem->activeSelf());
    EXPECT_FALSE(bar);
    EXPECT_FALSE(allo.mapItem);
    EXPECT_FALSE(Lists(gm(), *allo.shared_));
    // FindMember gives a negative index for an object that is not in the group.
    EXPECT_LT(group().FindMember(&allo.object()), 0);
    EXPECT_FALSE(gm().isGameEnded);
}

TEST_F(QuestWorld, KillsCountByNameAndAWanderingDinosaurPaysWithoutCountingTowardTheQuest) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Bronto"}};
    Start();
    // A wandering dinosaur of a listed kind: it shares the name but is not a target.
    engine::Object* wanderer = questtest::MakeEnemy({.kind = "Allo", .npc = true});
    Frames(1);

    Kill(*wanderer->GetComponent<EnemyAiTutorial>());
    EXPECT_EQ(Totals(gm()), (Rewards{100, 50, 1}));
    EXPECT_EQ(GlobalData::GetKillByName("Allo"), 1);
    EXPECT_EQ(GlobalData::KillCount_Global(), 1);
    EXPECT_EQ(q().enemies.size(), 2u);
    // One slot for each of the two listed kinds. The wanderer's death raised the saved count for
    // its name, but neither this tally nor the counter on screen.
    EXPECT_EQ(q().crosspondingUniqueEnemiesKilled, (std::vector<int>{0, 0}));
    EXPECT_EQ(TextOf(questtest::ChildOf(*questtest::ChildOf(*counters, 0), 1)), "0/1");

    Kill(Enemy(0));
    Kill(Enemy(1));
    EXPECT_EQ(GlobalData::GetKillByName("Allo"), 2);
    EXPECT_EQ(GlobalData::GetKillByName("Bronto"), 1);
    EXPECT_EQ(GlobalData::KillCount_Global(), 3);
    EXPECT_EQ(GlobalData::KillCount_Local(), 3);
    EXPECT_EQ(Totals(gm()), (Rewards{300, 150, 3}));
    EXPECT_TRUE(q().enemies.empty());
}

// The first enemy stands half a unit from the player. The other two stand just as close to each
// other but 40 units away, so they have a contact of their own that must not engage either of
// them.
TEST_F(QuestWorld, TheFirstContactWithThePlayerEngagesAndCreaturesAmongThemselvesDoNot) {
    quest.enemies = {{.kind = "Allo", .position = {0.0f, 0.0f, 0.5f}},
                     {.kind = "Bronto", .position = {40.0f, 0.0f, 0.0f}},
                     {.kind = "Ceratops", .position = {40.0f, 0.0f, 0.5f}}};
    quest.start = {0.0f, 0.0f, 0.0f};
    Start();
    // Set beforehand so that the contact has a sprint to end.
    playerCreature().leftShiftKey = true;
    Frames(3);

    EnemyAiTutorial& allo = Enemy(0);
    ASSERT_TRUE(allo.isCameraGrouped);
    EXPECT_FALSE(playerCreature().leftShiftKey) << "the sprint ends";
    EXPECT_EQ(allo.shared_->targetCreature.get(), &playerCreature());
    EXPECT_EQ(allo.shared_->moveTarget, playerCreature().hitTarget);
    EXPECT_EQ(playerCreature().lookTarget.get(), allo.shared_.get());
    const int member = group().FindMember(&allo.object());
    ASSERT_GE(member, 0);
    EXPECT_FLOAT_EQ(group().members[member].weight, 1.0f);
    EXPECT_FLOAT_EQ(group().members[member].radius, 50.0f);

    EXPECT_FALSE(Enemy(1).isCameraGrouped);
    EXPECT_FALSE(Enemy(2).isCameraGrouped);
    EXPECT_FALSE(Enemy(1).shared_->targetCreature);
}

TEST_F(QuestWorld, ABodyThePlayerWalksOntoDoesNotJoinTheCameraGroup) {
    quest.enemies = {{.kind = "Allo", .position = {30.0f, 0.0f, 0.0f}},
                     {.kind = "Bronto", .position = {60.0f, 0.0f, 0.0f}}};
    quest.start = {0.0f, 0.0f, 0.0f};
    Start();
    Frames(1);
    EnemyAiTutorial& allo = Enemy(0);
    Kill(allo);
    // The player is moved onto the body only after the death. At the starting distance of 30 units
    // an earlier contact cannot have engaged the enemy, so any camera membership would come from
    // the body.
    playerCreature().object().transform().SetPosition(allo.object().transform().position());
    Frames(3);
    EXPECT_FALSE(allo.isCameraGrouped);
    EXPECT_LT(group().FindMember(&allo.object()), 0);
}

TEST_F(QuestWorld, TheLastListedDeathEndsARunningFreezeAndOnlyTheLast) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Bronto"}};
    Start();
    Frames(1);
    PlayerController& vitals = *player().GetComponent<PlayerController>();
    vitals.FreezeAttack(vitals.hasFreezed);
    // The freeze has to be running before the kills, or the final checks would pass without the
    // last death doing anything.
    ASSERT_TRUE(vitals.hasFreezed);

    Kill(Enemy(0));
    EXPECT_TRUE(vitals.hasFreezed);
    Kill(Enemy(1));
    EXPECT_FALSE(vitals.hasFreezed);
    EXPECT_FLOAT_EQ(vitals.freezeTimer, 0.0f);
}

// Eating a body destroys it. The closing death's delayed completion must not go with it, or
// the quest could never be won.
TEST_F(QuestWorld, TheQuestCompletesThreeSecondsAfterTheLastDeathEvenIfTheBodyIsEaten) {
    quest.enemies = {{.kind = "Allo"}};
    GlobalData::SetQuestId(5);
    // The world's quest and the saved number are both 5, so completion must move the save on to 6.
    questNumber = 5;
    Start();
    Frames(1);

    Enemy(0).TakeDamage(10000);
    // Half a second for the pending death, then one second of the three-second wait. After the
    // body is destroyed, 1.9 s more brings the wait to 2.9 s, and the last 0.2 s to 3.1 s.
    Run(0.5 + 1.0);
    engine::Destroy(q().enemiesGo[0]);
    Run(1.9);
    EXPECT_FALSE(gm().isGameEnded) << "not before three seconds";
    Run(0.2);
    EXPECT_TRUE(gm().isGameEnded);
    EXPECT_EQ(GlobalData::QuestId(), 6);
}

// The first form pays like an ordinary enemy and is replaced four seconds after its death, at the
// spot where it stood. The last form pays double: 100 + 200 gold, 50 + 100 silver and 1 + 2 xp
// give the final totals. Only its death starts the three-second wait for completion.
TEST_F(QuestWorld, ABossTurnsIntoItsBiggerFormWhichPaysTwiceAndClosesTheQuest) {
    const engine::Prefab last = questtest::EnemyPrefab({.kind = "BossB", .lastInBoss = true});
    quest.boss = true;
    quest.enemies = {{.kind = "BossA", .position = {5.0f, 0.0f, 5.0f}, .bigger = last}};
    Start();
    Frames(1);
    engine::Ref<engine::Object> formA = q().enemiesGo[0];

    Kill(Enemy(0));
    EXPECT_EQ(Totals(gm()), (Rewards{100, 50, 1}));
    EXPECT_EQ(q().enemies.size(), 1u) << "boss deaths leave the list alone";
    EXPECT_EQ(GlobalData::GetKillByName("BossA"), 0);
    EXPECT_EQ(GlobalData::KillCount_Global(), 1);
    EXPECT_NE(formA->tag, "Food");
    // The old form stays until the transformation at 4 s: still there at 3.9 s, gone at 4.1 s.
    Run(3.9);
    EXPECT_TRUE(formA);
    Run(0.2);
    EXPECT_FALSE(formA);

    engine::Object* formB = engine_.Find("BossB");
    ASSERT_NE(formB, nullptr);
    EXPECT_EQ(formB->transform().position(), glm::vec3(5.0f, 0.0f, 5.0f));
    auto& b = *formB->GetComponent<shared>();
    EXPECT_EQ(b.targetCreature.get(), &playerCreature()) << "it goes for the player at once";
    EXPECT_TRUE(Lists(gm(), b));
    EXPECT_NE(engine_.Find("TransformFlash"), nullptr);

    engine::Ref<engine::Object> bodyB = formB;
    Kill(*formB->GetComponent<EnemyAiTutorial>());
    EXPECT_EQ(Totals(gm()), (Rewards{300, 150, 3}));
    Run(1.0);
    engine::Destroy(bodyB);  // a short death countdown may take the body before the end
    Run(1.85);
    EXPECT_FALSE(gm().isGameEnded);
    Run(0.2);
    EXPECT_TRUE(gm().isGameEnded);
}

TEST_F(QuestWorld, ADeathCountdownRemovesTheBodyAndMovesABossOnOnce) {
    const engine::Prefab last = questtest::EnemyPrefab({.kind = "BossB", .lastInBoss = true});
    quest.boss = true;
    quest.enemies = {{.kind = "BossA", .bigger = last}};
    Start();
    Frames(1);
    engine::Ref<engine::Object> formA = q().enemiesGo[0];
    auto* countdown =
        formA->AddComponent<DestroyOnDeath>([](DestroyOnDeath& d) { d.deathTime = 1.0f; });
    // Held back during Kill, so that the one-second countdown starts at a known moment and not
    // somewhere inside the helper.
    countdown->SetEnabled(false);

    Kill(Enemy(0));
    countdown->SetEnabled(true);
    Run(0.9);
    EXPECT_TRUE(formA);
    Run(0.2);
    EXPECT_FALSE(formA);
    EXPECT_NE(engine_.Find("BossB"), nullptr) << "moved on before the 4 s transformation";
    // Runs past the moment when the ordinary transformation would have come. A timer still alive
    // would create a second copy of the next form, which the count below would catch.
    Run(4.0);
    int forms = 0;
    // Each comparison adds 0 or 1, so the sum is the number of top-level objects with that name.
    for (engine::Object* root : engine_.Roots()) forms += root->name == "BossB";
    EXPECT_EQ(forms, 1);
}

}  // namespace
}  // namespace game
