/*
 * Checks the order in which the engine calls component hooks, by logging calls as "label.hook"
 * strings and comparing the logs. The tests build objects on a Stage, run a set number of frames
 * and read the log back; taking it also empties it, so an expectation covers just the calls since
 * the last take. A frame runs as queued pauses, first frames, physics steps, frame hooks, due
 * delayed calls and routines, after-frame hooks and then destruction.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "support/Stage.h"

namespace {

using stage::AddRecorder;
using stage::Labelled;
using stage::OnceOn;
using stage::Recorder;
using stage::Spawn;
using stage::Stage;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One physics step per frame, so each frame's log is easy to read.
constexpr double kStepFrame = 0.02;

// Sleeps until the next frame's routine turn, then logs once. Started from OnActivate before a
// frame has run, it wakes in the first frame, between OnFrame and OnAfterFrame.
engine::Routine NoteNextFrame(Recorder* r) {
    co_await engine::NextFrame();
    r->Note("Routine");
}

// Gives the first match's position, or -1 when the call is not in the log; the signed type lets
// callers check for that.
std::ptrdiff_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : it - calls.begin();
}

TEST(FrameOrder, EveryHookRunsInItsPlaceAndComponentsInCreationOrder) {
    Stage s;
    Recorder* a = Spawn("A", nullptr, OnceOn("OnActivate", [](Recorder& r) {
                            r.StartRoutine(NoteNextFrame(&r));
                            r.Invoke(&Recorder::Delayed, 0.01);
                        }));
    Recorder* b = Spawn("B");
    EXPECT_THAT(s.TakeCalls(),
                ElementsAre("A.OnCreate", "A.OnActivate", "B.OnCreate", "B.OnActivate"));

    s.RunFrames(1, kStepFrame);
    // The delayed call fell due at 0.01 s, before the routine's wake-up at the frame's own time.
    EXPECT_THAT(s.TakeCalls(), ElementsAre("A.OnFirstFrame", "B.OnFirstFrame", "A.OnPhysicsStep",
                                           "B.OnPhysicsStep", "A.OnFrame", "B.OnFrame", "A.Delayed",
                                           "A.Routine", "A.OnAfterFrame", "B.OnAfterFrame"));

    s.engine().QueueAppPause(true);
    // A has had its OnFrame by the time B destroys it, so it loses only OnAfterFrame; its
    // OnDeactivate and OnDestroy wait until B.OnAfterFrame has run.
    b->react = OnceOn("OnFrame", [a](Recorder&) { engine::Destroy(&a->object()); });
    s.RunFrames(1, kStepFrame);
    EXPECT_THAT(s.TakeCalls(),
                ElementsAre("A.OnAppPause(true)", "B.OnAppPause(true)", "A.OnPhysicsStep",
                            "B.OnPhysicsStep", "A.OnFrame", "B.OnFrame", "B.OnAfterFrame",
                            "A.OnDeactivate", "A.OnDestroy"));
}

struct PassCase {
    const char* hook;  // the creator's hook that makes the new object
    std::vector<std::string> newcomerFirstFrame;
    std::vector<std::string> newcomerSecondFrame;
};

class CreatedDuringPass : public ::testing::TestWithParam<PassCase> {};

// A makes C in the middle of one pass, while B still waits for its turn. C's creation hooks must
// run inside A's hook, and C joins from the following pass on.
TEST_P(CreatedDuringPass, HooksRunAtOnceButThePassItselfStartsNextTime) {
    const PassCase& c = GetParam();
    Stage s;
    auto spawnNewcomer = OnceOn(c.hook, [](Recorder&) { Spawn("C"); });
    Spawn("A", nullptr, [spawnNewcomer](Recorder& r, std::string_view hook) {
        // Due at once, so it fires in the first frame after the OnFrame pass; the "Delayed" case
        // needs it, as the reaction hears delayed calls by name just like hooks.
        if (hook == "OnCreate") r.Invoke(&Recorder::Delayed, 0.0);
        spawnNewcomer(r, hook);
    });
    Spawn("B");
    s.TakeCalls();

    s.RunFrames(1, kStepFrame);
    std::vector<std::string> frame = s.TakeCalls();
    EXPECT_THAT(Labelled(frame, "C"), ElementsAreArray(c.newcomerFirstFrame));
    // Creation hooks run inside the creator's hook; B, already there, still has its turn.
    std::ptrdiff_t at = IndexOf(frame, std::string("A.") + c.hook);
    // Without this, a missing call would give -1, and the checks below would look for C at 0 and
    // 1.
    ASSERT_GE(at, 0);
    // For OnPhysicsStep the log starts A.OnFirstFrame, B.OnFirstFrame, A.OnPhysicsStep, so at is 2
    // and C's two hooks must stand at 3 and 4, ahead of B.OnPhysicsStep.
    EXPECT_EQ(IndexOf(frame, "C.OnCreate"), at + 1);
    EXPECT_EQ(IndexOf(frame, "C.OnActivate"), at + 2);

    s.RunFrames(1, kStepFrame);
    EXPECT_THAT(Labelled(s.TakeCalls(), "C"), ElementsAreArray(c.newcomerSecondFrame));
}

const std::vector<std::string> kSteadyFrame{"C.OnPhysicsStep", "C.OnFrame", "C.OnAfterFrame"};

// C skips the pass that made it and takes those still to come, with OnFirstFrame ahead of them.
// Made in OnFrame or Delayed, it has just OnAfterFrame left; made in OnAfterFrame it has no pass
// left, so OnFirstFrame moves to the second frame. The hook strings double as test names, which
// must be unique.
INSTANTIATE_TEST_SUITE_P(
    Passes, CreatedDuringPass,
    ::testing::Values(
        PassCase{"OnFirstFrame",
                 {"C.OnCreate", "C.OnActivate", "C.OnFirstFrame", "C.OnPhysicsStep", "C.OnFrame",
                  "C.OnAfterFrame"},
                 kSteadyFrame},
        PassCase{"OnPhysicsStep",
                 {"C.OnCreate", "C.OnActivate", "C.OnFirstFrame", "C.OnFrame", "C.OnAfterFrame"},
                 kSteadyFrame},
        PassCase{"OnFrame",
                 {"C.OnCreate", "C.OnActivate", "C.OnFirstFrame", "C.OnAfterFrame"},
                 kSteadyFrame},
        PassCase{"Delayed",
                 {"C.OnCreate", "C.OnActivate", "C.OnFirstFrame", "C.OnAfterFrame"},
                 kSteadyFrame},
        PassCase{"OnAfterFrame",
                 {"C.OnCreate", "C.OnActivate"},
                 {"C.OnFirstFrame", "C.OnPhysicsStep", "C.OnFrame", "C.OnAfterFrame"}}),
    [](const auto& info) { return std::string(info.param.hook); });

// A, whose creation hook makes C, with a child B.
engine::Object* BuildParentAndChild() {
    // C is made inside A's first creation hook, so its own pair must land between A.OnCreate and
    // A.OnActivate.
    Recorder* a = Spawn("A", nullptr, OnceOn("OnCreate", [](Recorder&) { Spawn("C"); }));
    Spawn("B", &a->object());
    return &a->object();
}

// The same tree is built three ways. Built live, A runs its hooks before B exists; in a scene or a
// prefab they wait until the whole tree stands. The log must come out the same.
TEST(CreatedDuringCreationHook, GetsItsHooksAtOnceWhereverTheCreatorIsBuilt) {
    const std::vector<std::string> expected{"A.OnCreate",   "C.OnCreate", "C.OnActivate",
                                            "A.OnActivate", "B.OnCreate", "B.OnActivate"};
    struct Case {
        const char* name;
        void (*build)();
    };
    const Case cases[] = {
        {"live", [] { BuildParentAndChild(); }},
        {"scene",
         [] {
             engine::SceneManager::Register("stage/ParentAndChild", [] { BuildParentAndChild(); });
             engine::Engine::Current().LoadSceneNow("stage/ParentAndChild");
         }},
        {"prefab", [] { engine::Instantiate(engine::Prefab(BuildParentAndChild)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        c.build();
        EXPECT_THAT(s.calls, ElementsAreArray(expected));
    }
}

TEST(InactiveObject, ComponentsWaitUntilActivatedAndAreCreatedOnce) {
    struct Case {
        const char* name;
        bool parentInactive;
    };
    for (Case c : {Case{"inactive itself", false}, Case{"inactive parent", true}}) {
        SCOPED_TRACE(c.name);
        Stage s;
        engine::Object* holder = engine::Object::Create("Holder");
        engine::Object* x = c.parentInactive ? engine::Object::Create("X", holder) : holder;
        // Must come before AddRecorder, since a component added to an active object gets its
        // creation hooks at once.
        holder->SetActive(false);
        AddRecorder(x, "X");
        s.RunFrames(2, kStepFrame);
        EXPECT_THAT(s.calls, IsEmpty());

        holder->SetActive(true);
        EXPECT_THAT(s.TakeCalls(), ElementsAre("X.OnCreate", "X.OnActivate"));
        s.RunFrames(1, kStepFrame);
        holder->SetActive(false);
        s.RunFrames(2, kStepFrame);
        holder->SetActive(true);
        EXPECT_THAT(s.calls, ElementsAre("X.OnFirstFrame", "X.OnPhysicsStep", "X.OnFrame",
                                         "X.OnAfterFrame", "X.OnDeactivate", "X.OnActivate"));
    }
}

TEST(DisabledComponent, IsCreatedWithItsObjectButActivatedOnlyWhenEnabled) {
    Stage s;
    engine::Object* x = engine::Object::Create("X");
    // The callback runs before OnCreate, so the label is there for the log and OnActivate is held
    // back from the start.
    Recorder* r = x->AddComponent<Recorder>([](Recorder& rec) {
        rec.label = "X";
        rec.SetEnabled(false);
    });
    s.RunFrames(1, kStepFrame);
    EXPECT_THAT(s.TakeCalls(), ElementsAre("X.OnCreate"));
    r->SetEnabled(true);
    EXPECT_THAT(s.TakeCalls(), ElementsAre("X.OnActivate"));
}

struct MidFrameCase {
    const char* hook;   // the hook of A that activates X
    bool xMadeBeforeA;  // X sits before A in creation order
};

class ActivatedMidFrame : public ::testing::TestWithParam<MidFrameCase> {};

// A switches X on from one of its hooks, with X before or after A in creation order. X must hear
// OnCreate, OnActivate and OnFirstFrame before a pass gives it anything else.
TEST_P(ActivatedMidFrame, GetsFirstFrameBeforeAnyOtherFrameHook) {
    const MidFrameCase& c = GetParam();
    engine::Object* x = nullptr;
    Stage s;
    auto makeX = [&] {
        x = engine::Object::Create("X");
        x->SetActive(false);
        AddRecorder(x, "X");
    };
    if (c.xMadeBeforeA) makeX();
    Spawn("A", nullptr, [&](Recorder& r, std::string_view hook) {
        // Each frame here lasts 0.04 s, so 0.03 falls due in the first one, after A.OnFrame has
        // been logged; the count below is then already 1 and X is switched on.
        if (hook == "OnCreate") r.Invoke(&Recorder::Delayed, 0.03);
        // Holds off until A has had one OnFrame, which in the physics cases means the first step
        // of the second frame. Later hooks repeat the call on an X that is already active, and
        // that must not bring a second OnFirstFrame.
        if (hook == c.hook && s.Count("A.OnFrame") >= 1) x->SetActive(true);
    });
    if (!c.xMadeBeforeA) makeX();

    // An X whose turn had passed when the first step switched it on is next reached by the second
    // step, not by OnFrame, so OnFirstFrame must come ahead of that step too.
    s.RunFrames(4, 2 * kStepFrame);  // two physics steps a frame
    std::vector<std::string> seen = Labelled(s.calls, "X");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "X.OnCreate");
    EXPECT_EQ(seen[1], "X.OnActivate");
    EXPECT_EQ(seen[2], "X.OnFirstFrame");
    EXPECT_EQ(s.Count("X.OnFirstFrame"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, ActivatedMidFrame,
    ::testing::Values(MidFrameCase{"OnPhysicsStep", false}, MidFrameCase{"OnPhysicsStep", true},
                      MidFrameCase{"OnFrame", false}, MidFrameCase{"OnFrame", true},
                      MidFrameCase{"Delayed", false}, MidFrameCase{"OnAfterFrame", false},
                      MidFrameCase{"OnAfterFrame", true}),
    [](const auto& info) {
        return std::string(info.param.hook) + (info.param.xMadeBeforeA ? "_XFirst" : "_XLast");
    });

// Components with only some of the hooks: each hears the hooks its class has, a parent
// class's included, in creation order with the rest; one switched on in the middle of a frame
// gets its first frame at the next pass that reaches it, whichever hooks it has.
struct StepOnly : engine::Component {
    void OnPhysicsStep() override { Stage::Record(object().name + ".OnPhysicsStep"); }
};
struct FrameOnly : engine::Component {
    void OnFrame() override { Stage::Record(object().name + ".OnFrame"); }
};
// Overrides nothing itself; it logs OnFrame only if the engine notices the hook of its parent
// class.
struct InheritsFrame : FrameOnly {};
struct FirstAndAfter : engine::Component {
    void OnFirstFrame() override { Stage::Record(object().name + ".OnFirstFrame"); }
    void OnAfterFrame() override { Stage::Record(object().name + ".OnAfterFrame"); }
};
struct Quiet : engine::Component {};
struct SwitchOnInStep : engine::Component {
    engine::Ref<engine::Object> target;
    void OnPhysicsStep() override {
        if (engine::Object* t = target.get(); t && !t->activeSelf()) t->SetActive(true);
    }
};

TEST(PartialHooks, EachClassHearsTheHooksItHasInCreationOrder) {
    struct Case {
        const char* name;
        bool switchedOnAfterItsTurn;  // X sits before the switch in the physics pass
        std::vector<std::string> firstFrame;
    };
    // X has neither OnPhysicsStep nor OnFrame, yet its first frame comes in whichever of those
    // passes reaches it first. Made before W, its slot in the physics pass is gone, so
    // OnFirstFrame lands in the OnFrame pass between F and I. Made after W, its slot is still
    // ahead, so it lands before F.OnFrame.
    const Case cases[] = {
        {"switched on after its turn in the step",
         true,
         {"S.OnPhysicsStep", "F.OnFrame", "X.OnFirstFrame", "I.OnFrame", "X.OnAfterFrame"}},
        {"switched on before its turn in the step",
         false,
         {"S.OnPhysicsStep", "X.OnFirstFrame", "F.OnFrame", "I.OnFrame", "X.OnAfterFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        engine::Object* x = nullptr;
        auto makeX = [&] {
            x = engine::Object::Create("X");
            x->SetActive(false);
            x->AddComponent<FirstAndAfter>();
        };
        engine::Object::Create("Q")->AddComponent<Quiet>();
        engine::Object::Create("S")->AddComponent<StepOnly>();
        engine::Object::Create("F")->AddComponent<FrameOnly>();
        if (c.switchedOnAfterItsTurn) makeX();
        auto* w = engine::Object::Create("W")->AddComponent<SwitchOnInStep>();
        if (!c.switchedOnAfterItsTurn) makeX();
        w->target = x;
        engine::Object::Create("I")->AddComponent<InheritsFrame>();
        s.TakeCalls();

        s.RunFrames(1, kStepFrame);
        EXPECT_THAT(s.TakeCalls(), ElementsAreArray(c.firstFrame));
        s.RunFrames(1, kStepFrame);
        EXPECT_THAT(s.TakeCalls(),
                    ElementsAre("S.OnPhysicsStep", "F.OnFrame", "I.OnFrame", "X.OnAfterFrame"));
    }
}

// The scene's quest HUD: others look it up in their creation hooks.
struct Compass : engine::Component {
    // Shared by both cases of the test. The second expects no compass, which holds only if the
    // reference reads as empty once the first stage's compass is gone.
    inline static engine::Ref<Compass> ins;
    void OnCreate() override {
        if (!ins) ins = this;
        Stage::Record("Compass.OnCreate");
    }
};

// Shows whether the compass has run its OnCreate by now; one that is merely built has not filled
// the reference yet.
struct Navigator : engine::Component {
    void OnCreate() override {
        Stage::Record(Compass::ins ? "Navigator.OnCreate found compass"
                                   : "Navigator.OnCreate no compass");
    }
};

// The builder runs to its end with hooks held back; then each active object gets OnCreate and
// OnActivate before the next one begins. A navigator built ahead of the compass therefore misses
// it, though both already exist.
TEST(SceneBuild, ObjectsAreAllBuiltThenCreatedOneByOneInBuildOrder) {
    struct Case {
        const char* name;
        bool compassFirst;
        const char* navigatorSees;
    };
    const Case cases[] = {{"compass built first", true, "Navigator.OnCreate found compass"},
                          {"navigator built first", false, "Navigator.OnCreate no compass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        // The flag is copied in, as the registered builder can outlive this pass of the loop. The
        // second case registers under the same name and must get its own builder.
        engine::SceneManager::Register("stage/Build", [compassFirst = c.compassFirst] {
            Spawn("Child", &Spawn("First")->object());
            engine::Object* sleeper = engine::Object::Create("Sleeper");
            sleeper->SetActive(false);
            AddRecorder(sleeper, "Sleeper");
            auto compass = [] { engine::Object::Create("Compass")->AddComponent<Compass>(); };
            auto navigator = [] { engine::Object::Create("Navigator")->AddComponent<Navigator>(); };
            if (compassFirst) compass();
            navigator();
            if (!compassFirst) compass();
            // Logged last by the builder but expected first, which shows that no hook ran during
            // the build.
            Stage::Record("built");
        });
        s.TakeCalls();
        ASSERT_TRUE(s.engine().LoadSceneNow("stage/Build"));
        std::vector<std::string> expected{"built", "First.OnCreate", "First.OnActivate",
                                          "Child.OnCreate", "Child.OnActivate"};
        if (c.compassFirst) expected.push_back("Compass.OnCreate");
        expected.push_back(c.navigatorSees);
        if (!c.compassFirst) expected.push_back("Compass.OnCreate");
        EXPECT_THAT(s.calls, ElementsAreArray(expected));
    }
}

// A creature whose fields the factory fills and whose creation hook checks them.
struct Creature : engine::Component {
    engine::Ref<engine::Object> head;
    int health = 0;
    void OnCreate() override {
        // False for an empty reference, and also if head belonged to another copy or to the
        // template, as its parent would be a different object.
        bool ownHead = head && head->parent() == &object();
        Stage::Record("Creature.OnCreate health=" + std::to_string(health) +
                      (ownHead ? " own head" : " foreign head"));
    }
};

// Each run of the factory makes a fresh root with a Head child and adds one to the counter, if
// given. The counter is held by pointer, so it must outlive the prefab's use.
engine::Prefab CreaturePrefab(int* built = nullptr) {
    return engine::Prefab([built] {
        if (built) ++*built;
        engine::Object* root = engine::Object::Create("Creature");
        engine::Object* head = engine::Object::Create("Head", root);
        root->AddComponent<Creature>([head](Creature& c) {
            c.head = head;
            c.health = 7;
        });
        Stage::Record("factory done");
        return root;
    });
}

TEST(Instantiate, RunsTheFactoryThenTheHooksAtOnceWithRefsIntoTheNewCopy) {
    Stage s;
    engine::Prefab prefab = CreaturePrefab();
    engine::Object* parent = engine::Object::Create("Pen");
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    std::vector<engine::Object*> copies;
    for (float x : {1.0f, 2.0f}) {
        copies.push_back(
            engine::Instantiate(prefab, {x, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), parent));
        EXPECT_THAT(s.TakeCalls(),
                    ElementsAre("factory done", "Creature.OnCreate health=7 own head"));
    }
    ASSERT_NE(copies[0], copies[1]);
    for (engine::Object* copy : copies) {
        EXPECT_EQ(copy->parent(), parent);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->GetComponent<Creature>()->head.get(), copy->Find("Head"));
    }
    // The place given is in the world, wherever the parent stands.
    EXPECT_FLOAT_EQ(copies[1]->transform().position().x, 2.0f);
    // The pen stands at x = 10 with no rotation or scale set, so world 2 becomes 2 - 10 = -8
    // locally.
    EXPECT_FLOAT_EQ(copies[1]->transform().localPosition().x, -8.0f);
}

// The first Template() call runs the factory and keeps the result asleep; later calls, and copies
// of the prefab, give the same object. Frames, activation and scene loads must not wake or replace
// it.
TEST(Template, IsDormantBuiltOnceAndLivesAcrossLoads) {
    Stage s;
    int built = 0;
    engine::Prefab prefab = CreaturePrefab(&built);
    engine::Object* dormant = prefab.Template();
    ASSERT_NE(dormant, nullptr);
    AddRecorder(dormant, "Dormant");
    EXPECT_EQ(prefab.Template(), dormant);
    EXPECT_EQ(engine::Prefab(prefab).Template(), dormant);  // copies share it
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(dormant->IsDormant());
    EXPECT_EQ(dormant->GetComponent<Creature>()->health, 7);  // template data can be read

    dormant->SetActive(false);
    dormant->SetActive(true);
    // Destroy has no effect on a template: it is still alive three frames later.
    engine::Destroy(dormant);
    s.RunFrames(3, kStepFrame);
    EXPECT_FALSE(dormant->activeInHierarchy());
    EXPECT_TRUE(dormant->IsAlive());
    EXPECT_EQ(s.Find("Creature"), nullptr);
    EXPECT_THAT(s.calls, ElementsAre("factory done"));  // no hook ever ran

    // Instantiate runs the factory again instead of copying the template, so built goes to 2.
    engine::Object* live = engine::Instantiate(prefab);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(live->activeInHierarchy());
    EXPECT_EQ(s.Find("Creature"), live);

    engine::SceneManager::Register("stage/Empty", [] {});
    s.engine().LoadSceneNow("stage/Empty");
    EXPECT_EQ(prefab.Template(), dormant);
    EXPECT_EQ(built, 2);
}

// An unregistered path gives a prefab that tests false, and both Template() and Instantiate then
// give null.
TEST(Resources, UnknownPathGivesTheEmptyPrefab) {
    Stage s;
    engine::Resources::Register("Stage/Creature", CreaturePrefab());
    EXPECT_TRUE(engine::Resources::Load("Stage/Creature"));
    EXPECT_NE(engine::Instantiate(engine::Resources::Load("Stage/Creature")), nullptr);

    engine::Prefab missing = engine::Resources::Load("Stage/Nothing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Template(), nullptr);
    EXPECT_EQ(engine::Instantiate(missing), nullptr);
}

// Both changes are queued inside A.OnFrame, and neither shows up in that frame. In the next they
// come first, in the order queued and not cancelled out, each one reaching A and B before the
// other starts.
TEST(AppPause, IsDeliveredAtTheStartOfTheNextFrameNeverInsideTheCall) {
    Stage s;
    Spawn("A", nullptr, OnceOn("OnFrame", [](Recorder&) {
              engine::Engine::Current().QueueAppPause(true);
              engine::Engine::Current().QueueAppPause(false);
          }));
    Spawn("B");
    s.RunFrames(1, kStepFrame);
    EXPECT_THAT(s.CallsOf({"OnAppPause(true)", "OnAppPause(false)"}), IsEmpty());
    s.TakeCalls();

    s.RunFrames(1, kStepFrame);
    std::vector<std::string> frame = s.TakeCalls();
    ASSERT_GE(frame.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 4),
                ElementsAre("A.OnAppPause(true)", "B.OnAppPause(true)", "A.OnAppPause(false)",
                            "B.OnAppPause(false)"));

    s.engine().QueueAppPause(true);
    EXPECT_THAT(s.calls, IsEmpty());
    s.RunFrames(1, kStepFrame);
    EXPECT_EQ(s.Count("A.OnAppPause(true)"), 1);
}

}  // namespace
