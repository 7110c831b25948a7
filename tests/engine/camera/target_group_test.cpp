// Target-group membership, above all when members are destroyed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/TargetGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// `OnDestroy` writes through the pointer without a check, so it has to be set when the component
// is added.
struct DestroyHookSpy : Component {
    bool* ran = nullptr;
    void OnDestroy() override { *ran = true; }
};

/// At a chosen frame, destroys its target from `OnFrame` and notes the count at once.
struct Destroyer : Component {
    Ref<Object> target;
    double delay = 0.0;
    // Later than the first frame, so the watcher also records frames with both members still in
    // the group.
    std::uint64_t atFrame = 3;
    TargetGroup* group = nullptr;
    int countRightAfter = -1;
    void OnFrame() override {
        if (Time::frameCount() != atFrame) return;
        Destroy(target.get(), delay);
        // Read straight after the call, before any other code runs, so it shows whether an
        // undelayed destroy had already removed the member when it returned. It stays at -1 if the
        // frame never came.
        countRightAfter = static_cast<int>(group->members.size());
    }
};

/// Every frame after all movement, notes the count, whether the doomed member still reads
/// alive, and whether its destruction hooks have run.
struct Watcher : Component {
    struct Seen {
        std::size_t count;
        bool memberAlive;
        bool hookRan;
    };
    TargetGroup* group = nullptr;
    Ref<Object> member;
    bool* hookRan = nullptr;
    std::vector<Seen> seen;
    // This hook runs after a delayed destruction falls due and before the destruction hooks run at
    // the end of the frame. That makes it the place where a member can be seen gone while
    // `hookRan` is still false.
    void OnAfterFrame() override {
        seen.push_back({group->members.size(), static_cast<bool>(member), *hookRan});
    }
};

TEST(TargetGroup, DestroyedMemberLeavesTheMomentItsDestructionFallsDue) {
    Log::SetEcho(false);
    struct Case {
        const char* what;
        double delay;
        bool destroyParent;
        bool groupActive;
    };
    // At 60 frames a second a delay of 0.04 s is longer than two frames and shorter than three, so
    // it falls due well within the ten frames run.
    const Case cases[] = {
        {"at once", 0.0, false, true},
        {"after a delay", 0.04, false, true},
        {"with its parent", 0.0, true, true},
        {"from an inactive group", 0.04, false, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        bool hookRan = false;
        Object* nest = Object::Create("Nest");
        // The egg hangs below the nest, so destroying the nest has to take the egg out of the
        // group even though the nest itself is no member.
        Object* egg = Object::Create("Egg", nest);
        egg->AddComponent<DestroyHookSpy>([&](DestroyHookSpy& s) { s.ran = &hookRan; });
        Object* rock = Object::Create("Rock");
        Object* rig = Object::Create("Rig");
        auto* group = rig->AddComponent<TargetGroup>();
        group->AddMember(egg);
        // Added through its transform and looked up later through its object: both must lead to
        // the same member.
        group->AddMember(rock->transform());
        // Switched off only once the members are in, to show that removal does not depend on the
        // group being active.
        rig->SetActive(c.groupActive);
        auto* destroyer = Object::Create("Destroyer")->AddComponent<Destroyer>([&](Destroyer& d) {
            d.target = c.destroyParent ? nest : egg;
            d.delay = c.delay;
            d.group = group;
        });
        auto* watcher = Object::Create("Watcher")->AddComponent<Watcher>([&](Watcher& w) {
            w.group = group;
            w.member = egg;
            w.hookRan = &hookRan;
        });
        engine.RunFrames(10, kFrame);

        if (c.delay == 0.0) {
            EXPECT_EQ(destroyer->countRightAfter, 1) << c.what;
        }
        bool sawFallDueBeforeHooks = false;
        for (const Watcher::Seen& s : watcher->seen) {
            // The count must change in step with the reference. A group that still counted two
            // with the egg gone, or dropped it early, fails here.
            EXPECT_EQ(s.count, s.memberAlive ? 2u : 1u) << c.what;
            // The loop would also pass if the egg left only after its hooks had run, so at least
            // one record must show it gone before them.
            if (!s.memberAlive && !s.hookRan) sawFallDueBeforeHooks = true;
        }
        EXPECT_TRUE(sawFallDueBeforeHooks) << c.what;
        EXPECT_TRUE(hookRan) << c.what;
        // The rock was at index 1 and moves down to 0 when the egg leaves, so a stored index does
        // not outlast a removal.
        EXPECT_EQ(group->FindMember(rock), 0) << c.what;
    }
}

TEST(TargetGroup, WeightsShapeTheCentreAndTheSphere) {
    Log::SetEcho(false);
    Engine engine;
    auto make = [](const char* name, glm::vec3 at) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        return o;
    };
    Object* rig = make("Rig", {7.0f, 7.0f, 7.0f});
    auto* group = rig->AddComponent<TargetGroup>();
    Object* a = make("A", {0.0f, 0.0f, 0.0f});
    Object* b = make("B", {4.0f, 0.0f, 0.0f});
    Object* ghost = make("Ghost", {100.0f, 0.0f, 0.0f});
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_EQ(group->Center(), glm::vec3(7.0f)) << "an empty group sits where it is";

    group->AddMember(a, 1.0f, 1.0f);
    group->AddMember(b, 3.0f, 2.0f);
    // A member without weight must pull neither the centre nor the sphere, however far off or
    // large it is.
    group->AddMember(ghost, 0.0f, 50.0f);
    // The second add does not update the first either. With a weight of 9 for A the centre would
    // be at 12 / 12 = 1, not at 3.
    group->AddMember(a, 9.0f, 9.0f);
    EXPECT_EQ(group->members.size(), 3u) << "adding a member twice changes nothing";
    // The weighted mean is (0 x 1 + 4 x 3) / 4 = 3.
    EXPECT_EQ(group->Center(), glm::vec3(3.0f, 0.0f, 0.0f));
    TargetGroup::Sphere sphere = group->BoundingSphere();
    // B reaches only 1 + 2 = 3 from the centre, so A decides the radius.
    EXPECT_FLOAT_EQ(sphere.radius, 4.0f) << "A's far edge: 3 away plus radius 1";

    group->RemoveMember(a);
    group->RemoveMember(b);
    EXPECT_EQ(group->FindMember(a), -1);
    // Emptiness goes by weight, not by the number of members.
    EXPECT_TRUE(group->IsEmpty()) << "only a weightless member is left";
}

}  // namespace
}  // namespace engine
