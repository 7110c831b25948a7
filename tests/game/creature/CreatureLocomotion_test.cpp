/*
 * Drives dinosaurs with legs through simulated steps and checks what becomes of their inputs:
 * ground speed, heading, height over terrain, animator values, the bite trigger's timing and an
 * enemy's chase. A typical test holds a stick or key on the scripted input, or gives an enemy a
 * target, lets the motion settle, and then measures displacement or samples state step by step.
 * Expected distances and times follow from kStep, so step counts and seconds can be converted
 * freely. The parameterised suites run one test body over a table of cases.
 */
#include "game/creature/CreatureLocomotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "CreatureFixture.h"
#include "engine/physics/Terrain.h"
#include "game/player/SmoothFollow.h"

namespace creature_test {
namespace {

using engine::KeyCode;

// --- Ground speed follows the gait --------------------------------------------------------

struct GaitCase {
    const char* name;
    // Value held on the vertical axis; at zero the axis is not held at all.
    float stick;
    bool sprint;
    float animSpeed;
    // Expected "Move" value in the animator: 0 standing, 1 walking, 2 running.
    int move;
    float speed;  // metres per second
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const GaitCase& c, std::ostream* os) {
    *os << c.name;
}

class Gait : public CreatureTest, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(Gait, GroundSpeedAndAnimatorFollowTheGait) {
    const GaitCase& c = GetParam();
    Dino dino = Spawn({});
    dino.brain->AnimSpeed = c.animSpeed;
    // The sprint flag is set on the brain directly, so this test does not depend on the key or on
    // stamina.
    dino.brain->leftShiftKey = c.sprint;
    if (c.stick != 0.0f) input.HoldAxis("Vertical", c.stick);
    // A few steps to get going before the start point is taken, so the measured stretch is steady
    // motion.
    RunSteps(5);

    const glm::vec3 start = dino.position();
    RunSteps(50);
    // 50 steps of 0.02 s are one second, so the distance in metres is the speed: a half stick
    // covers 0.5 × 4 = 2 m and a frozen sprint 9 × 0.1 = 0.9 m.
    const float speed = glm::length(Flat(dino.position() - start)) / (50 * kStep);

