#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "Stage.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace {

using engine::Object;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: q and -q turn things alike.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f,
                kTolerance);
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

void Place(Object* o, const Pose& p) {
    o->transform().SetLocalPosition(p.position);
    o->transform().SetLocalEulerAngles(p.euler);
    o->transform().SetLocalScale(p.scale);
}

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
        for (const Pose& to : kParents) {
            SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
            Object* oldParent = Object::Create("Old");
            Object* newParent = Object::Create("New");
            Place(oldParent, from);
            Place(newParent, to);
            Object* child = Object::Create("Child", oldParent);
            Place(child, {"child", {1, 2, 3}, {0, 20, 0}, {1, 1, 1}});
            const glm::vec3 position = child->transform().position();
            const glm::quat rotation = child->transform().rotation();
            const glm::vec3 scale = child->transform().lossyScale();

            child->transform().SetParent(&newParent->transform(), true);
            EXPECT_EQ(child->parent(), newParent);
            ExpectNear(child->transform().position(), position);
            ExpectSameRotation(child->transform().rotation(), rotation);
            ExpectNear(child->transform().lossyScale(), scale);

            child->transform().SetParent(nullptr, true);
            EXPECT_EQ(child->parent(), nullptr);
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

        child->transform().SetParent(&parent->transform(), false);
        ExpectNear(child->transform().localPosition(), {1, 2, 3});
        ExpectSameRotation(child->transform().localRotation(), local);
        ExpectNear(child->transform().localScale(), {3, 3, 3});
        ExpectNear(child->transform().position(), parent->transform().TransformPoint({1, 2, 3}));
    }
}

TEST(SetParent, RefusesCycles) {
    stage::Stage s;
    Object* a = Object::Create("A");
    Object* b = Object::Create("B", a);
    Object* c = Object::Create("C", b);
    a->transform().SetParent(&c->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);
}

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
    parent->transform().SetEulerAngles({15, -40, 5});
    Object* child = Object::Create("Child", parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::quat q = engine::QuatFromEuler(c.euler);
        const glm::vec3 back = engine::EulerFromQuat(q);
        ExpectSameRotation(engine::QuatFromEuler(back), q);
        if (c.exactAngles) ExpectNear(back, c.readBack, 1e-3f);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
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
    engine::Destroy(gone);

    struct Case {
        const char* path;
        Object* found;
    };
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
    EXPECT_EQ(root->Find("HUD/Coins"), coins);
    EXPECT_EQ(hud->Find("Coins"), coins);
    EXPECT_EQ(hud->Find(""), hud);
}

}  // namespace
