/*
 * Tests coroutine routines and delayed method calls by running a staged engine frame by frame and
 * checking when, how often and in what order they run. A routine runs inside StartRoutine up to
 * its first wait, and later frames resume it once that wait is over. Routines are tied to their
 * object being active, whereas delayed calls go on while it is inactive. The tests count notes
 * left by the routine bodies, so the number of frames run before and after each action decides the
 * expected totals.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/Stage.h"

namespace {

using stage::Recorder;
using stage::Spawn;
using stage::Stage;
using ::testing::ElementsAre;

// Both parameters live in the coroutine frame, so the wait is taken by value and survives
// suspension. The target of resumedAt has to outlive the routine, which is why the tests keep it
// in a local beside the stage.
engine::Routine RecordResumeFrame(engine::RoutineWait wait, std::int64_t* resumedAt) {
    co_await std::move(wait);
    *resumedAt = static_cast<std::int64_t>(engine::Time::frameCount());
}

struct WaitCase {
    const char* name;
    // Makes a fresh wait for each test, called only once the stage exists and the time scale is
    // set.
    std::function<engine::RoutineWait()> wait;
    double timeScale;
    std::int64_t resumeFrame;  // at 60 frames a second; 0 means at once, inside StartRoutine
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeInTheFrameTheirConditionHolds) {
    const WaitCase& c = GetParam();
    Stage s;
    engine::Time::SetTimeScale(c.timeScale);
    Recorder* r = Spawn("R");
    // Means never resumed. Zero would not do, because it is the expected frame for a wait that is
    // already over.
    std::int64_t resumedAt = -1;
    r->StartRoutine(RecordResumeFrame(c.wait(), &resumedAt));
    // Runs past the latest expected frame, 60: half a second of game time at half speed takes a
    // full second, which is 60 frames.
    s.RunFrames(90);
    EXPECT_EQ(resumedAt, c.resumeFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(
        WaitCase{"Wait", [] { return engine::Wait(0.5); }, 1.0, 30},
        WaitCase{"WaitAtHalfSpeed", [] { return engine::Wait(0.5); }, 0.5, 60},
        WaitCase{"WaitZero", [] { return engine::Wait(0.0); }, 1.0, 1},
        WaitCase{"WaitRealtimeAtHalfSpeed", [] { return engine::WaitRealtime(0.5); }, 0.5, 30},
        WaitCase{"NextFrame", [] { return engine::NextFrame(); }, 1.0, 1},
        WaitCase{"NextFrameAtZero", [] { return engine::NextFrame(); }, 0.0, 1},
        WaitCase{"UntilLater",
                 [] { return engine::Until([] { return engine::Time::frameCount() >= 5; }); }, 1.0,
                 5},
        WaitCase{"UntilAlreadyTrue", [] { return engine::Until([] { return true; }); }, 1.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, StartedInAFrameResumesOnTheNextOne) {
    Stage s;
    std::int64_t resumedAt = -1;
    // The routine starts during frame 1, so its wait for the next frame must not end in that same
    // frame but in frame 2.
    Spawn("R", nullptr, stage::OnceOn("OnFrame", [&](Recorder& r) {
              r.StartRoutine(RecordResumeFrame(engine::NextFrame(), &resumedAt));
          }));
    s.RunFrames(1);
    EXPECT_EQ(resumedAt, -1);
    s.RunFrames(1);
    EXPECT_EQ(resumedAt, 2);
}

// Ticks once a frame and, on its third tick, ends its own routine in one of several ways.
struct Ticker : engine::Component {
    enum class End { FromOutside, StopItself, DestroyItsObject, DeactivateItsObject };
    End end = End::FromOutside;
    engine::RoutineHandle handle;

    // The first tick runs inside StartRoutine, before the caller has stored the returned handle.
    // By the third tick, two frames later, handle is set and the routine can use it to stop
    // itself.
    engine::Routine Tick() {
        for (int tick = 1;; ++tick) {
            Stage::Record("tick");
            if (tick == 3) {
                switch (end) {
                    case End::FromOutside:
                        break;
                    case End::StopItself:
                        // The call returns here and the body runs on to the co_await below. Ending
                        // the routine means that it is not resumed from there.
                        StopRoutine(handle);
                        break;
                    case End::DestroyItsObject:
                        engine::Destroy(&object());
                        break;
                    case End::DeactivateItsObject:
                        object().SetActive(false);
                        break;
                }
            }
            co_await engine::NextFrame();
        }
    }
};

TEST(StopRoutine, EndsItByHandleOrFromInsideItself) {
    using End = Ticker::End;
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"from outside", End::FromOutside},
                          {"stops itself", End::StopItself},
                          {"destroys its object", End::DestroyItsObject},
                          {"deactivates its object", End::DeactivateItsObject}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        Ticker* t =
            engine::Object::Create("T")->AddComponent<Ticker>([&](Ticker& k) { k.end = c.end; });
        // Turns false once the component is destroyed, so the test can tell whether t may still be
        // used.
        engine::Ref<Ticker> ref = t;
        t->handle = t->StartRoutine(t->Tick());
        // A copy, because StopRoutine clears the handle it is given and the check at the end still
        // needs one that names the routine.
        const engine::RoutineHandle started = t->handle;
        ASSERT_TRUE(started);
        s.RunFrames(2);
        if (c.end == End::FromOutside) {
            t->StopRoutine(t->handle);
            EXPECT_FALSE(t->handle);
        }
        // Tick 1 came from StartRoutine and ticks 2 and 3 from the two frames before, so these
        // five frames must add nothing.
        s.RunFrames(5);
        EXPECT_EQ(s.Count("tick"), 3);
        if (ref) {
            EXPECT_FALSE(t->IsRunning(started));
        }
    }
}

// Waits before it notes anything, so starting it leaves no note and the count equals the number of
// frames it lived through.
engine::Routine TickEveryFrame(Recorder* r) {
    for (;;) {
        co_await engine::NextFrame();
        r->Note("Tick");
    }
}

TEST(Routine, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*act)(Recorder& r);
        bool goesOn;
    };
    const Case cases[] = {
        {"object deactivated", [](Recorder& r) { r.object().SetActive(false); }, false},
        {"parent deactivated", [](Recorder& r) { r.object().parent()->SetActive(false); }, false},
        {"moved under an inactive parent",
         [](Recorder& r) {
             engine::Object* off = engine::Object::Create("Off");
             off->SetActive(false);
             r.transform().SetParent(&off->transform());
         },
         false},
        {"object destroyed", [](Recorder& r) { engine::Destroy(&r.object()); }, false},
        {"component disabled", [](Recorder& r) { r.SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        Recorder* r = Spawn("R", engine::Object::Create("Parent"));
        engine::Ref<Recorder> ref = r;
        engine::RoutineHandle handle = r->StartRoutine(TickEveryFrame(r));
        s.RunFrames(2);
        c.act(*r);
        s.RunFrames(2);
        if (ref) {
            EXPECT_EQ(r->IsRunning(handle), c.goesOn);
            // Coming back does not bring an ended routine back.
            r->object().SetActive(true);
            // Parent may be the one the object was created under or the inactive one it was moved
            // to; either could be what keeps the object off.
            if (r->object().parent()) r->object().parent()->SetActive(true);
        }
        s.RunFrames(2);
        // Three rounds of two frames give 6 when the routine goes on. Otherwise only the round
        // before the act counts, even though the object is active again in the last one.
        EXPECT_EQ(s.Count("R.Tick"), c.goesOn ? 6 : 2);
    }
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    Stage s;
    Recorder* r = Spawn("R");
    r->object().SetActive(false);
    EXPECT_FALSE(r->StartRoutine(TickEveryFrame(r)));
    s.RunFrames(3);
    EXPECT_EQ(s.Count("R.Tick"), 0);
}

TEST(Invoke, IsKeyedByMethodAndGoesOnWhileInactive) {
    Stage s;
    Recorder* r = Spawn("R");
    r->Invoke(&Recorder::Delayed, 0.5);
    r->Invoke(&Recorder::OtherDelayed, 0.5);
    EXPECT_TRUE(r->IsInvoking(&Recorder::Delayed));
    EXPECT_TRUE(r->IsInvoking(&Recorder::OtherDelayed));

    r->CancelInvoke(&Recorder::OtherDelayed);
    EXPECT_TRUE(r->IsInvoking(&Recorder::Delayed));
    EXPECT_FALSE(r->IsInvoking(&Recorder::OtherDelayed));

    // Switched off while the call is still pending; the second that follows covers its half-second
    // delay.
    r->object().SetActive(false);
    s.RunSeconds(1.0);
    EXPECT_THAT(s.CallsOf({"Delayed", "OtherDelayed"}), ElementsAre("R.Delayed"));
    EXPECT_FALSE(r->IsInvoking(&Recorder::Delayed));

    r->Invoke(&Recorder::Delayed, 0.1);
    r->Invoke(&Recorder::OtherDelayed, 0.1);
    // Without a method it cancels both pending calls, so the count of Delayed stays at the one
    // call made earlier.
    r->CancelInvoke();
    s.RunSeconds(1.0);
    EXPECT_EQ(s.Count("R.Delayed"), 1);
    EXPECT_EQ(s.Count("R.OtherDelayed"), 0);
}

TEST(Invoke, CallsDueInOneFrameRunInTimeOrder) {
    Stage s;
    Recorder* r = Spawn("R");
    r->Invoke(&Recorder::Delayed, 0.3);
    r->Invoke(&Recorder::OtherDelayed, 0.1);
    // One frame of a third of a second passes both due times, 0.1 and 0.3, so the order has to
    // come from the times and not from the order of the Invoke calls.
    s.RunFrames(1, 1.0 / 3.0);
    EXPECT_THAT(s.CallsOf({"Delayed", "OtherDelayed"}), ElementsAre("R.OtherDelayed", "R.Delayed"));
}

}  // namespace
