/*
 * Checks the decisions a creature's brain makes: the inputs the AI chooses, its attack and patrol
 * timers, death and damage, hits by body contact, the player's sprint and attack controls, and the
 * camera framing of an enemy in a fight. The dinosaurs are spawned without legs, so the inputs a
 * brain writes can be read without the walk changing the distances a test has set up. Tests place
 * creatures, run steps, and then read the brain's fields and the state of the components around
 * it. Fixtures for the HUD and for the follow camera extend the common one with the objects those
 * rules need.
 */
#include "game/creature/shared.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/Engine.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/save/GlobalData.h"

namespace creature_test {
namespace {

using engine::KeyCode;

// A bare object with nothing but a position, which is all these tests give a waypoint.
engine::Object* Marker(const char* name, glm::vec3 position) {
    engine::Object* marker = engine::Object::Create(name);
    marker->transform().SetPosition(position);
    return marker;
}

// --- AI rules, one frame at a time ---------------------------------------------------------

struct AiCase {
    // The name, target and waypoint describe the scene; the fields from horizontal on are the
    // inputs expected after one step.
    const char* name;
    std::optional<glm::vec3> target;  // the target creature, from an enemy at the origin facing +Z
    bool targetIsAi;
    std::optional<glm::vec3> waypoint;
    float horizontal, vertical;
    bool sprint, attack;
};

void PrintTo(const AiCase& c, std::ostream* os) {
    *os << c.name;
}

class AiRules : public CreatureTest, public ::testing::WithParamInterface<AiCase> {};

TEST_P(AiRules, InputsFollowTheTarget) {
    const AiCase& c = GetParam();
    Dino enemy = Spawn({.name = "Raptor", .ai = true, .legs = false});
    enemy.brain->stoppingDistance = 2.0f;
    // A player 40 m away is beyond this range, so the enemy turns to its waypoint instead.
    enemy.brain->chaseTargMaxRange = 30;
    if (c.target) {
        // The local Dino holds only pointers; the creature itself stays on the stage after this
        // block.
        Dino other =
            Spawn({.name = "Other", .ai = c.targetIsAi, .position = *c.target, .legs = false});
        enemy.brain->LookAtTarget(*other.brain, true);
    }
    if (c.waypoint) enemy.brain->waypoints.emplace_back(Marker("Waypoint", *c.waypoint));
    // Stale inputs that every rule must overwrite.
    enemy.brain->horizontal = 0.3f;
    enemy.brain->vertical = 0.3f;
    // Both flags start as the opposite of what is expected, so a rule that leaves one untouched
    // fails. The 0.3 above matches no expected axis value either.
    enemy.brain->leftShiftKey = !c.sprint;
    enemy.brain->leftMouseButton = !c.attack;
    RunSteps(1);

    // Steering is zero inside the cone and a fixed 0.7 towards the target's side outside it. For
    // (1, 0, 10) the cosine is 10 / √101, about 0.995, so the enemy goes straight; for (5, 0, 5)
    // it is about 0.707, so it turns right. For (-1, 0, -10) the target is behind and slightly
    // left, which gives -0.7.
    EXPECT_FLOAT_EQ(enemy.brain->horizontal, c.horizontal);
    // Walking stops inside the stopping distance of 2: the player at 2.6 m is still approached
    // while being attacked, and the waypoint at 1 m counts as reached.
    EXPECT_FLOAT_EQ(enemy.brain->vertical, c.vertical);
    EXPECT_EQ(enemy.brain->leftShiftKey, c.sprint);
    EXPECT_EQ(enemy.brain->leftMouseButton, c.attack);
}

// Stopping distance 2: the sprint starts beyond 3. The facing cone is cos > 0.95 (about 18°).
INSTANTIATE_TEST_SUITE_P(
    Creature, AiRules,
    ::testing::Values(
        AiCase{"player_far_ahead_sprint", glm::vec3{0, 0, 10}, false, {}, 0.0f, 1.0f, true, false},
        AiCase{"player_close_attack_walking",
               glm::vec3{0, 0, 2.6f},
               false,
               {},
               0.0f,
               1.0f,
               false,
               true},
        AiCase{"player_within_cone", glm::vec3{1, 0, 10}, false, {}, 0.0f, 1.0f, true, false},
        AiCase{"player_right", glm::vec3{5, 0, 5}, false, {}, 0.7f, 1.0f, true, false},
        AiCase{"player_left", glm::vec3{-5, 0, 5}, false, {}, -0.7f, 1.0f, true, false},
        AiCase{"player_behind_left", glm::vec3{-1, 0, -10}, false, {}, -0.7f, 1.0f, true, false},
        AiCase{"player_out_of_range_patrol", glm::vec3{0, 0, 40}, false, glm::vec3{-6, 0, 1}, -0.7f,
               1.0f, false, false},
        AiCase{"ai_target_ignored_patrol", glm::vec3{0, 0, 10}, true, glm::vec3{6, 0, 0}, 0.7f,
               1.0f, false, false},
        AiCase{"waypoint_ahead", {}, false, glm::vec3{0, 0, 8}, 0.0f, 1.0f, false, false},
        AiCase{"waypoint_reached", {}, false, glm::vec3{0, 0, 1}, 0.0f, 0.0f, false, false},
        AiCase{"nothing_to_do", {}, false, {}, 0.0f, 0.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- AI timers ------------------------------------------------------------------------------

class AiTimers : public CreatureTest {
protected:
    /// The times (from now) at which `read()` changed, over `seconds`.
    template <class Read>
    std::vector<double> Changes(double seconds, Read read) {
        // Calls read once before the first step and then up to three times in total per pair of
        // steps, so a reader with side effects has to tolerate repeated calls for the same state.
        std::vector<double> changes;
        auto last = read();
        const int steps = static_cast<int>(seconds / kStep + 0.5);
        // Starts at 1 because the value is read after the step: a change seen after the first step
        // is recorded at 0.02 s.
        for (int i = 1; i <= steps; ++i) {
            RunSteps(1);
            if (read() != last) changes.push_back(i * kStep);
            last = read();
        }
        return changes;
    }
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Stops this helper when the counts differ, so the loop never indexes past the shorter list.
    // The calling test carries on after it returns.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kStep * 1.5);
}

TEST_F(AiTimers, AttackTogglesEveryAttackDurationNearALivingPlayer) {
    Dino enemy = Spawn({.name = "Raptor", .ai = true, .legs = false});
    // One metre is inside the stopping distance of 2, so the enemy stands and attacks instead of
    // approaching.
    Dino player = Spawn({.name = "Rex", .position = {0, 0, 1}, .legs = false});
    enemy.brain->stoppingDistance = 2.0f;
    enemy.brain->attackDuration = 0.5f;
    enemy.brain->LookAtTarget(*player.brain, true);

    // 2.1 s reaches just past the fourth toggle at 2.0 and ends well before a fifth at 2.5.
    auto changes = Changes(2.1, [&] { return enemy.brain->leftMouseButton; });
    ExpectTimes(changes, {0.5, 1.0, 1.5, 2.0});
    EXPECT_FLOAT_EQ(enemy.brain->vertical, 0.0f);
}

class Patrol : public AiTimers, public ::testing::WithParamInterface<bool> {};

TEST_P(Patrol, WaitsThenAdvancesAndWraps) {
    const bool besideDeadPlayer = GetParam();
    Dino enemy = Spawn({.name = "Raptor", .ai = true, .legs = false});
    enemy.brain->stoppingDistance = 2.0f;
    enemy.brain->waitDuration = 0.5f;
    // The three waypoints share a spot 0.5 m away, inside the stopping distance. Each is reached
    // at once, so the index advances on the waiting time alone.
    for (int i = 0; i < 3; ++i)
        enemy.brain->waypoints.emplace_back(Marker("Waypoint", {0, 0, 0.5f}));
    std::optional<Dino> player;
    if (besideDeadPlayer) {
        player = Spawn({.name = "Rex", .position = {0, 0, 1}, .legs = false});
        // The player is already dead when it becomes the target. The enemy must patrol exactly as
        // if it were alone, although the player is within reach.
        player->brain->Health = 0.0f;
        enemy.brain->LookAtTarget(*player->brain, true);
    }

    std::vector<int> visited;
    auto changes = Changes(2.1, [&] {
        // Appends only when the index differs from the last one stored, so being called more than
        // once per step adds no duplicates.
        if (visited.empty() || visited.back() != enemy.brain->cwpIndex)
            visited.push_back(enemy.brain->cwpIndex);
        return enemy.brain->cwpIndex;
    });
    ExpectTimes(changes, {0.5, 1.0, 1.5, 2.0});
    // The leading 0 comes from the read before the first step. Four advances follow, and after 2
    // the index wraps to 0.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_FALSE(enemy.brain->leftMouseButton);
}

INSTANTIATE_TEST_SUITE_P(Creature, Patrol, ::testing::Bool(), [](const auto& info) {
    return info.param ? "beside_dead_player" : "alone";
});

// --- Death --------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    bool ai;
    float animSpeed;
    bool throughTakeHealth;  // else the health is lowered elsewhere, as a bite does
    // Number of blows of 150 each; the second one lands on a creature that is already dead.
    int hits;
    float animSpeedAfter;
    float sphereAfter;
};

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class Death : public CreatureTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Death, LeavesADeadUncontrollableBody) {
    const DeathCase& c = GetParam();
    Dino dino = Spawn({.ai = c.ai, .legs = false});
    // A trigger sphere of known size. An enemy's death shrinks it to 0.2, while a player's leaves
    // it at 1.
    auto* sphere = dino.root->AddComponent<engine::SphereCollider>([](auto& s) {
        s.isTrigger = true;
        s.radius = 1.0f;
    });
    dino.brain->AnimSpeed = c.animSpeed;
    // Gives the components a step with the creature alive before any damage is done.
    RunSteps(1);
    for (int i = 0; i < c.hits; ++i) {
        if (c.throughTakeHealth) {
            // 150 is more than the creature's 100 health, so the first blow kills.
            dino.brain->TakeHealth(150);
        } else {
            // Bypasses TakeHealth, so the brain has to notice the low health by itself during the
            // step that follows.
            dino.brain->Health -= 150.0f;
        }
        RunSteps(1);
    }

    EXPECT_EQ(dino.brain->behaviour, "Dead");
    EXPECT_EQ(dino.animator->GetInteger("Idle"), -1);
    EXPECT_FALSE(dino.brain->IsControllable);
    // 100 - 150 would be -50; health must end at exactly zero, also after a second blow.
    EXPECT_FLOAT_EQ(dino.brain->Health, 0.0f);
    // A freeze does not outlast death: an AnimSpeed of 0.1 is back at 1.
    EXPECT_FLOAT_EQ(dino.brain->AnimSpeed, c.animSpeedAfter);
    EXPECT_FLOAT_EQ(sphere->radius, c.sphereAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Creature, Death,
    ::testing::Values(DeathCase{"player", false, 1.0f, true, 1, 1.0f, 1.0f},
                      DeathCase{"enemy", true, 1.0f, true, 1, 1.0f, 0.2f},
                      DeathCase{"frozen_enemy", true, 0.1f, true, 1, 1.0f, 0.2f},
                      DeathCase{"frozen_enemy_bitten", true, 0.1f, false, 1, 1.0f, 0.2f},
                      DeathCase{"enemy_hit_after_death", true, 1.0f, true, 2, 1.0f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatureTest, HitThatDoesNotKillOnlyCostsHealth) {
    Dino dino = Spawn({.ai = true, .legs = false});
    RunSteps(1);
    // From a health of 100 this leaves 70, and the creature must still be controllable.
    dino.brain->TakeHealth(30);
    EXPECT_FLOAT_EQ(dino.brain->Health, 70.0f);
    EXPECT_TRUE(dino.brain->IsControllable);
    EXPECT_EQ(dino.brain->behaviour, "");
}

class GameLayer : public CreatureTest, public ::testing::WithParamInterface<bool> {};

// The damage goes through the enemy's or the player's own handling exactly once.
TEST_P(GameLayer, TakeHealthPassesTheDamageOnOnce) {
    const bool ai = GetParam();
    Dino dino = Spawn({.ai = ai, .legs = false});
    game::EnemyAiTutorial* enemy = nullptr;
    game::PlayerController* player = nullptr;
    // The same body gets either the enemy's or the player's component, and the other pointer stays
    // null. The last check of this test picks the one that was set.
    if (ai) {
        enemy = dino.root->AddComponent<game::EnemyAiTutorial>();
    } else {
        player = dino.root->AddComponent<game::PlayerController>();
    }
    RunSteps(1);
    // Read after a step rather than assumed, so the test holds whatever health this kind of
    // creature starts with.
    const float full = dino.brain->Health;
    // Makes sure that the 15 points below cannot kill.
    ASSERT_GT(full, 20.0f);

    dino.brain->TakeHealth(15);
    // If both the brain and the component subtracted the damage, the loss would be 30 instead of
    // 15.
    EXPECT_FLOAT_EQ(dino.brain->Health, full - 15.0f);
    // Enough to kill even after the cast drops a fraction, because 15 points are already gone:
    // with 100 at the start, 85 are left.
    dino.brain->TakeHealth(static_cast<int>(full));
    EXPECT_EQ(dino.brain->behaviour, "Dead");
    EXPECT_FLOAT_EQ(dino.brain->Health, 0.0f);
    // The brain's state is checked straight after the blow, but the component's own isDead flag
    // only after 0.6 s, which is 30 steps.
    RunSeconds(0.6);
    EXPECT_TRUE(ai ? enemy->isDead : player->isDead);
}

INSTANTIATE_TEST_SUITE_P(Creature, GameLayer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "enemy" : "player"; });

// --- Body hits ----------------------------------------------------------------------------

class BodyHit : public CreatureTest {
protected:
    /// `attacker` at the origin; the victim is brought into contact with it once the attacker
    /// is (or is not) attacking. Returns the health the victim lost.
    float Bump(bool attackerAi, bool attacking, bool victimAi, float damageTakenPerHit,
               bool victimHullIsTrigger = false) {
        Dino attacker = Spawn({.name = "Attacker", .ai = attackerAi, .legs = false});
        // Starts 20 m away, so no contact can begin before the attacker is in the wanted state.
        Dino victim =
            Spawn({.name = "Victim", .ai = victimAi, .position = {0, 0, -20}, .legs = false});
        victim.brain->damageTakenPerHit = damageTakenPerHit;
        victim.hull->isTrigger = victimHullIsTrigger;
        if (attackerAi && attacking) {
            // An enemy attacks while closing in on the player, within 1.5 × its stopping
            // distance; once the player is near, it holds the attack for attackDuration.
            attacker.brain->stoppingDistance = 4.0f;
            // Far longer than the test runs, so the attack does not toggle off before or during
            // the contact.
            attacker.brain->attackDuration = 100.0f;
            game::shared* chased = victim.brain;
            // An enemy does not attack its own kind, so for an AI victim a separate player stands
            // in as the target. At 5 m it is outside the stopping distance of 4 and inside 1.5 × 4
            // = 6, where the attack is on.
            if (victimAi) {
                chased = Spawn({.name = "Rex", .position = {0, 0, 5}, .legs = false}).brain;
            } else {
                // The victim is the player here, so it serves as the target itself and waits at
                // the same 5 m until the bump.
                victim.root->transform().SetPosition({0, 0, 5});
            }
            attacker.brain->LookAtTarget(*chased, true);
        }
        if (!attackerAi && attacking) input.Hold(KeyCode::M);
        RunSteps(2);
        // Confirms the setup; without this a missing hit could simply mean that the attacker never
        // attacked.
        EXPECT_EQ(attacker.brain->leftMouseButton, attacking);

        // Taken just before contact, so the result is the loss from the bump alone.
        const float before = victim.brain->Health;
        // Both hulls have a radius of 0.5, so centres 0.8 m apart overlap.
        victim.root->transform().SetPosition({0.8f, 0, 0});
        RunSteps(10);  // contact goes on: the hit lands when it begins, once
        return before - victim.brain->Health;
    }
};

class BodyHitDamage : public BodyHit,
                      public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(BodyHitDamage, IsTheVictimsClampedTruncatedDamage) {
    const auto [perHit, lost] = GetParam();
    // A player attacks an enemy here, a pairing that does hit, so the loss depends on the damage
    // value alone. The fraction is dropped, not rounded: 7.9 costs 7 and 99.99 costs 99. 250 costs
    // the full 100, 0.05 costs nothing, and a negative value does not heal.
    EXPECT_FLOAT_EQ(Bump(false, true, true, perHit), lost);
}

INSTANTIATE_TEST_SUITE_P(Creature, BodyHitDamage,
                         ::testing::Values(std::pair{5.0f, 5.0f}, std::pair{7.9f, 7.0f},
                                           std::pair{99.99f, 99.0f}, std::pair{250.0f, 100.0f},
                                           std::pair{0.05f, 0.0f}, std::pair{-4.0f, 0.0f}));

struct BumpCase {
    // The last field says whether the victim should lose health; the ones before it describe the
    // pairing and the victim's hull.
    const char* name;
    bool attackerAi, attacking, victimAi, victimHullIsTrigger;
    bool hits;
};

void PrintTo(const BumpCase& c, std::ostream* os) {
    *os << c.name;
}

class WhoHits : public BodyHit, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(WhoHits, OnlyAnAttackingCreatureHitsAndNeverAiOnAi) {
    const BumpCase& c = GetParam();
    // 6 is a whole number below full health, so neither truncation nor clamping can affect the
    // result.
    const float lost = Bump(c.attackerAi, c.attacking, c.victimAi, 6.0f, c.victimHullIsTrigger);
    EXPECT_FLOAT_EQ(lost, c.hits ? 6.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Creature, WhoHits,
    ::testing::Values(BumpCase{"player_attacking_enemy", false, true, true, false, true},
                      BumpCase{"player_walking_into_enemy", false, false, true, false, false},
                      BumpCase{"enemy_attacking_player", true, true, false, false, true},
                      BumpCase{"enemy_attacking_enemy", true, true, true, false, false},
                      BumpCase{"player_attacking_a_trigger", false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The player's controls ------------------------------------------------------------------

class PlayerControls : public CreatureTest {
protected:
    // The HUD is built before the dinosaur, so it is already there when Rex is created. The final
    // step lets everything start before a test touches it.
    PlayerControls() {
        engine::Object* hud = engine::Object::Create("Canvas");
        sprintGreen = engine::Object::Create("SprintGreen", hud);
        attackGreen = engine::Object::Create("AttackGreen", hud);
        // Both indicators begin hidden, so a test that finds one shown knows that it was switched
        // on.
        sprintGreen->SetActive(false);
        attackGreen->SetActive(false);
        hud->AddComponent<game::UIManager>([&](game::UIManager& ui) {
            ui.sprintGreen = sprintGreen;
            ui.attackGreen = attackGreen;
        });
        rex = Spawn({.name = "Rex", .legs = false});
        vitals = rex.root->AddComponent<game::PlayerController>();
        RunSteps(1);
    }

    engine::Object* sprintGreen = nullptr;
    engine::Object* attackGreen = nullptr;
    Dino rex;
    game::PlayerController* vitals = nullptr;
};

struct ToggleCase {
    // State before the call, the argument passed, and the expected state afterwards.
    bool sprinting, checkIfSprinting, after;
};

class SprintToggle : public PlayerControls, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SprintToggle, IndicatorShowsExactlyWhileSprinting) {
    const ToggleCase& c = GetParam();
    // The state is written directly, without a key press, so stamina plays no part in these cases.
    rex.brain->leftShiftKey = c.sprinting;
    rex.brain->IsRunning = c.sprinting;
    // With false the call flips the state. With true it can only switch sprinting off: true
    // becomes false, and false stays false.
    rex.brain->LeftShiftToggle(c.checkIfSprinting);
    EXPECT_EQ(rex.brain->leftShiftKey, c.after);
    EXPECT_EQ(sprintGreen->activeSelf(), c.after);
    // Switching off must also clear IsRunning. Nothing is claimed about it when sprinting is
    // switched on.
    if (!c.after) {
        EXPECT_FALSE(rex.brain->IsRunning);
    }
}

INSTANTIATE_TEST_SUITE_P(Creature, SprintToggle,
                         ::testing::Values(ToggleCase{false, false, true},
                                           ToggleCase{true, false, false},
                                           ToggleCase{true, true, false},
                                           ToggleCase{false, true, false}));

TEST_F(PlayerControls, SprintKeyTogglesOnlyWithStamina) {
    struct Press {
        bool hasStamina;
        bool sprintingAfter;
    };
    // Out of breath, the key does nothing; with stamina it toggles on, then off.
    for (const Press& press :
         {Press{false, false}, Press{true, true}, Press{false, true}, Press{true, false}}) {
        // The flag and the amount are set together so that they agree: 80 when there is stamina,
        // 10 when there is not.
        vitals->hasStamina = press.hasStamina;
        vitals->stamina = press.hasStamina ? 80.0f : 10.0f;
        input.Press(KeyCode::LeftShift);
        RunSteps(2);
        EXPECT_EQ(rex.brain->leftShiftKey, press.sprintingAfter);
        EXPECT_EQ(sprintGreen->activeSelf(), press.sprintingAfter);
    }
}

TEST_F(PlayerControls, AttackIndicatorShowsWhileAttackIsHeld) {
    for (KeyCode key : {KeyCode::M, KeyCode::Mouse0}) {
        input.Hold(key);
        RunSteps(1);
        EXPECT_TRUE(rex.brain->leftMouseButton);
        EXPECT_TRUE(attackGreen->activeSelf());
        // Released before the next key is tried, so each key is shown to work alone.
        input.Release(key);
        RunSteps(1);
        EXPECT_FALSE(rex.brain->leftMouseButton);
        EXPECT_FALSE(attackGreen->activeSelf());
    }
}

TEST_F(PlayerControls, StickFeedsTheInputsUntilControlIsLost) {
    input.HoldAxis("Horizontal", -0.5f);
    input.HoldAxis("Vertical", 0.75f);
    input.Hold(KeyCode::M);
    RunSteps(1);
    // The axis values must arrive unchanged, sign and fraction included.
    EXPECT_FLOAT_EQ(rex.brain->horizontal, -0.5f);
    EXPECT_FLOAT_EQ(rex.brain->vertical, 0.75f);
    // The stick and the key are still held, so the cleared inputs below can only come from losing
    // control.
    rex.brain->IsControllable = false;
    RunSteps(1);
    EXPECT_FLOAT_EQ(rex.brain->horizontal, 0.0f);
    EXPECT_FLOAT_EQ(rex.brain->vertical, 0.0f);
    EXPECT_FALSE(rex.brain->leftMouseButton);
    EXPECT_FALSE(attackGreen->activeSelf());
}

// --- Engagement and disengagement with the follow camera ----------------------------------

class Engagement : public CreatureTest {
protected:
    Engagement() {
        engine::Object* rig = engine::Object::Create("Rig");
        // The target group, its camera object and the follow component share one rig. The follow
        // component is added last because it takes pointers to the other two.
        group = rig->AddComponent<engine::TargetGroup>();
        groupVcam = engine::Object::Create("GroupVcam", rig);
        // Starts inactive, the state it must be in again once a fight is over.
        groupVcam->SetActive(false);
        camera = rig->AddComponent<game::SmoothFollow>([&](game::SmoothFollow& s) {
            s.targetGroup = group;
            s.groupVcam = groupVcam;
        });
        raptor = Spawn({.name = "Raptor", .ai = true, .position = {0, 0, 10}, .legs = false});
        raptor.brain->chaseTargMaxRange = 20;
        enemy = raptor.root->AddComponent<game::EnemyAiTutorial>();
        rex = Spawn({.name = "Rex", .legs = false});
        rex.brain->chaseTargMaxRange = 20;
        // Rex joins the group first and takes index 0, so an enemy added later is found at index
        // 1.
        group->AddMember(rex.root, 1.5f, 35.0f);
        RunSteps(1);
    }

    void Engage() {
        // Places Rex 0.8 m from the raptor at z = 10. Their hulls of radius 0.5 overlap there, and
        // that contact starts the fight.
        rex.root->transform().SetPosition({0.8f, 0, 10});
        RunSteps(2);
        ASSERT_TRUE(enemy->isCameraGrouped);
        // Exactly Rex and the raptor: a leftover or duplicate member would break the count. A
        // failed assertion here ends this helper, not the test that called it.
        ASSERT_EQ(group->members.size(), 2u);
    }

    engine::TargetGroup* group = nullptr;
    engine::Object* groupVcam = nullptr;
    game::SmoothFollow* camera = nullptr;
    Dino raptor, rex;
    game::EnemyAiTutorial* enemy = nullptr;
};

TEST_F(Engagement, WithinRangeTheEnemyStaysFramed) {
    Engage();
    // 19.5 m from the raptor, just inside the chase range of 20 given to both creatures.
    rex.root->transform().SetPosition({0, 0, 10 + 19.5f});
    RunSteps(2);
    EXPECT_EQ(raptor.brain->targetCreature.get(), rex.brain);
    EXPECT_TRUE(enemy->isCameraGrouped);
    EXPECT_EQ(group->FindMember(raptor.root), 1);
}

// The parameter is true when the player's dinosaur is destroyed and false when it only moves out
// of range.
class Disengage : public Engagement, public ::testing::WithParamInterface<bool> {};

TEST_P(Disengage, EnemyLeavesTheFramingAndEngagesAnewOnTheNextContact) {
    const bool playerSwapped = GetParam();
    Engage();
    if (playerSwapped) {
        engine::Destroy(rex.root);  // an accepted offer replaces the player's dinosaur
    } else {
        // 20.5 m from the raptor, half a metre beyond the range. Together with the 19.5 m of the
        // test above, this pins down the limit.
        rex.root->transform().SetPosition({0, 0, 10 + 20.5f});
    }
    RunSteps(2);
    EXPECT_FALSE(raptor.brain->targetCreature);
    EXPECT_FALSE(enemy->isCameraGrouped);
    // FindMember returns -1 for an object that is not in the group.
    EXPECT_EQ(group->FindMember(raptor.root), -1);
    EXPECT_FALSE(groupVcam->activeSelf());
    if (playerSwapped) {
        // Assigned to the fixture's own member, so the second Engage moves the new dinosaur. It
        // appears 30 m from the raptor, out of range until then.
        rex = Spawn({.name = "Rex", .position = {0, 0, -20}, .legs = false});
        // Rex joins the group with the same values as in the constructor, because Engage expects
        // exactly two members again.
        group->AddMember(rex.root, 1.5f, 35.0f);
    } else {
        EXPECT_FALSE(rex.brain->lookTarget);  // the player let go of the enemy too
    }
    // Fighting a second time shows that the first fight left nothing behind that blocks a new one.
    Engage();
    EXPECT_EQ(raptor.brain->targetCreature.get(), rex.brain);
}

INSTANTIATE_TEST_SUITE_P(Creature, Disengage, ::testing::Bool(), [](const auto& info) {
    return info.param ? "player_swapped" : "out_of_range";
});

}  // namespace
}  // namespace creature_test
