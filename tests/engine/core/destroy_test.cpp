/*
 * Pins down the stages of `engine::Destroy`: when destruction falls due, references and lookups
 * read empty and services are told, while the deactivation and destruction hooks wait for the end
 * of the frame. Each test builds a `Stage`, spawns `Recorder` components whose hooks add lines
 * such as "X.OnDestroy" to the stage's list of calls, runs some frames and checks the list. The
 * order of that list is the evidence, so tests empty it with `TakeCalls` once the scene is set up.
 * The stage has to exist before anything is spawned.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "support/Stage.h"

namespace {

using stage::Labelled;
using stage::OnceOn;
using stage::Recorder;
using stage::Spawn;
using stage::Stage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Used by the tests that need the physics step to run as well, within the few frames they allow.
constexpr double kStepFrame = 0.02;

// Cuts at the first occurrence of the mark, so older calls should be cleared beforehand. A missing
// mark gives an empty list, which fails any check that expects calls after it.
std::vector<std::string> After(const std::vector<std::string>& calls, const std::string& mark) {
    auto it = std::find(calls.begin(), calls.end(), mark);
    return it == calls.end() ? std::vector<std::string>{}
                             : std::vector<std::string>(it + 1, calls.end());
}

// However often and in whatever way a target is destroyed, its hooks run once. In the rows that
// mix object and component, the component is reached both directly and through its object.
TEST(Destroy, IsIdempotent) {
    using Calls = std::function<void(engine::Object*, Recorder*)>;
    struct Case {
        const char* name;
        Calls calls;
    };
    const Case cases[] = {
        {"object twice",
         [](engine::Object* o, Recorder*) {
             engine::Destroy(o);
             engine::Destroy(o);
         }},
        {"delayed then at once",
         [](engine::Object* o, Recorder*) {
             engine::Destroy(o, 0.1);
             engine::Destroy(o);
         }},
        {"delayed twice",
         [](engine::Object* o, Recorder*) {
             engine::Destroy(o, 0.1);
             engine::Destroy(o, 0.2);
         }},
        {"component then object",
         [](engine::Object* o, Recorder* r) {
             engine::Destroy(r);
             engine::Destroy(o);
         }},
        {"object then component",
         [](engine::Object* o, Recorder* r) {
             engine::Destroy(o);
             engine::Destroy(r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        Recorder* x = Spawn("X");
        s.RunFrames(1);
        c.calls(&x->object(), x);
        // Longer than both delays, so a second destruction still waiting at 0.2 s would have time
        // to run the hooks again and be counted.
        s.RunSeconds(0.5);
        EXPECT_EQ(s.Count("X.OnDeactivate"), 1);
        EXPECT_EQ(s.Count("X.OnDestroy"), 1);
    }
}

TEST(Destroy, DelayCountsGameTime) {
    struct Case {
        double timeScale;
        double delay;
        double stillThereAt;  // seconds of real time
        double goneBy;        // 0: never within the run
    };
    // At half speed, 0.5 s of game time takes 1 s of real time, so the object is there at 0.95 and
    // gone by 1.05. With time stopped the delay never runs out. The margins keep the result clear
    // of frame rounding.
    const Case cases[] = {{1.0, 0.5, 0.45, 0.55}, {0.5, 0.5, 0.95, 1.05}, {0.0, 0.1, 3.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Stage s;
        engine::Time::SetTimeScale(c.timeScale);
        engine::Ref<engine::Object> x = engine::Object::Create("X");
        engine::Destroy(x, c.delay);
        s.RunSeconds(c.stillThereAt);
        EXPECT_TRUE(x);
        if (c.goneBy > 0.0) {
            // The stage has already run up to the first check, so only the remainder is added.
            s.RunSeconds(c.goneBy - c.stillThereAt);
            EXPECT_FALSE(x);
        }
    }
}

// Refs read empty from the moment destruction falls due; the hooks, and the memory, wait for
// the end of the frame.
TEST(Destroy, RefsGoEmptyWhenDueWhileHooksWaitForTheEndOfTheFrame) {
    Stage s;
    Recorder* target = Spawn("Target");
    engine::Object* child = engine::Object::Create("Child", &target->object());
    engine::Ref<engine::Object> objectRef = &target->object();
    engine::Ref<Recorder> componentRef = target;
    engine::Ref<engine::Object> childRef = child;
    // The note is written from within the watcher's own hook and so lands right after its line. It
    // shows what other code sees between the moment destruction falls due and the hooks.
    Spawn("Watcher", nullptr, [&](Recorder&, std::string_view hook) {
        if (hook == "OnAfterFrame") Stage::Record(objectRef ? "target alive" : "target gone");
    });
    engine::Destroy(&target->object(), 0.05);
    s.RunFrames(2);
    s.TakeCalls();

    s.RunFrames(1);  // game time reaches 0.05
    EXPECT_THAT(After(s.calls, "Watcher.OnAfterFrame"),
                ElementsAre("target gone", "Target.OnDeactivate", "Target.OnDestroy"));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // The child was never destroyed by name; it goes with its parent at the same moment.
    EXPECT_FALSE(childRef);

    // At once: empty before the hooks run, and the object is still readable meanwhile.
    Recorder* other = Spawn("Other");
    engine::Ref<Recorder> otherRef = other;
    s.TakeCalls();
    engine::Destroy(&other->object());
    EXPECT_FALSE(otherRef);
    // Reading through the raw pointer is possible here only because the memory lasts until the end
    // of the frame. After another frame it would not be.
    EXPECT_FALSE(other->IsAlive());
    EXPECT_EQ(other->object().GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(other->object().name, "Other");
    EXPECT_EQ(s.Find("Other"), nullptr);
    // The list was cleared after the spawn, so this shows that `Destroy` runs no hook itself.
    EXPECT_THAT(s.calls, IsEmpty());
}

TEST(Destroy, HooksRunAtTheEndOfTheFrameDeactivationFirstChildrenFirst) {
    Stage s;
    Recorder* parent = Spawn("P");
    Recorder* c1 = Spawn("C1", &parent->object());
    Spawn("G", &c1->object());
    Recorder* c2 = Spawn("C2", &parent->object());
    c2->object().SetActive(false);  // created, then switched off: destroyed but not deactivated
    Recorder* a = Spawn("A");
    s.RunFrames(1);
    s.TakeCalls();

    // Destroyed from inside a frame hook, so the order below comes from the ordinary end of a
    // frame and not from a call between frames.
    a->react = OnceOn("OnFrame", [parent](Recorder&) { engine::Destroy(&parent->object()); });
    s.RunFrames(1);
    // Two sweeps cross the whole tree, first every deactivation and then every destruction, each
    // with children ahead of their parent and siblings in order. No object is destroyed while
    // another in the tree is still waiting to be deactivated.
    EXPECT_THAT(After(s.calls, "A.OnAfterFrame"),
                ElementsAre("G.OnDeactivate", "C1.OnDeactivate", "P.OnDeactivate", "G.OnDestroy",
                            "C1.OnDestroy", "C2.OnDestroy", "P.OnDestroy"));
}

struct PassCase {
    const char* hook;       // A's hook that destroys B
    bool destroyComponent;  // B's component rather than its object
};

class DestroyedDuringPass : public ::testing::TestWithParam<PassCase> {};

// A is spawned first, so its hook comes before B's in each pass, and destroying B there must keep
// B out of what is left of the same pass.
TEST_P(DestroyedDuringPass, IsSkippedForTheRestOfThePass) {
    const PassCase& c = GetParam();
    Recorder* b = nullptr;
    // Off while the scene is built, because A's hooks already run while `b` is null. It goes off
    // again at the first hit, so B is destroyed once.
    bool armed = false;
    Stage s;
    Recorder* a = Spawn("A", nullptr, [&](Recorder&, std::string_view hook) {
        if (!armed || hook != c.hook) return;
        armed = false;
        if (c.destroyComponent) {
            engine::Destroy(b);
        } else {
            engine::Destroy(&b->object());
        }
    });
    b = Spawn("B");
    s.RunFrames(1, kStepFrame);
    a->Invoke(&Recorder::Delayed, 0.0);
    b->Invoke(&Recorder::Delayed, 0.0);  // due together with A's, and so cancelled by it
    armed = true;
    s.TakeCalls();

    s.RunFrames(2, kStepFrame);
    // After the hook that destroyed it, B may show only its two closing hooks. The second frame
    // would expose a B that was skipped once but still took part in later passes.
    EXPECT_THAT(Labelled(After(s.calls, std::string("A.") + c.hook), "B"),
                ElementsAre("B.OnDeactivate", "B.OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(Passes, DestroyedDuringPass,
                         ::testing::Values(PassCase{"OnPhysicsStep", false},
                                           PassCase{"OnPhysicsStep", true},
                                           PassCase{"OnFrame", false}, PassCase{"OnFrame", true},
                                           PassCase{"Delayed", false}, PassCase{"Delayed", true},
                                           PassCase{"OnAfterFrame", false},
                                           PassCase{"OnAfterFrame", true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined with an underscore.
                             return std::string(info.param.hook) +
                                    (info.param.destroyComponent ? "_Component" : "_Object");
                         });

// Never finishes by itself, so only the destruction of its owner can end it. It waits before its
// first note, which makes three frames give three ticks.
engine::Routine TickEveryFrame(Recorder* r) {
    for (;;) {
        co_await engine::NextFrame();
        r->Note("Tick");
    }
}

TEST(Destroy, StopsTheTargetsRoutinesAndDelayedCalls) {
    struct Case {
        const char* name;
        void (*destroy)(Recorder& x);
    };
    const Case cases[] = {
        {"object", [](Recorder& x) { engine::Destroy(&x.object()); }},
        {"component", [](Recorder& x) { engine::Destroy(&x); }},
        {"parent", [](Recorder& x) { engine::Destroy(x.object().parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        engine::Object* parent = engine::Object::Create("Parent");
        Recorder* x = Spawn("X", parent);
        engine::RoutineHandle ticking = x->StartRoutine(TickEveryFrame(x));
        // Still pending after the three frames below, so the destruction has a waiting call to
        // cancel.
        x->Invoke(&Recorder::Delayed, 0.5);
        s.RunFrames(3);
        ASSERT_EQ(s.Count("X.Tick"), 3);

        c.destroy(*x);
        // Both answers must be no as soon as `Destroy` returns, before any frame has run, also
        // when it was the parent that was destroyed.
        EXPECT_FALSE(x->IsRunning(ticking));
        EXPECT_FALSE(x->IsInvoking(&Recorder::Delayed));
        // Runs well past the 0.5 s at which the delayed call would have come.
        s.RunSeconds(1.0);
        EXPECT_EQ(s.Count("X.Tick"), 3);
        EXPECT_EQ(s.Count("X.Delayed"), 0);
    }
}

// Stands in for physics and the target groups: they must drop an object the moment its
// destruction falls due.
struct GroupProbe : engine::Service {
    GroupProbe() { engine::Engine::Current().AddService(this); }
    ~GroupProbe() override { engine::Engine::Current().RemoveService(this); }
    void OnObjectDoomed(engine::Object& o) override {
        // An object that still reads alive gets a different line, so the exact matches below fail
        // if services are told before references go empty.
        Stage::Record("doomed " + o.name + (o.IsAlive() ? " (still alive)" : ""));
    }
    void OnComponentDoomed(engine::Component& c) override {
        Stage::Record("doomed component of " + c.object().name);
    }
};

TEST(Destroy, ServicesAreToldWhenDestructionFallsDue) {
    Stage s;
    // Registers with the current engine and unregisters in its destructor, so it must be declared
    // after the stage in order to be destroyed before it.
    GroupProbe probe;
    Recorder* parent = Spawn("P");
    engine::Ref<engine::Object> child = engine::Object::Create("C", &parent->object());
    Recorder* lone = Spawn("Lone");
    Spawn("A");
    engine::Destroy(&parent->object(), 0.05);
    engine::Destroy(lone, 0.05);
    s.RunFrames(2);
    // A delayed `Destroy` tells the services nothing until the delay is over.
    EXPECT_THAT(s.CallsOf({"doomed"}), IsEmpty());
    s.TakeCalls();

    s.RunFrames(1);
    // Gives the position of a call, or the size of the list if it is missing. A missing call would
    // pass as later than anything, which is why each position is also compared with the end.
    auto at = [&](const std::string& call) {
        return std::find(s.calls.begin(), s.calls.end(), call) - s.calls.begin();
    };
    std::ptrdiff_t end = static_cast<std::ptrdiff_t>(s.calls.size());
    for (const char* told :
         {"doomed C", "doomed P", "doomed component of P", "doomed component of Lone"}) {
        SCOPED_TRACE(told);
        // Told after the frame hooks and before the hooks that follow all movement, so a service
        // has dropped the object by the time those read it.
        EXPECT_GT(at(told), at("A.OnFrame"));
        EXPECT_LT(at(told), at("A.OnAfterFrame"));
        EXPECT_LT(at(told), end);
    }
    EXPECT_EQ(s.Count("doomed Lone"), 0);  // only its component went
    EXPECT_FALSE(child);
}

}  // namespace
