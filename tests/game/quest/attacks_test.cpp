/*
 * Checks how bites and projectiles deliver damage through trigger contacts, in a bare world with
 * no quest running. Most tests put a trigger ball with the component under test at a chosen spot,
 * step the simulation so that contacts and timers can act, and then read back health, activity or
 * lifetime. Enemies are created and given a frame before the attack that should touch them. A hit
 * is always judged by its effect on the target, so a test fails both when damage is missing and
 * when it lands twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuestWorld.h"
#include "game/quest/AttackSystem.h"
#include "game/quest/PlayerAttack.h"
#include "game/quest/ProjectileHit.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

using questtest::Bare;

/// A trigger ball at `at`, with the component under test.
template <class T, class Init>
T* Trigger(const char* name, glm::vec3 at, Init init) {
    engine::Object* object = engine::Object::Create(name);
    object->transform().SetLocalPosition(at);
    object->AddComponent<engine::SphereCollider>(
        [](engine::SphereCollider& s) { s.isTrigger = true; });
    return object->AddComponent<T>(init);
}

float HealthOf(engine::Object* enemy) {
    return enemy->GetComponent<shared>()->Health;
}

// One row of saved stats and what the bite must make of them. The expected values fit whole-number
// division: range 44 gives 44 / 5 = 8 and damage 50 gives 50 / 4 = 12, both with the remainder
// dropped. A fire bite keeps scale 1 whatever the range, but its damage still follows the stat.
struct Scaling {
    int range, damage;
    bool fire;
    float expectedScale;
    int expectedDamage;
};

class BiteScaling : public Bare, public ::testing::WithParamInterface<Scaling> {};

TEST_P(BiteScaling, TheBiteTakesItsSizeAndDamageFromTheSavedStats) {
    const Scaling& c = GetParam();
    // The stats are stored before the bite is created, so it finds them from its first moment.
    GlobalData::SetRange(c.range);
    GlobalData::SetDamage(c.damage);
    engine::Object* enemy = questtest::MakeEnemy({.kind = "Allo", .health = 100.0f});
    Frames(1);
    auto* bite = Trigger<PlayerAttack>("Bite", {}, [&](PlayerAttack& a) { a.fire = c.fire; });
    Frames(3);

    EXPECT_EQ(bite->transform().localScale(), glm::vec3(c.expectedScale));
    EXPECT_EQ(bite->_damage, c.expectedDamage);
    EXPECT_FLOAT_EQ(HealthOf(enemy), 100.0f - static_cast<float>(c.expectedDamage));
    EXPECT_EQ(engine_.Find("Fire") != nullptr, c.fire) << "fire hits set the enemy alight";
}

INSTANTIATE_TEST_SUITE_P(Stats, BiteScaling,
                         ::testing::Values(Scaling{40, 40, false, 8.0f, 10},
                                           Scaling{44, 50, false, 8.0f, 12},
                                           Scaling{50, 50, false, 10.0f, 12},
                                           Scaling{50, 50, true, 1.0f, 12}));

TEST_F(Bare, OneBiteHurtsEachTouchedEnemyOnceAndIgnoresEverythingElse) {
    engine::Object* a = questtest::MakeEnemy({.kind = "Allo", .position = {0.3f, 0.0f, 0.0f}});
    engine::Object* b = questtest::MakeEnemy({.kind = "Bronto", .position = {-0.3f, 0.0f, 0.0f}});
    engine::Object* body = questtest::MakeEnemy({.kind = "Ceratops"});
    // The body and the player's own dinosaur are made by the same helper as the two victims; their
    // tags are what exempts them.
    body->tag = "Food";
    engine::Object* self = questtest::MakeEnemy({.kind = "Self"});
    self->tag = "Player";
    Frames(1);
    // An offTime of 10 s keeps the bite active through the ten frames, so a repeated hit would
    // show up as extra lost health.
    auto* bite =
        Trigger<PlayerAttack>("Bite", {}, [](PlayerAttack& attack) { attack.offTime = 10.0f; });
    Frames(10);

    // No damage stat is set here, so the expected loss is read from the bite instead of being
    // written as a number.
    const int damage = bite->_damage;
    EXPECT_FLOAT_EQ(HealthOf(a), 100.0f - static_cast<float>(damage));
    EXPECT_FLOAT_EQ(HealthOf(b), 100.0f - static_cast<float>(damage));
    EXPECT_FLOAT_EQ(HealthOf(body), 100.0f);
    EXPECT_FLOAT_EQ(HealthOf(self), 100.0f);
}

TEST_F(Bare, AFreeFlyingAttackKeepsItsSceneValuesAndGoesWithItsFirstHit) {
    // By the rule for ordinary bites a stat of 80 would give 20 damage. The enemy must end at 100
    // - 7 = 93, which shows that the value set on the component won.
    GlobalData::SetDamage(80);
    engine::Object* enemy = questtest::MakeEnemy({.kind = "Allo"});
    Frames(1);
    auto* attack = Trigger<PlayerAttack>("Spit", {}, [](PlayerAttack& a) {
        a.noGizmo = true;
        a._damage = 7;
    });
    // The reference turns empty once the object is destroyed, so it can still be tested after the
    // hit.
    engine::Ref<engine::Object> spit = &attack->object();
    Frames(3);

    EXPECT_FALSE(spit);
    EXPECT_FLOAT_EQ(HealthOf(enemy), 93.0f);
}

TEST_F(Bare, AnAttackTriggerSwitchesItselfOffAfterEachActivation) {
    auto* bite = Trigger<AttackSystem>("Bite", {50.0f, 0.0f, 0.0f},
                                       [](AttackSystem& a) { a.offTime = 0.3f; });
    engine::Object& object = bite->object();
    Run(0.25);
    EXPECT_TRUE(object.activeSelf());
    Run(0.1);
    EXPECT_FALSE(object.activeSelf());

    // Switched off early and on again: the new activation gets its full time.
    object.SetActive(true);
    Run(0.2);
    object.SetActive(false);
    object.SetActive(true);
    // Now 0.4 s have passed since the first switch-on. A countdown left over from that activation
    // would have ended at 0.3 s and turned the object off too early.
    Run(0.2);
    EXPECT_TRUE(object.activeSelf());
    Run(0.15);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(Bare, AnEnemyBiteHurtsThePlayerOnceAndSwitchesOff) {
    engine::Object* dino = engine::Instantiate(questtest::PlayerPrefab("Raptor"));
    Frames(1);
    auto& creature = *dino->GetComponent<shared>();
    const float before = creature.Health;
    auto* bite = Trigger<AIAttack>("EnemyBite", {}, [](AIAttack& a) {
        a._damage = 5;
        // Far longer than the five frames below, so the bite being off afterwards is due to the
        // hit and not to its timer.
        a.offTime = 10.0f;
    });
    Frames(5);

    EXPECT_FLOAT_EQ(creature.Health, before - 5.0f);
    EXPECT_FALSE(bite->object().activeSelf());
    bite->object().SetActive(true);
    Frames(5);
    EXPECT_FLOAT_EQ(creature.Health, before - 10.0f) << "each activation may hit once";
}

// The direction is taken from the attacker during the flight, not fixed at launch. At speed 10,
// half a second facing +x covers 5 units, and after the attacker turns, another half second covers
// 5 units along +z. The tolerance of 0.2 leaves room for whole frame steps.
TEST_F(Bare, AProjectileFliesTheWayItsAttackerFaces) {
    engine::Object* attacker = engine::Object::Create("Attacker");
    attacker->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* projectile = Trigger<ProjectileHit>("Projectile", {}, [](ProjectileHit&) {});
    projectile->SetDamage(attacker, 5, 10.0f);
    Run(0.5);
    attacker->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Run(0.5);

    const glm::vec3 at = projectile->transform().position();
    EXPECT_NEAR(at.x, 5.0f, 0.2f);
    EXPECT_NEAR(at.z, 5.0f, 0.2f);
    EXPECT_EQ(projectile->damage, 5);
}

TEST_F(Bare, AProjectileBurstsOnAnEnemyAndItsLingeringEffectRidesItForTwoSeconds) {
    engine::Object* enemy = questtest::MakeEnemy({.kind = "Allo", .position = {0.0f, 0.0f, 0.0f}});
    Frames(1);
    auto* projectile =
        Trigger<ProjectileHit>("Projectile", {0.0f, 0.5f, 0.0f}, [](ProjectileHit& p) {
            p.hitEffect = questtest::EffectPrefab("Burst");
            p.hitEffectProlonged = questtest::EffectPrefab("Flames");
        });
    // Taken before the contact, because the projectile is gone once it has burst.
    engine::Ref<engine::Object> flying = &projectile->object();
    Frames(3);

    EXPECT_FALSE(flying);
    ASSERT_NE(engine_.Find("Burst"), nullptr);
    EXPECT_EQ(engine_.Find("Burst")->transform().position(), glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(HealthOf(enemy), 100.0f) << "the projectile itself deals nothing";
    // Searching below the enemy, not in the whole scene, shows that the lingering effect was
    // attached to it.
    engine::Ref<engine::Object> flames = enemy->Find("Flames");
    ASSERT_TRUE(flames);
    EXPECT_EQ(flames->transform().localPosition(), glm::vec3(0.0f));

    enemy->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(flames->transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
    // Together with the three frames above this stays just under two seconds; the next 0.3 s goes
    // past them.
    Run(1.8);
    EXPECT_TRUE(flames);
    Run(0.3);
    EXPECT_FALSE(flames);
}

}  // namespace
}  // namespace game
