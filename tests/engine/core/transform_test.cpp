/*
 * Tests the transform hierarchy: reparenting, kept world values, Euler angles and lookup by name.
 * A transform is set through local or world values, and its world matrix is the product of
 * translation, rotation and scale at each level from the root down. World values are kept between
 * reads, so many tests read first, then change something above, then compare with a result rebuilt
 * from local values alone. Rotations are compared as rotations and not by their components, since
 * different numbers can mean the same turn.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "support/Stage.h"

namespace {

using engine::Object;

// Leaves room for float rounding through several levels of matrices.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q turn things alike.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations, and the absolute value makes q and -q equal. Identity against a quarter turn
    // gives about 0.707 and fails. The cosine is flat near one, so this tolerance lets through a
    // difference of roughly 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f,
                kTolerance);
}

// Local values, with the angles in degrees. The name is used only in failure messages.
struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

// Sets values relative to the current parent, so an object has to be created under its parent or
// moved there before this if the pose is meant in that parent's space.
void Place(Object* o, const Pose& p) {
    o->transform().SetLocalPosition(p.position);
    o->transform().SetLocalEulerAngles(p.euler);
    o->transform().SetLocalScale(p.scale);
}

// From doing nothing up to all three parts at once. The uneven scale comes without a turn of its
// own, while the turned and scaled entry is scaled evenly.
const Pose kParents[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"moved", {3, -2, 5}, {0, 0, 0}, {1, 1, 1}},
    {"turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
    {"stretched", {1, 1, 1}, {0, 0, 0}, {2, 0.5f, 4}},
    {"moved turned scaled", {-4, 2, 7}, {30, 45, 10}, {2, 2, 2}},
};

TEST(SetParent, KeepingWorldPositionKeepsPlaceTurnAndSize) {
    stage::Stage s;
    for (const Pose& from : kParents) {
        // Covers each ordered pair, including a move between two parents with the same pose.
        for (const Pose& to : kParents) {
            SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
            Object* oldParent = Object::Create("Old");
            Object* newParent = Object::Create("New");
            Place(oldParent, from);
            Place(newParent, to);
            Object* child = Object::Create("Child", oldParent);
            Place(child, {"child", {1, 2, 3}, {0, 20, 0}, {1, 1, 1}});
            // Taken under the old parent, before the move, as the values that the move has to
            // preserve.
            const glm::vec3 position = child->transform().position();
            const glm::quat rotation = child->transform().rotation();
            const glm::vec3 scale = child->transform().lossyScale();

            // Keeping the world pose means working out new local values. A child of size one moved
            // from the stretched parent to the one scaled by two needs a local scale of (2 / 2,
            // 0.5 / 2, 4 / 2), which is (1, 0.25, 2).
            child->transform().SetParent(&newParent->transform(), true);
            EXPECT_EQ(child->parent(), newParent);
            ExpectNear(child->transform().position(), position);
            ExpectSameRotation(child->transform().rotation(), rotation);
            ExpectNear(child->transform().lossyScale(), scale);

            child->transform().SetParent(nullptr, true);
            EXPECT_EQ(child->parent(), nullptr);
            // Without a parent, local and world values are the same, so the local ones must now
            // equal the world pose recorded at the start.
            ExpectNear(child->transform().localPosition(), position);
            ExpectSameRotation(child->transform().localRotation(), rotation);
        }
    }
}

TEST(SetParent, WithoutKeepingWorldPositionKeepsLocalValues) {
    stage::Stage s;
    for (const Pose& p : kParents) {
        SCOPED_TRACE(p.name);
        Object* parent = Object::Create("Parent");
        Place(parent, p);
        Object* child = Object::Create("Child");
        Place(child, {"child", {1, 2, 3}, {10, 0, 0}, {3, 3, 3}});
        const glm::quat local = child->transform().localRotation();

        // Only the link changes, so the child jumps in the world. Under the parent moved by (3,
        // -2, 5), local (1, 2, 3) ends up at (4, 0, 8).
        child->transform().SetParent(&parent->transform(), false);
        ExpectNear(child->transform().localPosition(), {1, 2, 3});
        ExpectSameRotation(child->transform().localRotation(), local);
        ExpectNear(child->transform().localScale(), {3, 3, 3});
        ExpectNear(child->transform().position(), parent->transform().TransformPoint({1, 2, 3}));
    }
}

// World values are kept between reads; each case reads them first, so a stale copy would show.
TEST(WorldCache, AChangeAboveMovesEveryLevelBelow) {
    struct Case {
        const char* name;
        // Applied to the top level only; the checks are then made two levels further down, so the
        // change has to pass through a parent that nobody touched.
        void (*change)(engine::Transform& grandparent);
    };
    const Case cases[] = {
        {"local position",
         [](engine::Transform& t) {
             t.SetLocalPosition({5, -1, 2});
         }},
        {"local rotation",
         [](engine::Transform& t) {
             t.SetLocalEulerAngles({0, 90, 0});
         }},
        {"local scale",
         [](engine::Transform& t) {
             t.SetLocalScale({2, 3, 4});
         }},
        {"world position",
         [](engine::Transform& t) {
             t.SetPosition({-7, 0, 1});
         }},
        {"turn",
         [](engine::Transform& t) {
             t.Rotate({0, 0, 45});
         }},
        {"look at",
         [](engine::Transform& t) {
             t.LookAt({10, 3, -4});
         }},
    };
    stage::Stage s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* grandparent = Object::Create("Grandparent");
        Place(grandparent, {"grandparent", {1, 0, 0}, {0, 30, 0}, {1, 1, 1}});
        Object* parent = Object::Create("Parent", grandparent);
        Place(parent, {"parent", {0, 2, 0}, {10, 0, 0}, {1, 2, 1}});
        Object* grandchild = Object::Create("Grandchild", parent);
        Place(grandchild, {"grandchild", {0, 0, 3}, {0, 0, 20}, {1, 1, 1}});
        engine::Transform& g = grandchild->transform();
        // This read and the two after it fill the kept world values before the change. Without
        // them the later reads would be computed for the first time and could not show a stale
        // copy.
        const glm::vec3 before = g.position();
        (void)g.rotation();
        (void)g.lossyScale();

        c.change(grandparent->transform());

        // What a fresh walk up the parents gives, one level at a time.
        const glm::mat4 expected = grandparent->transform().localToWorld() *
                                   glm::translate(glm::mat4(1.0f), g.parent()->localPosition()) *
                                   glm::mat4_cast(g.parent()->localRotation()) *
                                   glm::scale(glm::mat4(1.0f), g.parent()->localScale()) *
                                   glm::translate(glm::mat4(1.0f), g.localPosition()) *
                                   glm::mat4_cast(g.localRotation()) *
                                   glm::scale(glm::mat4(1.0f), g.localScale());
        // Guards the case itself: a change that left the grandchild where it was would let a stale
        // position pass the checks below.
        EXPECT_NE(g.position(), before);
        // The last column of the matrix holds the translation, which is where the object's origin
        // lands.
        ExpectNear(g.position(), glm::vec3(expected[3]));
        ExpectNear(g.TransformPoint({1, 0, 0}), glm::vec3(expected * glm::vec4(1, 0, 0, 1)));
        // Made from the rotations alone, because the uneven scale of the parent would distort axes
        // read from the matrix.
        ExpectSameRotation(g.rotation(), grandparent->transform().rotation() *
                                             parent->transform().localRotation() *
                                             g.localRotation());
        // Multiplied component by component, without regard to the turns in between. The local
        // scale of the grandparent is also its world scale, as it has no parent.
        ExpectNear(g.lossyScale(), grandparent->transform().localScale() *
                                       parent->transform().localScale() * g.localScale());
        // An object's own position is the origin of its local space, so the inverse has to follow
        // the change as well.
        ExpectNear(g.InverseTransformPoint(g.position()), {0, 0, 0});
    }
}

TEST(WorldCache, ReparentingKeepsOrRecomputesTheSubtree) {
    stage::Stage s;
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keeping the world position" : "keeping the local values");
        Object* oldParent = Object::Create("Old");
        Place(oldParent, {"old", {3, 0, 0}, {0, 90, 0}, {2, 2, 2}});
        Object* newParent = Object::Create("New");
        Place(newParent, {"new", {0, 0, -5}, {0, 0, 0}, {1, 1, 1}});
        Object* child = Object::Create("Child", oldParent);
        child->transform().SetLocalPosition({1, 0, 0});
        Object* grandchild = Object::Create("Grandchild", child);
        grandchild->transform().SetLocalPosition({0, 1, 0});
        // Under the old parent, (1, 0, 0) is doubled and turned by 90 degrees to (0, 0, -2), so
        // the child stands at (3, 0, -2) and the grandchild at (3, 2, -2). Reading both also fills
        // their kept values before the move.
        const glm::vec3 childBefore = child->transform().position();
        const glm::vec3 grandchildBefore = grandchild->transform().position();

        child->transform().SetParent(&newParent->transform(), keepWorld);

        if (keepWorld) {
            ExpectNear(child->transform().position(), childBefore);
            ExpectNear(grandchild->transform().position(), grandchildBefore);
        } else {
            // The local (1, 0, 0) is now taken from the new parent at (0, 0, -5), which neither
            // turns nor scales; the grandchild stands one unit above it.
            ExpectNear(child->transform().position(), {1, 0, -5});
            ExpectNear(grandchild->transform().position(), {1, 1, -5});
        }
        // And the subtree follows its new parent from then on.
        newParent->transform().Translate({0, 10, 0});
        ExpectNear(grandchild->transform().position(),
                   (keepWorld ? grandchildBefore : glm::vec3(1, 1, -5)) + glm::vec3(0, 10, 0));
        // The old parent must no longer reach the subtree, so the expected place is the same as
        // before this move.
        oldParent->transform().Translate({0, -10, 0});
        ExpectNear(grandchild->transform().position(),
                   (keepWorld ? grandchildBefore : glm::vec3(1, 1, -5)) + glm::vec3(0, 10, 0));
    }
}

// Any order of moves and reads: each read sees every move made above it before, whichever
// levels were read in between (a level read between two moves of its parent, a level never
// read, a world position set under a parent that moved since the last one).
TEST(WorldCache, ReadsBetweenMovesSeeEveryMoveAbove) {
    enum class Op { Move, Read, SetWorld };
    struct Step {
        // Read and SetWorld both need current world values from above, while Move changes the
        // local values of one level.
        Op op;
        int level;  // 0 the root .. 3 the leaf
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the root moves twice between reads of the leaf",
         {{Op::Read, 3}, {Op::Move, 0}, {Op::Read, 0}, {Op::Move, 0}, {Op::Read, 3}}},
        {"a middle level read between two moves of the root",
         {{Op::Read, 3}, {Op::Move, 0}, {Op::Read, 1}, {Op::Move, 0}, {Op::Read, 3}}},
        {"the leaf's parent moves, then the root",
         {{Op::Read, 3}, {Op::Move, 2}, {Op::Read, 2}, {Op::Move, 0}, {Op::Read, 3}}},
        {"a level read only after several moves at different heights",
         {{Op::Read, 2}, {Op::Move, 1}, {Op::Move, 0}, {Op::Move, 2}, {Op::Read, 3}}},
        {"the leaf placed in the world under parents that move in between",
         {{Op::SetWorld, 3},
          {Op::Move, 0},
          {Op::SetWorld, 3},
          {Op::Move, 1},
          {Op::SetWorld, 3},
          {Op::Read, 3}}},
        {"a middle level placed in the world, then the leaf read",
         {{Op::Read, 3},
          {Op::SetWorld, 1},
          {Op::Read, 3},
          {Op::Move, 0},
          {Op::SetWorld, 2},
          {Op::Read, 3}}},
    };
    stage::Stage s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single chain in which each level is the child of the one before; a step's level is an
        // index into it.
        std::vector<Object*> levels{Object::Create("L0")};
        for (int i = 1; i < 4; ++i) {
            levels.push_back(Object::Create("L" + std::to_string(i), levels.back()));
        }
        // Each level gets a different position and heading, so mixing up levels or leaving one out
        // changes the result.
        for (int i = 0; i < 4; ++i) {
            Place(levels[i],
                  {"level", {1.0f + i, 0.5f * i, -1.0f}, {0, 20.0f * i, 5}, {1, 1.5f, 1}});
        }
        // The world matrix of a level as a walk down from the root makes it.
        auto expected = [&](int level) {
            glm::mat4 m(1.0f);
            for (int i = 0; i <= level; ++i) {
                const engine::Transform& t = levels[i]->transform();
                m = m * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                    glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
            }
            return m;
        };
        int moves = 0;
        for (const Step& step : c.steps) {
            engine::Transform& t = levels[step.level]->transform();
            switch (step.op) {
                case Op::Move:
                    ++moves;
                    // Relative to the present values, so two moves of one level in a row give two
                    // different places and a read that missed the second would fail.
                    t.SetLocalPosition(t.localPosition() + glm::vec3(0.5f, -0.25f, 1.0f));
                    t.SetLocalEulerAngles(t.localEulerAngles() + glm::vec3(0, 15, 0));
                    break;
                case Op::Read:
                    ExpectNear(t.position(), glm::vec3(expected(step.level)[3]));
                    // A second point, away from the origin, brings in rotation and scale, which
                    // the position alone would not show for this level.
                    ExpectNear(t.TransformPoint({0, 1, 0}),
                               glm::vec3(expected(step.level) * glm::vec4(0, 1, 0, 1)));
                    break;
                case Op::SetWorld: {
                    // Depends on the moves made so far, so the leaf placed three times gets x
                    // values of 0, 2 and 4 and no later call can pass on an earlier result.
                    const glm::vec3 target(2.0f * moves, 1.0f, -3.0f);
                    t.SetPosition(target);
                    // Setting a world position turns the target into a local one through the
                    // parents. The check rebuilds the world place from that local value, because
                    // asking for the position could merely hand the target back, even if a stale
                    // parent matrix had been used.
                    ExpectNear(glm::vec3(expected(step.level)[3]), target);
                    break;
                }
            }
        }
    }
}

TEST(SetParent, RefusesCycles) {
    stage::Stage s;
    Object* a = Object::Create("A");
    Object* b = Object::Create("B", a);
    Object* c = Object::Create("C", b);
    // A root under its own grandchild, then under itself. Either would close a loop in which a
    // walk up the parents never ends. Both calls leave the existing links alone.
    a->transform().SetParent(&c->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
}

// Roll about z acts first, then pitch about x, then heading about y. For (90, 90, 0) the pitch
// turns forward from (0, 0, 1) to (0, -1, 0), and the heading then leaves it there because it
// turns about that same axis. With heading first, forward would end at (1, 0, 0).
TEST(Euler, DegreesInZXYOrder) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward, right;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},
        // Heading is applied last, so a pitched-down forward stays down.
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    stage::Stage s;
    Object* o = Object::Create("O");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        o->transform().SetEulerAngles(c.euler);
        ExpectNear(o->transform().forward(), c.forward);
        ExpectNear(o->transform().right(), c.right);
    }
}

TEST(Euler, RoundTrips) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 readBack;  // in [0, 360)
        bool exactAngles;    // false where the decomposition may choose other angles
    };
    // Angles read back are wrapped: -30 becomes 330, 370 becomes 10 and 720 becomes 0. A pitch of
    // 120 can also be written with a pitch of 60 and other turns. At 90 or -90, heading and roll
    // turn about the same axis, so many pairs give one rotation. Those cases compare only the
    // rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{30, 45, 60}, {30, 45, 60}, true},
        {{-30, 200, -10}, {330, 200, 350}, true},
        {{10, 370, 720}, {10, 10, 0}, true},
        {{120, 0, 0}, {}, false},
        {{90, 30, 0}, {}, false},
        {{-90, 45, 20}, {}, false},
    };
    stage::Stage s;
    Object* parent = Object::Create("Parent");
    // Turned on all three axes, so a child that ignored its parent would read back a wrong world
    // rotation.
    parent->transform().SetEulerAngles({15, -40, 5});
    Object* child = Object::Create("Child", parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::quat q = engine::QuatFromEuler(c.euler);
        const glm::vec3 back = engine::EulerFromQuat(q);
        // Holds for every case, whichever angles the decomposition picked.
        ExpectSameRotation(engine::QuatFromEuler(back), q);
        // Looser than the default, as these are degrees that went through float trigonometry. The
        // comparison does not wrap, so 359.9 would not count as near 0.
        if (c.exactAngles) ExpectNear(back, c.readBack, 1e-3f);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper end is left out: a full turn has to come back as 0.
            EXPECT_LT(a, 360.0f);
        }
        // World angles through a turned parent read back as set.
        child->transform().SetEulerAngles(c.euler);
        ExpectSameRotation(child->transform().rotation(), q);
    }
}

TEST(Find, FollowsPathsOfNames) {
    stage::Stage s;
    Object* root = Object::Create("Canvas");
    Object* hud = Object::Create("HUD", root);
    Object* coins = Object::Create("Coins", hud);
    Object* sleeping = Object::Create("Sleeping", hud);
    sleeping->SetActive(false);
    Object* gone = Object::Create("Gone", hud);
    // No frame runs after this, yet the object must already be missing from lookups. An inactive
    // object, by contrast, is still found.
    engine::Destroy(gone);

    struct Case {
        const char* path;
        Object* found;
    };
    // The stage looks from the top, so a path begins with a root's name and may not skip a level:
    // Canvas/Coins and a bare HUD both give null.
    const Case cases[] = {{"Canvas", root},
                          {"Canvas/HUD", hud},
                          {"Canvas/HUD/Coins", coins},
                          {"Canvas/HUD/Sleeping", sleeping},
                          {"Canvas/HUD/Gone", nullptr},
                          {"Canvas/Coins", nullptr},
                          {"HUD", nullptr},
                          {"Canvas/HUD/Coins/More", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(s.Find(c.path), c.found);
    }
    // Called on an object, the path starts below it and leaves out its own name.
    EXPECT_EQ(root->Find("HUD/Coins"), coins);
    EXPECT_EQ(hud->Find("Coins"), coins);
    EXPECT_EQ(hud->Find(""), hud);
}

TEST(FindDescendant, TakesTheFirstOfANameDepthFirstInChildOrder) {
    stage::Stage s;
    Object* root = Object::Create("Model");
    Object* leg = Object::Create("Leg", root);
    // Lies three levels down, at Model/Leg/Knee/Foot. It still wins over the Foot directly under
    // Model, which a search level by level would have met first.
    Object* deepFoot = Object::Create("Foot", Object::Create("Knee", leg));
    Object::Create("Foot", root);  // a later child: the first child's subtree comes first
    Object* gone = Object::Create("Tail", root);
    Object::Create("Tip", gone);
    // Tip is not destroyed by name, but it sits under Tail, so the search has to pass over the
    // whole subtree.
    engine::Destroy(gone);
    Object* sleeping = Object::Create("Sleeping", root);
    sleeping->SetActive(false);
    Object* hidden = Object::Create("Hidden", sleeping);

    EXPECT_EQ(root->FindDescendant("Foot"), deepFoot);
    EXPECT_EQ(leg->FindDescendant("Foot"), deepFoot);
    EXPECT_EQ(root->FindDescendant("Hidden"), hidden);  // switched off is still there
    EXPECT_EQ(root->FindDescendant("Model"), nullptr);  // never the object itself
    EXPECT_EQ(root->FindDescendant("Tail"), nullptr);
    EXPECT_EQ(root->FindDescendant("Tip"), nullptr);
    EXPECT_EQ(root->FindDescendant("Wing"), nullptr);
}

}  // namespace
