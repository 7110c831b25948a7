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

}  // namespace
