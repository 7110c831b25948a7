#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "support/Stage.h"

namespace {

using engine::Object;

struct Animal : engine::Component {};
struct Bird : Animal {};
struct Parrot : Bird {};
struct Stone : engine::Component {};
/// Not a component: found through a component that also is one.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};
struct Sign : engine::Component, Named {
    std::string label() const override { return "sign"; }
};

// Each lookup is asked twice: the first answer about a pair of types is worked out, the second
// remembered, and both must agree.
TEST(GetComponent, FindsTheFirstLiveComponentOfTheTypeOrDerivedFromIt) {
    stage::Stage s;
    Object* o = Object::Create("O");
    Stone* stone = o->AddComponent<Stone>();
    Bird* bird = o->AddComponent<Bird>();
    Parrot* parrot = o->AddComponent<Parrot>();
    Sign* sign = o->AddComponent<Sign>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o->GetComponent<Stone>(), stone);
        EXPECT_EQ(o->GetComponent<Animal>(), bird);
        EXPECT_EQ(o->GetComponent<Bird>(), bird);
        EXPECT_EQ(o->GetComponent<Parrot>(), parrot);
        EXPECT_EQ(o->GetComponent<engine::Component>(), stone);
        EXPECT_EQ(o->GetComponents<Animal>(), (std::vector<Animal*>{bird, parrot}));
        ASSERT_NE(o->GetComponent<Named>(), nullptr);
        EXPECT_EQ(o->GetComponent<Named>(), static_cast<Named*>(sign));
        EXPECT_EQ(o->GetComponent<Named>()->label(), "sign");
    }
    // A bird is not a parrot, whatever was asked before.
    Object* other = Object::Create("Other");
    other->AddComponent<Bird>();
    EXPECT_EQ(other->GetComponent<Parrot>(), nullptr);
    engine::Destroy(bird);
    EXPECT_EQ(o->GetComponent<Animal>(), parrot);
}

struct Counter : engine::Service {
    int made = 0;
};
struct LoudCounter : Counter {};

TEST(GetService, OneInstancePerEngineFoundAgainByItsTypeOrABase) {
    {
        engine::Engine first;
        LoudCounter& loud = first.GetService<LoudCounter>();
        EXPECT_EQ(&first.GetService<LoudCounter>(), &loud);
        // The service already made answers for its base too.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(&first.GetService<Counter>(), static_cast<Counter*>(&loud));
        }
        first.GetService<Counter>().made = 3;
    }
    engine::Engine second;
    EXPECT_EQ(second.GetService<Counter>().made, 0) << "each engine starts with fresh ones";
}

// The roots and the paths found from them follow every change to the tree, however often they
// were asked for in between.
TEST(Roots, FollowCreationReparentingAndDestruction) {
    stage::Stage s;
    engine::Engine& engine = engine::Engine::Current();
    auto names = [&] {
        std::vector<std::string> found;
        for (Object* root : engine.Roots()) found.push_back(root->name);
        return found;
    };
    const std::vector<std::string> before = names();
    auto plus = [&](std::vector<std::string> more) {
        std::vector<std::string> all = before;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    EXPECT_EQ(names(), plus({"A", "B"}));
    EXPECT_EQ(s.Find("B"), b);

    b->transform().SetParent(&a->transform());
    EXPECT_EQ(names(), plus({"A"}));
    EXPECT_EQ(s.Find("B"), nullptr);
    EXPECT_EQ(s.Find("A/B"), b);

    b->transform().SetParent(nullptr);
    EXPECT_EQ(names(), plus({"A", "B"}));
    EXPECT_EQ(s.Find("B"), b);

    engine::Destroy(a);  // due at once: gone from the roots before the end of the frame
    EXPECT_EQ(names(), plus({"B"}));
    EXPECT_EQ(s.Find("A"), nullptr);
    s.RunFrames(1);
    EXPECT_EQ(names(), plus({"B"}));
    Object* c = Object::Create("C");
    EXPECT_EQ(names(), plus({"B", "C"}));
    EXPECT_EQ(s.Find("C"), c);
}

}  // namespace