    EXPECT_NEAR(speed, c.speed, 1e-3f);
    EXPECT_EQ(dino.animator->GetInteger("Move"), c.move);
    // Running needs motion as well as the sprint flag: with the flag set and no stick, "Move" is 0
    // and IsRunning must be false.
    EXPECT_EQ(dino.brain->IsRunning, c.move == 2);
    EXPECT_FLOAT_EQ(dino.animator->speed, c.animSpeed);
}

// Walk 4 m/s and run 9 m/s are the legs' defaults; the freeze multiplies AnimSpeed by 0.1.
INSTANTIATE_TEST_SUITE_P(Locomotion, Gait,
                         ::testing::Values(GaitCase{"walk", 1.0f, false, 1.0f, 1, 4.0f},
                                           GaitCase{"half_stick", 0.5f, false, 1.0f, 1, 2.0f},
                                           GaitCase{"sprint", 1.0f, true, 1.0f, 2, 9.0f},
                                           GaitCase{"frozen_walk", 1.0f, false, 0.1f, 1, 0.4f},
                                           GaitCase{"frozen_sprint", 1.0f, true, 0.1f, 2, 0.9f},
                                           GaitCase{"sprint_toggle_standing", 0.0f, true, 1.0f, 0,
                                                    0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatureTest, TheEatingPoseEndsWhenTheDinosaurMovesOff) {
    Dino dino = Spawn({});
    dino.animator->SetInteger("Idle", 5);
    // The check while standing comes first. It shows that the pose survives ordinary steps, so the
    // later reset can be put down to the movement.
    RunSteps(5);
    EXPECT_EQ(dino.animator->GetInteger("Idle"), 5) << "standing still, it goes on eating";
    input.HoldAxis("Vertical", 1.0f);
    RunSteps(5);
    EXPECT_EQ(dino.animator->GetInteger("Idle"), 0);
}

// --- Creatures that may not move ----------------------------------------------------------

class Stopped : public CreatureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Stopped, NeitherWalksNorBites) {
    const bool dead = GetParam();
    Dino dino = Spawn({});
    // Walking and biting are both requested before the creature is stopped, and the inputs stay
    // held afterwards. The test therefore covers being halted in the middle of an action, not
    // merely failing to start one.
    input.HoldAxis("Vertical", 1.0f);
    input.Hold(KeyCode::M);
    RunSteps(2);
    if (dead) {
        dino.brain->Health = 0.0f;
    } else {
        dino.brain->IsControllable = false;
    }
    // Two steps for the stop to take effect before the reference position is read.
    RunSteps(2);

    const glm::vec3 start = dino.position();
    bool biteSeen = false;
    // 60 steps are 1.2 s, more than half of the 2.0 that the fixture gives the "Dead" state, which
    // is what the check on normalised time below relies on. Sampling after each step also catches
    // a trigger that is on only briefly.
    for (int i = 0; i < 60; ++i) {
        RunSteps(1);
        biteSeen = biteSeen || dino.bite->activeSelf();
    }
    // Compared exactly, without a tolerance: a stopped creature may not drift at all.
    EXPECT_EQ(dino.position(), start);
    EXPECT_FALSE(biteSeen);
    EXPECT_EQ(dino.animator->GetInteger("Move"), 0);
    EXPECT_FALSE(dino.brain->IsRunning);
    if (dead) {
        // Played once: a replay every step would hold the pose at its first frame.
        EXPECT_EQ(dino.animator->currentStateName(), "Dead");
        EXPECT_GT(dino.animator->normalizedTime(), 0.5f);
        EXPECT_EQ(dino.animator->GetInteger("Idle"), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Locomotion, Stopped, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "dead" : "not_controllable"; });

// --- Ground -------------------------------------------------------------------------------

class Ground : public CreatureTest {
protected:
    engine::Terrain* MakeSlope() {
        engine::Object* island = engine::Object::Create("Terrain");
        island->tag = "Ground";
        return island->AddComponent<engine::Terrain>([](engine::Terrain& t) {
            // 21 samples one metre apart, starting at -10, cover -10 to 10 on both axes. Walks in
            // these tests have to stay inside that square.
            t.width = 21;
            t.depth = 21;
            t.cellSize = 1.0f;
            t.origin = {-10.0f, 2.0f, -10.0f};
            // Heights are appended row by row, with x running fastest. The ground rises 0.3 per
            // cell along x and 0.1 along z, so mixing up the two axes would give wrong heights.
            for (int z = 0; z < t.depth; ++z) {
                for (int x = 0; x < t.width; ++x) t.heights.push_back(0.3f * x + 0.1f * z);
            }
        });
    }
};

TEST_F(Ground, WalkersStandOnTheTerrainAtTheirOffset) {
    engine::Terrain* terrain = MakeSlope();
    // Starts far above the slope, so matching the ground height proves that the walker was put on
    // the terrain and did not simply keep its height.
    Dino dino = Spawn({.position = {1.5f, 40.0f, -3.0f}, .yaw = 30.0f});
    dino.legs->groundOffset = 0.25f;
    input.HoldAxis("Vertical", 1.0f);
    for (int i = 0; i < 4; ++i) {
        // Four stretches of 0.4 s at 4 m/s make at most 6.4 m, which from z = -3 stays on the
        // island. Checking after each stretch covers different places on the slope.
        RunSeconds(0.4);
        const glm::vec3 at = dino.position();
        EXPECT_NEAR(at.y, terrain->SampleHeight(at.x, at.z) + 0.25f, 1e-4f) << "sample " << i;
    }
    EXPECT_GT(dino.position().z, 0.0f);  // it really walked up the slope
}

TEST_F(Ground, WithoutTerrainTheHeightIsKept) {
    Dino dino = Spawn({.position = {0.0f, 3.0f, 0.0f}});
    input.HoldAxis("Vertical", 1.0f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(dino.position().y, 3.0f);
}

// --- Stick input in the camera's frame ----------------------------------------------------

struct StickCase {
    const char* name;
    std::optional<float> cameraYaw;  // no camera rig at all when empty
    glm::vec2 stick;                 // horizontal, vertical
    glm::vec2 heading;               // expected world direction (x, z)
};

void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class Stick : public CreatureTest, public ::testing::WithParamInterface<StickCase> {};

// Checks the direction of travel and the direction of facing separately, since a creature could
// slide the right way while looking elsewhere.
TEST_P(Stick, MovesAndTurnsTheWayTheCameraSees) {
    const StickCase& c = GetParam();
    // With no rig the stick is read in world axes: up is +Z and right is +X.
    if (c.cameraYaw) {
        engine::Object* rig = engine::Object::Create("Rig");
        rig->transform().SetEulerAngles({20.0f, *c.cameraYaw, 0.0f});  // pitched down, as rigs are
        rig->AddComponent<game::SmoothFollow>();
    }
    Dino dino = Spawn({});
    input.HoldAxis("Horizontal", c.stick.x);
    input.HoldAxis("Vertical", c.stick.y);
    RunSeconds(1.5);  // long enough to finish any turn

    const glm::vec3 before = dino.position();
    RunSeconds(0.5);
    // Both vectors are scaled to length one, so speed does not matter. A creature that had not
    // moved would give a zero vector, whose normalisation is NaN, and the comparisons below would
    // fail.
    const glm::vec2 moved = glm::normalize(Flat(dino.position() - before));
    const glm::vec2 facing = glm::normalize(Flat(dino.root->transform().forward()));
    EXPECT_NEAR(moved.x, c.heading.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.heading.y, 1e-3f);
    EXPECT_NEAR(facing.x, c.heading.x, 1e-3f);
    EXPECT_NEAR(facing.y, c.heading.y, 1e-3f);
}

// A camera with yaw 90 looks along +X, so stick up becomes (1, 0) and stick right becomes (0, -1).
// With yaw 180 the sides swap, so stick left becomes (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Locomotion, Stick,
    ::testing::Values(StickCase{"no_camera_up", std::nullopt, {0, 1}, {0, 1}},
                      StickCase{"no_camera_right", std::nullopt, {1, 0}, {1, 0}},
                      StickCase{"no_camera_down", std::nullopt, {0, -1}, {0, -1}},
                      StickCase{"camera_turned_right_up", 90.0f, {0, 1}, {1, 0}},
                      StickCase{"camera_turned_right_right", 90.0f, {1, 0}, {0, -1}},
                      StickCase{"camera_turned_left_up", -90.0f, {0, 1}, {-1, 0}},
                      StickCase{"camera_reversed_left", 180.0f, {-1, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The bite -----------------------------------------------------------------------------

class Bite : public CreatureTest, public ::testing::WithParamInterface<float> {};

// Windup, strike, recovery, in steps of the bite's clock (which runs at AnimSpeed).
TEST_P(Bite, TriggerIsOnOnlyDuringTheStrike) {
    const float animSpeed = GetParam();
    Dino dino = Spawn({});
    dino.brain->AnimSpeed = animSpeed;
    input.Hold(KeyCode::M);

    // The step on which the bite starts is step 0; record the trigger on each step after it.
    while (!dino.legs->isBiting()) RunSteps(1);
    EXPECT_EQ(dino.animator->currentStateName(), "Bite");
    // Released as soon as the bite has begun: it must run to its end without the key, and no
    // second one may follow.
    input.Release(KeyCode::M);
    // Index 0 is the step on which the bite started, so an index times the clock's advance per
    // step is the bite's own time.
    std::vector<bool> on{dino.bite->activeSelf()};
    while (dino.legs->isBiting()) {
        RunSteps(1);
        on.push_back(dino.bite->activeSelf());
    }
    // The wait is divided by AnimSpeed so that the bite's clock would advance by the same amount
    // in both cases: 1 s at normal speed, 2 s at half speed.
    RunSeconds(1.0 / animSpeed);  // released: no second bite
    on.push_back(dino.bite->activeSelf());

    // The clock's advance per step: 0.02 at normal speed, 0.01 at half speed.
    const float perStep = static_cast<float>(kStep) * animSpeed;
    const game::CreatureLocomotion& legs = *dino.legs;
    int firstOn = -1, onSteps = 0;
    for (int i = 0; i < static_cast<int>(on.size()); ++i) {
        if (!on[i]) continue;
        if (firstOn < 0) firstOn = i;
        ++onSteps;
    }
    ASSERT_GE(firstOn, 0) << "the trigger never came on";
    const float slack = 1.5f * perStep;  // phases start and end on whole steps
    EXPECT_NEAR(firstOn * perStep, legs.biteWindup, slack);
    EXPECT_NEAR(onSteps * perStep, legs.biteStrike, slack);
    // onSteps counts the active samples over the whole recording, so they fill this range only if
    // they are contiguous. With off, on, off, on the count is 2 from index 1, and index 2 is
    // reported as a gap. A late second strike shows up the same way.
    for (int i = firstOn; i < firstOn + onSteps; ++i) EXPECT_TRUE(on[i]) << "gap at step " << i;
    // Two samples are not steps of the bite: the one taken at step 0 and the one taken after the
    // final wait. The rest is the number of steps until isBiting turned false.
    EXPECT_NEAR((on.size() - 2) * perStep, legs.biteWindup + legs.biteStrike + legs.biteRecovery,
                slack);
}

INSTANTIATE_TEST_SUITE_P(Locomotion, Bite, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "normal" : "slowed"; });

TEST_F(CreatureTest, AttackThatSwitchedItselfOffStaysOffUntilTheNextBite) {
    Dino dino = Spawn({});
    input.Hold(KeyCode::M);
    while (!dino.bite->activeSelf()) RunSteps(1);
    dino.bite->SetActive(false);  // an enemy's bite does this after its one hit
    bool reopened = false;
    // Watches the remainder of the same strike. The legs may switch the trigger on when a strike
    // begins, but not again while it lasts.
    while (dino.legs->isStriking()) {
        RunSteps(1);
        reopened = reopened || dino.bite->activeSelf();
    }
    EXPECT_FALSE(reopened);
    bool nextStrike = false;
    // The key is still held, so another bite follows. It gets at most 60 steps, or 1.2 s, to reach
    // its strike.
    for (int i = 0; i < 60 && !nextStrike; ++i) {
        RunSteps(1);
        nextStrike = dino.bite->activeSelf();
    }
    EXPECT_TRUE(nextStrike);
}

// --- The AI finds its way from its own inputs ----------------------------------------------

class Chase : public CreatureTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(Chase, EnemyReachesThePlayerAndFacesIt) {
    Dino enemy = Spawn({.name = "Raptor", .ai = true});
    // Without legs the player stays where it is put, so the enemy has to cover the whole distance.
    Dino player = Spawn({.name = "Rex", .position = GetParam(), .legs = false});
    enemy.brain->stoppingDistance = 2.0f;
    enemy.brain->LookAtTarget(*player.brain, true);
    // The targets are 10 m and 13 m away. Even at the walking speed of 4 m/s, 6 s would cover 24
    // m, which leaves time for the turn.
    RunSeconds(6.0);

    const glm::vec2 gap = Flat(player.position() - enemy.position());
    // The extra 0.2 m allows for whole steps: a run at 9 m/s covers 0.18 m in one step.
    EXPECT_LE(glm::length(gap), enemy.brain->stoppingDistance + 0.2f);
    const glm::vec2 facing = glm::normalize(Flat(enemy.root->transform().forward()));
    // The dot product of two unit vectors is the cosine of the angle between them; 0.95 is about
    // 18°.
    EXPECT_GT(glm::dot(facing, glm::normalize(gap)), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Locomotion, Chase,
                         ::testing::Values(glm::vec3{8.0f, 0.0f, 6.0f},
                                           glm::vec3{-5.0f, 0.0f, -12.0f}),
                         [](const auto& info) {
                             // A position has no name to use, so the label comes from the index
                             // and depends on the order of the values above.
                             return info.index == 0 ? "ahead_right" : "behind_left";
                         });

}  // namespace
}  // namespace creature_test
