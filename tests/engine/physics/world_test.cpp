/*
 * Exercises the physics world from the outside: tests build small scenes of colliders and bodies,
 * advance the engine by fixed steps, and compare what listeners heard and where objects ended up
 * with what is expected. Contacts reach the hooks of Ears, which append lines to the fixture's
 * shared log; Take() empties that log, so an expectation covers just the events since the last
 * call. Other tests ask the world for overlaps directly, without stepping first. Creation order
 * matters, because it fixes the order of pairs and so of log lines. TerrainTest builds its own
 * engine instead of using the fixture.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Object;
using engine::Rigidbody;
using engine::SphereCollider;

using Log = std::vector<std::string>;

/// Writes "label phase other" for each contact it hears; `react` lets a test act from a hook.
struct Ears : engine::Component {
    std::string label;
    // Must be set before the first contact, since Note() dereferences it unchecked; Listen() does
    // so in the AddComponent initialiser.
    Log* log = nullptr;
    // Optional. It runs after the "begin" line is logged, so that line is there even if the hook
    // destroys the other object.
    std::function<void(Ears&, Collider&)> onBegin;

    void OnContactBegin(Collider& other) override {
        Note("begin", other);
        if (onBegin) onBegin(*this, other);
    }
    void OnContactStay(Collider& other) override { Note("stay", other); }
    void OnContactEnd(Collider& other) override { Note("end", other); }
    void Note(const char* phase, Collider& other) {
        log->push_back(label + " " + phase + " " + other.object().name);
    }
};

/// Marks whom a collider belongs to, for the upward lookup.
struct Owner : engine::Component {};

// Static means having no Rigidbody at all; the other two both have one and differ in isKinematic.
enum class Motion { Static, Dynamic, Kinematic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine::Log::SetEcho(false); }

    /// An object at `at` whose contacts are logged under its own name.
    Object* Thing(const std::string& name, glm::vec3 at, Object* parent = nullptr) {
        // The position is set after parenting and through SetPosition, so `at` is in world space
        // even for a child.
        Object* o = Object::Create(name, parent);
        o->transform().SetPosition(at);
        Listen(o, name);
        return o;
    }
    // May be called more than once on the same object: each call adds another Ears, and the label
    // tells their lines apart in the log.
    Ears* Listen(Object* o, const std::string& label) {
        return o->AddComponent<Ears>([&](Ears& e) {
            e.label = label;
            e.log = &log;
        });
    }
    // Returns the collider so a test can go on to set fields not covered here, such as `center` or
    // `groundOnly`.
    static SphereCollider* Ball(Object* o, float radius, bool trigger = false) {
        return o->AddComponent<SphereCollider>([&](SphereCollider& c) {
            c.radius = radius;
            c.isTrigger = trigger;
        });
    }
    // Returns null for Motion::Static, so a caller that uses the result must ask for one of the
    // other two.
    static Rigidbody* Body(Object* o, Motion motion = Motion::Dynamic) {
        if (motion == Motion::Static) return nullptr;
        return o->AddComponent<Rigidbody>(
            [&](Rigidbody& b) { b.isKinematic = motion == Motion::Kinematic; });
    }
    /// A ball of radius 0.5 at `at`, moving as `motion`.
    Object* Pebble(const std::string& name, glm::vec3 at, Motion motion, bool trigger = false) {
        Object* o = Thing(name, at);
        Ball(o, 0.5f, trigger);
        Body(o, motion);
        return o;
    }
    // Feeds the engine exactly one fixed step of time per frame and checks that one step came of
    // it, so expected logs can be counted in steps. A failed ASSERT here leaves Step() but not the
    // test that called it.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine.Frame(engine.time().fixedDeltaTime);
            ASSERT_EQ(engine.lastFrameSteps(), 1);
        }
    }
    Log Take() { return std::exchange(log, {}); }

    // Declared before `world`, because members are initialised in order and the reference below is
    // fetched once the engine has been constructed.
    engine::Engine engine;
    engine::PhysicsWorld& world = engine::Physics::World();
    Log log;
};

// The balls have radius 0.5 and centres 0.8 apart, so they overlap by 0.2 from the start.
TEST_F(PhysicsTest, ContactsBeginStayAndEndWithATeleport) {
    Object* a = Pebble("A", {0, 0, 0}, Motion::Dynamic);
    Pebble("B", {0.8f, 0, 0}, Motion::Static);

    Step();
    // The first step of a contact gives "begin" alone; "stay" starts with the step after it.
    EXPECT_EQ(Take(), (Log{"A begin B", "B begin A"}));
    // The push-out leaves the pair resting in contact, so it goes on rather than flickering.
    Step(2);
    EXPECT_EQ(Take(), (Log{"A stay B", "B stay A", "A stay B", "B stay A"}));

    a->transform().SetPosition({100, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"A end B", "B end A"}));
    Step();
    // The end is told once: a further step with the balls still apart adds nothing.
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsTest, PairsAreDeliveredInTheOrderTheCollidersJoined) {
    // Three triggers in one spot give all three possible pairs, and being kinematic triggers they
    // stay there. Pairs come sorted by their earlier collider and then by the later one: A-B, A-C,
    // B-C. Within a pair the earlier collider hears first.
    for (const char* name : {"A", "B", "C"}) Pebble(name, {0, 0, 0}, Motion::Kinematic, true);
    Step();
    EXPECT_EQ(Take(),
              (Log{"A begin B", "B begin A", "A begin C", "C begin A", "B begin C", "C begin B"}));
}

TEST_F(PhysicsTest, TriggersTouchButNeitherPushNorArePushed) {
    struct Case {
        const char* name;
        bool ballTrigger, wallTrigger, pushed;
    };
    for (const Case& c :
         {Case{"solid in solid", false, false, true}, Case{"trigger in solid", true, false, false},
          Case{"solid in trigger", false, true, false},
          Case{"trigger in trigger", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // The ball is created before the wall in every case, which is why its line comes first in
        // the logs below.
        Object* ball = Pebble("Ball", {0.2f, 0, 0}, Motion::Dynamic, c.ballTrigger);
        Object* wall = Thing("Wall", {0, 0, 0});
        wall->AddComponent<BoxCollider>([&](BoxCollider& box) {
            // The box reaches 1 to each side of the origin, so the ball's centre at x = 0.2 lies
            // well inside it.
            box.size = glm::vec3(2);
            box.isTrigger = c.wallTrigger;
        });

        Step(2);
        EXPECT_EQ(Take(),
                  (Log{"Ball begin Wall", "Wall begin Ball", "Ball stay Wall", "Wall stay Ball"}));
        // Exact comparison is intended: a ball that is not pushed must keep the very value it was
        // given.
        EXPECT_EQ(ball->transform().position().x != 0.2f, c.pushed);
        EXPECT_EQ(wall->transform().position(), glm::vec3(0));

        ball->transform().SetPosition({10, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Log{"Ball end Wall", "Wall end Ball"}));
        // Every case builds in the same place, so a ball or wall left over would add pairs to the
        // next case's log.
        engine::Destroy(ball);
        engine::Destroy(wall);
        Step();
    }
}

TEST_F(PhysicsTest, SolidPairsArePushedOutByTheirMovingSides) {
    struct Case {
        const char* name;
        Motion a, b;
        float aMoves, bMoves;  // along x
    };
    // The radii add up to 1.0 and the centres are 0.8 apart, so the overlap is 0.2 and the push
    // 0.199. With two dynamic bodies each moves 0.0995, leaving A at -0.0995 and B at 0.8995.
    constexpr float kOut = 0.2f - 0.001f;  // the overlap, less the slop left to keep contact
    for (const Case& c :
         {Case{"dynamic against static", Motion::Dynamic, Motion::Static, -kOut, 0},
          Case{"static against dynamic", Motion::Static, Motion::Dynamic, 0, kOut},
          Case{"two dynamic halve it", Motion::Dynamic, Motion::Dynamic, -kOut / 2, kOut / 2},
          Case{"dynamic against kinematic", Motion::Dynamic, Motion::Kinematic, -kOut, 0},
          Case{"kinematic against static", Motion::Kinematic, Motion::Static, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Object* a = Pebble("A", {0, 0, 0}, c.a);
        Object* b = Pebble("B", {0.8f, 0, 0}, c.b);
        Step();
        EXPECT_NEAR(a->transform().position().x, c.aMoves, 1e-5f);
        EXPECT_NEAR(b->transform().position().x, 0.8f + c.bMoves, 1e-5f);
        // The centres differ in x alone, so the push must not leak into another axis, not even by
        // rounding.
        EXPECT_EQ(a->transform().position().y, 0.0f);
        // Holds after the push-out too, thanks to the slop of 0.001 that is left as overlap.
        EXPECT_TRUE(world.AreInContact(*a->GetComponent<Collider>(), *b->GetComponent<Collider>()));
        engine::Destroy(a);
        engine::Destroy(b);
        Step();
        // Throws away the lines logged for this case, which checks positions and not events.
        Take();
    }
}

TEST_F(PhysicsTest, PairsFormOnlyBetweenDifferentBodies) {
    // A creature whose hull and bite overlap, a rival in reach of the bite, and rocks.
    Object* creature = Object::Create("Creature");
    Body(creature);
    creature->transform().SetPosition({0, 0, 0});
    Object* hull = Object::Create("Hull", creature);
    // Overlaps the bite but hangs under the same Rigidbody, so the two must not pair.
    hull->AddComponent<CapsuleCollider>();
    Object* bite = Object::Create("Bite", creature);
    // The bite reaches from x = 0.1 to 1.1 and the rival starts at 1.0, so they overlap by 0.1.
    bite->transform().SetLocalPosition({0.6f, 0, 0});
    Ball(bite, 0.5f, true);
    Object* rival = Object::Create("Rival");
    rival->transform().SetPosition({1.5f, 0, 0});
    Body(rival, Motion::Kinematic);
    Ball(rival, 0.5f);
    // The two rocks coincide, yet neither has a body, and two static colliders do not pair. At y =
    // 5 they are out of reach of the rest.
    for (const char* name : {"Rock1", "Rock2"}) {
        Object* rock = Object::Create(name);
        rock->transform().SetPosition({0, 5, 0});
        Ball(rock, 1.0f);
    }

    std::set<std::string> pairs;
    // Searches on the spot, with no Step() before it, so the transforms count as they have just
    // been set. In each pair `a` is the collider that joined first, hence "Bite-Rival".
    for (const auto& o : world.FindOverlaps()) {
        pairs.insert(o.a->object().name + "-" + o.b->object().name);
    }
    EXPECT_EQ(pairs, (std::set<std::string>{"Bite-Rival"}));
}

TEST_F(PhysicsTest, AColliderMovedToAnotherBodyPairsAsPartOfIt) {
    // A club held by one creature, then handed over to the other, then dropped: it pairs with
    // whichever body does not hold it, and with both once it is nobody's.
    Object* first = Object::Create("First");
    Body(first, Motion::Kinematic);
    Ball(first, 0.5f);
    Object* second = Object::Create("Second");
    second->transform().SetPosition({0.8f, 0, 0});
    Body(second, Motion::Kinematic);
    Ball(second, 0.5f);
    Object* club = Object::Create("Club", first);
    // With radius 0.3 at x = 0.4, the club overlaps both creatures, whose centres are each 0.4
    // away. Since it does not move in this test, changes in the pairs come from who owns it.
    club->transform().SetLocalPosition({0.4f, 0, 0});
    Ball(club, 0.3f);
    auto pairs = [&] {
        std::set<std::string> found;
        for (const auto& o : world.FindOverlaps()) {
            found.insert(o.a->object().name + "-" + o.b->object().name);
        }
        return found;
    };
    EXPECT_EQ(pairs(), (std::set<std::string>{"First-Second", "Second-Club"}));
    // Reparenting has to keep the world position. If the local offset of 0.4 were kept instead,
    // the club would land at x = 1.2, beyond the 0.8 within which it touches First, and the pair
    // First-Club would be missing.
    club->transform().SetParent(&second->transform());
    EXPECT_EQ(pairs(), (std::set<std::string>{"First-Second", "First-Club"}));
    club->transform().SetParent(nullptr);
    EXPECT_EQ(pairs(), (std::set<std::string>{"First-Second", "First-Club", "Second-Club"}));
    // A body added above it claims it too.
    Body(club, Motion::Kinematic);
    // The same pairs as when it was nobody's, but for another reason: the club now has a body of
    // its own, different from both creatures' bodies.
    EXPECT_EQ(pairs(), (std::set<std::string>{"First-Second", "First-Club", "Second-Club"}));
    // Takes the bodies away from Second and then from the club, so that the nearest body above the
    // club goes from its own to none.
    engine::Destroy(second->GetComponent<Rigidbody>());
    Step();
    club->transform().SetParent(&second->transform());
    engine::Destroy(club->GetComponent<Rigidbody>());
    Step();
    // Now the club is part of Second, which is static: static colliders never pair.
    EXPECT_EQ(pairs(), (std::set<std::string>{"First-Second", "First-Club"}));
}

TEST_F(PhysicsTest, LeavingTheWorldEndsContactsWithoutAWord) {
    struct Case {
        const char* name;
        std::function<void(Object*)> leave;
        // The loop tests this for emptiness before calling it; calling an empty std::function
        // would throw.
        std::function<void(Object*)> comeBack;  // empty when there is no way back
    };
    auto collider = [](Object* o) { return o->GetComponent<Collider>(); };
    const Case cases[] = {
        {"object switched off", [](Object* o) { o->SetActive(false); },
         [](Object* o) { o->SetActive(true); }},
        {"collider disabled", [&](Object* o) { collider(o)->SetEnabled(false); },
         [&](Object* o) { collider(o)->SetEnabled(true); }},
        {"collider destroyed", [&](Object* o) { engine::Destroy(collider(o)); }, {}},
        {"object destroyed", [](Object* o) { engine::Destroy(o); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* a = Pebble("A", {0, 0, 0}, Motion::Kinematic, true);
        Object* b = Pebble("B", {0, 0, 0}, Motion::Static, true);
        // One case destroys A, after which the raw pointer would dangle. The Ref lets the clean-up
        // below be the same for all cases.
        engine::Ref<Object> aRef(a);
        Step();
        EXPECT_EQ(Take(), (Log{"A begin B", "B begin A"}));

        c.leave(a);
        // Checked before any step: the contact is dropped as soon as A leaves, not at the next
        // step.
        EXPECT_EQ(world.contactCount(), 0u);
        Step(2);
        EXPECT_EQ(Take(), Log{});
        if (c.comeBack) {
            c.comeBack(a);
            Step();
            // Coming back counts as a new contact, so it begins again. A is still named first
            // although it returned after B was already there.
            EXPECT_EQ(Take(), (Log{"A begin B", "B begin A"}));
        }
        engine::Destroy(aRef);
        engine::Destroy(b);
        Step();
        Take();
    }
}

TEST_F(PhysicsTest, EveryEnabledComponentOnBothObjectsHears) {
    Object* a = Pebble("A", {0, 0, 0}, Motion::Kinematic, true);
    Listen(a, "A2");
    // Enabled when added and switched off before the first step, so its label must not turn up in
    // the log.
    Listen(a, "A-off")->SetEnabled(false);
    Pebble("B", {0, 0, 0}, Motion::Static, true);
    Step();
    // All listeners on one side are served, in the order they were added, before the other side
    // hears anything.
    EXPECT_EQ(Take(), (Log{"A begin B", "A2 begin B", "B begin A"}));
}

/// Hears only the beginning and the end of a contact.
struct BeginEndEars : engine::Component {
    // Needs setting before the first contact, as in Ears.
    Log* log = nullptr;
    void OnContactBegin(Collider& other) override {
        log->push_back("quiet begin " + other.object().name);
    }
    void OnContactEnd(Collider& other) override {
        log->push_back("quiet end " + other.object().name);
    }
};
/// Hears "still touching" through the class it derives from.
struct DerivedEars : Ears {};

TEST_F(PhysicsTest, StillTouchingIsHeardOnlyByClassesThatOverrideIt) {
    Object* a = Pebble("A", {0, 0, 0}, Motion::Kinematic, true);
    // Overrides nothing itself, so it hears "stay" only if an override inherited from Ears is
    // recognised as one.
    a->AddComponent<DerivedEars>([&](DerivedEars& e) {
        e.label = "A-derived";
        e.log = &log;
    });
    // B's only listener ignores "still touching"; A still hears it about B.
    Object* b = Object::Create("B");
    Ball(b, 0.5f, true);
    b->AddComponent<BeginEndEars>([&](BeginEndEars& e) { e.log = &log; });

    Step();
    EXPECT_EQ(Take(), (Log{"A begin B", "A-derived begin B", "quiet begin A"}));
    Step(2);
    EXPECT_EQ(Take(), (Log{"A stay B", "A-derived stay B", "A stay B", "A-derived stay B"}));
    // A listener that joins during a contact hears it go on from the next step.
    Listen(b, "B-late");
    Step();
    EXPECT_EQ(Take(), (Log{"A stay B", "A-derived stay B", "B-late stay A"}));
    b->transform().SetPosition({50, 0, 0});
    Step();
    // Going without "stay" does not cost the quiet listener its "end".
    EXPECT_EQ(Take(), (Log{"A end B", "A-derived end B", "quiet end A", "B-late end A"}));
}

TEST_F(PhysicsTest, AHookThatDestroysTheOtherSideCutsThePairShort) {
    Object* a = Pebble("A", {0, 0, 0}, Motion::Kinematic, true);
    Listen(a, "A2");
    // GetComponent finds the first Ears, labelled "A", so the other object is destroyed before A2
    // and the other object's own listener have had their turn.
    a->GetComponent<Ears>()->onBegin = [](Ears&, Collider& other) {
        engine::Destroy(&other.object());
    };
    Object* b = Pebble("B", {0, 0, 0}, Motion::Static, true);
    Object* c = Pebble("C", {0, 0, 0}, Motion::Static, true);
    // Refs turn false once their object is gone, which the raw pointers could not show.
    engine::Ref<Object> bRef(b), cRef(c);

    Step();
    // A kills B (and then C) at the first word of each pair; no one else hears of them.
    EXPECT_EQ(Take(), (Log{"A begin B", "A begin C"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(PhysicsTest, BodiesMoveByTheirVelocityUnlessKinematic) {
    // The three start 5 apart, far beyond the reach of their 0.5 radii, so no push-out disturbs
    // the motion.
    Object* drifting = Pebble("Drifting", {0, 10, 0}, Motion::Dynamic);
    Object* falling = Pebble("Falling", {5, 10, 0}, Motion::Dynamic);
    Object* held = Pebble("Held", {-5, 10, 0}, Motion::Kinematic);
    drifting->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    falling->GetComponent<Rigidbody>()->useGravity = true;
    held->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    held->GetComponent<Rigidbody>()->useGravity = true;

    Step(10);
    // Ten steps of 0.02 s at speed 1 make 0.2.
    EXPECT_NEAR(drifting->transform().position().x, 0.2f, 1e-5f);
    // Exactly unchanged, because gravity applies only where useGravity is set, and it is off
    // unless a test turns it on.
    EXPECT_EQ(drifting->transform().position().y, 10.0f);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity.y, -9.81f * 0.2f, 1e-4f);
    // Semi-implicit Euler: the velocity is updated before it moves the body.
    EXPECT_NEAR(falling->transform().position().y, 10 - 9.81f * 0.02f * 0.02f * 55, 1e-4f);
    EXPECT_EQ(held->transform().position(), glm::vec3(-5, 10, 0));
}

TEST_F(PhysicsTest, CollidersTakeTheirShapeFromTheTransform) {
    struct Case {
        const char* name;
        std::function<void(Object*)> build;
        // Probe points a little to either side of the expected surface; the probe itself is a
        // sphere of radius 0.01, so the gaps must be wider than that.
        glm::vec3 inside, outside;
    };
    const Case cases[] = {
        {"sphere grows with its largest scale",
         [](Object* o) {
             // The radius becomes 0.5 * 3 = 1.5 in all directions, so the probe along x hits at
             // 1.45 although the x scale is 1.
             o->transform().SetLocalScale({1, 3, 1});
             Ball(o, 0.5f);
         },
         {1.45f, 0, 0},
         {1.55f, 0, 0}},
        {"sphere centre turns with the object",
         [](Object* o) {
             // A quarter turn about z carries the centre from (0, 2, 0) to (-2, 0, 0). The outside
             // probe sits where the ball would be if the turn were ignored.
             o->transform().SetEulerAngles({0, 0, 90});
             Ball(o, 0.5f)->center = {0, 2, 0};
         },
         {-2.4f, 0, 0},
         {0, 2.4f, 0}},
        {"box turns and scales",
         [](Object* o) {
             // Scaling comes before turning: the size becomes 2 x 1 x 0.5, then the long side
             // swings onto z. That leaves half extents of 1 along z and 0.25 along x.
             o->transform().SetEulerAngles({0, 90, 0});
             o->transform().SetLocalScale({2, 1, 1});
             o->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1, 1, 0.5f}; });
         },
         {0, 0, 0.95f},
         {0.3f, 0, 0}},
        {"capsule height scales with y",
         [](Object* o) {
             // Height is measured over the caps: 4 * 0.5 = 2, so the tip is at y = 1. The radius
             // stays 0.5, as x and z are not scaled.
             o->transform().SetLocalScale({1, 0.5f, 1});
             o->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
                 c.radius = 0.5f;
                 c.height = 4;
             });
         },
         {0, 0.98f, 0},
         {0, 1.05f, 0}},
        {"capsule turns with the object",
         [](Object* o) {
             o->transform().SetEulerAngles({0, 0, 90});
             o->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
                 c.radius = 0.5f;
                 c.height = 4;
             });
         },
         {1.95f, 0, 0},
         {0, 1.0f, 0}},
        {"capsule below a turned parent",
         [](Object* o) {
             // The turn about x lays the child's axis along z, so it reaches 2 that way and just
             // its radius of 0.5 along y.
             o->transform().SetEulerAngles({90, 0, 0});
             Object* child = Object::Create("Child", o);
             child->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
                 c.radius = 0.5f;
                 c.height = 4;
             });
         },
         {0, 0, 1.95f},
         {0, 1.0f, 0}},
        {"sphere below a scaled parent",
         [](Object* o) {
             // The parent's scale applies to the child's offset and radius alike: centre at x = 2,
             // radius 1, surface at x = 3.
             o->transform().SetLocalScale(glm::vec3(2));
             Object* child = Object::Create("Child", o);
             child->transform().SetLocalPosition({1, 0, 0});
             Ball(child, 0.5f);
         },
         {2.95f, 0, 0},
         {3.05f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Object::Create("Shape");
        c.build(o);
        EXPECT_EQ(engine::Physics::OverlapSphere(c.inside, 0.01f).size(), 1u);
        EXPECT_EQ(engine::Physics::OverlapSphere(c.outside, 0.01f).size(), 0u);
        engine::Destroy(o);
        Step();
    }
}

TEST_F(PhysicsTest, ContactsLeadBackToTheOwnerAndItsNearestBody) {
    Object* creature = Object::Create("Creature");
    // Sits two levels above the jaw, so the lookup has to climb past Head, whereas the jaw's
    // attachedRigidbody must stop at Head's body.
    Owner* owner = creature->AddComponent<Owner>();
    Rigidbody* outer = Body(creature, Motion::Kinematic);
    Object* head = Object::Create("Head", creature);
    Rigidbody* inner = Body(head, Motion::Kinematic);
    Object* jaw = Object::Create("Jaw", head);
    Ball(jaw, 0.5f, true);
    Object* tail = Object::Create("Tail", creature);
    Ball(tail, 0.5f, true);

    Object* prey = Pebble("Prey", {0, 0, 0}, Motion::Static, true);
    std::vector<std::pair<Owner*, Rigidbody*>> heard;
    prey->GetComponent<Ears>()->onBegin = [&](Ears&, Collider& other) {
        heard.emplace_back(other.GetComponentInParent<Owner>(), other.attachedRigidbody());
    };

    // Jaw and Tail have no listeners, so of three contacts just the two that involve Prey show up
    // in the log.
    Step();
    // Jaw and Tail belong to different bodies, so they touch each other as well.
    EXPECT_EQ(Take(), (Log{"Prey begin Jaw", "Prey begin Tail"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(owner, inner));
    EXPECT_EQ(heard[1], std::make_pair(owner, outer));
    EXPECT_TRUE(
        world.AreInContact(*jaw->GetComponent<Collider>(), *tail->GetComponent<Collider>()));
}

TEST_F(PhysicsTest, TheGridFindsExactlyThePairsOfAnExhaustiveSearch) {
    // A fixed seed, so a failure can be reproduced by running the test again.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) bodies.push_back(Body(Object::Create("Body"), Motion::Kinematic));
    auto place = [&](Object* o) {
        o->transform().SetPosition({uniform(-10, 10), uniform(-10, 10), uniform(-10, 10)});
        o->transform().SetEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
    };
    std::vector<Collider*> colliders;
    auto addSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Picks 0 to 11 hang the collider under that body; 12 leaves it without a parent and
            // so static.
            int pick = static_cast<int>(random() % 13);  // 12: static
            Object* o = Object::Create("C", pick < 12 ? &bodies[pick]->object() : nullptr);
            place(o);
            switch (random() % 3) {
                case 0:
                    colliders.push_back(Ball(o, uniform(0.2f, 2)));
                    break;
                case 1:
                    colliders.push_back(o->AddComponent<BoxCollider>([&](BoxCollider& b) {
                        b.size = {uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)};
                    }));
                    break;
                default:
                    colliders.push_back(o->AddComponent<CapsuleCollider>([&](CapsuleCollider& c) {
                        c.radius = uniform(0.2f, 1);
                        c.height = uniform(0.5f, 4);
                    }));
            }
        }
    };
    addSome(160);
    // Floors that span far more cells than a box may fill, one static and one on a body.
    colliders.push_back(Object::Create("Floor")->AddComponent<BoxCollider>([](BoxCollider& b) {
        b.size = {200, 1, 200};
    }));
    colliders.push_back(bodies[0]->object().AddComponent<BoxCollider>([](BoxCollider& b) {
        b.size = {150, 0.5f, 150};
    }));

    auto exhaustive = [&] {
        std::vector<engine::WorldShape> shapes;
        std::vector<Rigidbody*> owners;
        for (Collider* c : colliders) {
            shapes.push_back(c->ComputeWorldShape());
            owners.push_back(c->attachedRigidbody());
        }
        std::set<std::pair<Collider*, Collider*>> pairs;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                // Covers two rules at once: colliders of one body do not pair, and neither do two
                // static ones, whose owners are both null.
                if (owners[i] == owners[j]) continue;
                // The list is in the order the colliders joined, as the pairs are named.
                if (engine::TestOverlap(shapes[i], shapes[j])) {
                    pairs.insert({colliders[i], colliders[j]});
                }
            }
        }
        return pairs;
    };
    auto check = [&] {
        std::set<std::pair<Collider*, Collider*>> expected = exhaustive();
        // Keeps the comparison from passing on a scene in which hardly anything touches.
        ASSERT_GT(expected.size(), 50u);
        // Cell size may change the cost of the search but not its result. At 0.5 the static floor
        // spans 400 cells along each side; at 50 one cell is wider than the region the shapes are
        // placed in.
        for (float cell : {0.5f, 4.0f, 50.0f}) {
            SCOPED_TRACE(cell);
            world.SetCellSize(cell);
            std::set<std::pair<Collider*, Collider*>> found;
            const auto& overlaps = world.FindOverlaps();
            for (const auto& o : overlaps) found.insert({o.a, o.b});
            // The set swallows repeats, so a pair reported from several shared cells would show as
            // a difference in size.
            EXPECT_EQ(found.size(), overlaps.size()) << "a pair came out twice";
            EXPECT_EQ(found, expected);
            EXPECT_TRUE(std::is_sorted(overlaps.begin(), overlaps.end(),
                                       [](const auto& x, const auto& y) { return x.key < y.key; }));
        }
    };
    {
        SCOPED_TRACE("as built");
        check();
    }
    // Churn: move half, drop some and add others (the grid keeps its order from step to step,
    // and the world's list is reshuffled by removals), and put one out of all reach.
    for (std::size_t i = 0; i < colliders.size(); i += 2) place(&colliders[i]->object());
    for (int i = 0; i < 20; ++i) {
        // Picks from index 1 up to the third last, so the two floors, which are the last two
        // entries, always survive.
        std::size_t victim = 1 + random() % (colliders.size() - 3);
        engine::Destroy(colliders[victim]);
        // Erasing in place keeps the list in joining order; filling the gap with the last entry
        // would name pairs the wrong way round in exhaustive().
        colliders.erase(colliders.begin() + static_cast<long>(victim));
    }
    addSome(20);
    Object* lost = Object::Create("Lost");
    // Deliberately left out of `colliders`: any pair the world reports for a ball at NaN is then
    // unexpected and fails the check.
    lost->transform().SetPosition({std::nanf(""), 0, 0});
    Ball(lost, 1);
    {
        SCOPED_TRACE("after churn");
        check();
    }
}

// --- Terrain -------------------------------------------------------------------------------

engine::Terrain* Ground(float height) {
    // Builds flat ground at `height`: 3 x 3 samples, 10 apart, covering -10 to 10 in x and z.
    Object* ground = Object::Create("Ground");
    ground->tag = "Ground";
    auto* terrain = ground->AddComponent<engine::Terrain>([&](engine::Terrain& t) {
        t.width = 3;
        t.depth = 3;
        t.cellSize = 10;
        t.origin = {-10, height, -10};
        t.heights.assign(9, 0.0f);
    });
    ground->AddComponent<engine::TerrainCollider>();
    return terrain;
}

TEST(TerrainTest, SampleHeightIsBilinearAndClampsAtTheEdges) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    Object* o = Object::Create("Ground");
    auto* t = o->AddComponent<engine::Terrain>([](engine::Terrain& t) {
        t.width = 2;
        t.depth = 2;
        t.cellSize = 2;
        t.origin = {10, 5, 20};
        // Samples run along x first, and origin.y is added to them. In the middle, (11, 21), the
        // average 1.5 gives 6.5; at (100, 21) x is clamped to the last column, and halfway between
        // 1 and 3 gives 7.
        t.heights = {0, 1, 2, 3};  // (x0 z0), (x1 z0), (x0 z1), (x1 z1)
    });
    struct Probe {
        float x, z, height;
    };
    for (const Probe& p :
         {Probe{10, 20, 5}, Probe{12, 20, 6}, Probe{10, 22, 7}, Probe{12, 22, 8},
          Probe{11, 21, 6.5f}, Probe{11.5f, 20, 5.75f}, Probe{0, 0, 5}, Probe{100, 21, 7}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        EXPECT_FLOAT_EQ(t->SampleHeight(p.x, p.z), p.height);
    }
    // The far corner still belongs to the field: 2 samples with cells of 2 end at 10 + 2 = 12 and
    // 20 + 2 = 22. Unlike SampleHeight, Contains does not clamp.
    EXPECT_TRUE(t->Contains(12, 22));
    EXPECT_FALSE(t->Contains(12.1f, 21));
}

TEST_F(PhysicsTest, AFootLoweredOntoTheGroundTouchesItUntilLifted) {
    engine::Terrain* terrain = Ground(1.0f);
    EXPECT_EQ(engine::Terrain::activeTerrain(), terrain);
    Object* creature = Object::Create("Creature");
    Body(creature, Motion::Kinematic);
    Object* foot = Thing("Foot", {0, 2, 0}, creature);
    Ball(foot, 0.25f, true);
    // Adds no lines to any log below: the ground counts as static, and static colliders do not
    // pair with it.
    Object* rock = Thing("Rock", {0, 0, 0});  // static, sunk in the ground
    Ball(rock, 0.5f);
    bool touchedGround = false;
    foot->GetComponent<Ears>()->onBegin = [&](Ears&, Collider& other) {
        touchedGround = other.CompareTag("Ground");
    };

    Step();
    EXPECT_EQ(Take(), Log{});
    // The foot's radius is 0.25 and the ground is at 1, so its lowest point is at 1.01 here and at
    // 0.99 after the next move.
    foot->transform().SetPosition({3, 1.26f, 0});
    Step();
    EXPECT_EQ(Take(), Log{});
    foot->transform().SetPosition({3, 1.24f, 0});
    Step();
    EXPECT_EQ(Take(), Log{"Foot begin Ground"});
    EXPECT_TRUE(touchedGround);
    Step();
    EXPECT_EQ(Take(), Log{"Foot stay Ground"});
    foot->transform().SetPosition({3, 2, 0});
    Step();
    EXPECT_EQ(Take(), Log{"Foot end Ground"});
    // Off the edge of the field there is no ground to touch.
    foot->transform().SetPosition({25, 0, 0});
    // The foot is now below ground level but at x = 25, beyond the edge at 10. SampleHeight would
    // still give a clamped height there, so contact has to depend on the field's extent too.
    Step();
    EXPECT_EQ(Take(), Log{});

    terrain->object().SetActive(false);
    EXPECT_EQ(engine::Terrain::activeTerrain(), nullptr);
}

TEST_F(PhysicsTest, AGroundOnlySensorMeetsTheGroundButNoOtherCollider) {
    Ground(1.0f);
    Object* creature = Object::Create("Creature");
    Body(creature, Motion::Kinematic);
    Object* foot = Thing("Foot", {0, 1.1f, 0}, creature);
    // The foot reaches down to 0.85, into the ground at 1. It also overlaps Stone and Bait, whose
    // centres are within 0.75 of its own, and those pairs must not appear.
    Ball(foot, 0.25f, true)->groundOnly = true;
    // A solid ball and a trigger overlapping the foot, clear of the ground, of another body
    // or none.
    Pebble("Stone", {0, 1.6f, 0}, Motion::Static);
    Pebble("Bait", {0.1f, 1.55f, 0}, Motion::Kinematic, true);

    Step();
    EXPECT_EQ(Take(), (Log{"Foot begin Ground", "Stone begin Bait", "Bait begin Stone"}));
    // Lifts the foot's lowest point to 1.25, clear of the ground, while it still overlaps the
    // other two.
    foot->transform().SetPosition({0, 1.5f, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"Foot end Ground", "Stone stay Bait", "Bait stay Stone"}));
}

TEST_F(PhysicsTest, ABodySunkInSolidGroundRisesToTheSurface) {
    engine::Terrain* terrain = Ground(1.0f);
    // Index 4 is the centre sample, at x = 0, z = 0. The point (5, 5) is the middle of a cell with
    // corners 2, 0, 0 and 0, so the surface there is 1 + 0.5 = 1.5.
    terrain->heights[4] = 2.0f;  // a hill in the middle
    Object* ball = Pebble("Ball", {5, 0.5f, 5}, Motion::Dynamic);

    Step();
    EXPECT_EQ(Take(), Log{"Ball begin Ground"});
    float surface = terrain->SampleHeight(5, 5);
    EXPECT_NEAR(surface, 1.5f, 1e-5f);
    // The ball's centre started 1 below the surface and ends at 1.5 + 0.5 - 0.001 = 1.999, keeping
    // the same slop as between colliders so that the contact goes on.
    EXPECT_NEAR(ball->transform().position().y, surface + 0.5f - 0.001f, 1e-4f);
    // The ground slopes here, yet the ball is lifted straight up and not along the slope's normal.
    EXPECT_EQ(ball->transform().position().x, 5.0f);
    Step();
    EXPECT_EQ(Take(), Log{"Ball stay Ground"});
}

}  // namespace
