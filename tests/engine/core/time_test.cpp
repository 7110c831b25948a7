/*
 * Tests the game clock: how many physics steps a frame runs, how long frames are cut, and what
 * time scale does to each kind of wait. Scaled frame time gathers in an accumulator that pays out
 * fixed steps of 0.02 s, at most eight a frame, and the steps run before the frame's own hook.
 * Real time is neither scaled nor cut. The tests give each frame an exact length, so the expected
 * step counts can be worked out by hand.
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

using stage::Recorder;
using stage::Spawn;
using stage::Stage;

struct StepCase {
    int framesPerSecond;
    // Must already include the time scale: 50 steps at half speed become 25.
    int stepsPerGameSecond;  // 50 at the default 0.02 s step
    double timeScale;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// Exact in integers: after n frames of 1/fps seconds, floor(n * steps / fps) whole steps are due.
TEST_P(PhysicsSteps, FollowTheAccumulatorFrameByFrame) {
    const StepCase& c = GetParam();
    Stage s;
    engine::Time::SetTimeScale(c.timeScale);
    Spawn("Body");
    int total = 0;
    for (int n = 1; n <= c.framesPerSecond; ++n) {
        s.RunFrames(1, 1.0 / c.framesPerSecond);
        // Steps due by the end of frame n less those due by the end of the frame before. At 60
        // frames and 50 steps, frame 1 gives 0 - 0 = 0 and frame 2 gives 1 - 0 = 1; frame 7 gives
        // 5 - 5 = 0.
        int due = n * c.stepsPerGameSecond / c.framesPerSecond -
                  (n - 1) * c.stepsPerGameSecond / c.framesPerSecond;
        ASSERT_EQ(s.engine().lastFrameSteps(), due) << "frame " << n;
        total += s.engine().lastFrameSteps();
    }
    EXPECT_EQ(total, static_cast<int>(c.stepsPerGameSecond));
    EXPECT_EQ(s.Count("Body.OnPhysicsStep"), total);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PhysicsSteps,
                         ::testing::Values(StepCase{30, 50, 1.0}, StepCase{60, 50, 1.0},
                                           StepCase{144, 50, 1.0}, StepCase{60, 25, 0.5},
                                           StepCase{144, 25, 0.5}),
                         [](const auto& info) {
                             return std::to_string(info.param.framesPerSecond) + "fps_scale" +
                                    (info.param.timeScale == 1.0 ? "1" : "Half");
                         });

TEST(PhysicsSteps, ALongFrameIsClampedAndItsBacklogDropped) {
    struct Case {
        double frame;
        int steps;
    };
    // 0.15 s holds seven whole steps and a half, and 0.16 s holds exactly eight. From there the
    // cap rules: 0.2 s would be ten steps but still runs eight.
    const Case cases[] = {{0.15, 7}, {0.16, 8}, {0.2, 8}, {1.0 / 3.0, 8}, {5.0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Stage s;
        s.RunFrames(1, c.frame);
        EXPECT_EQ(s.engine().lastFrameSteps(), c.steps);
        // Game time takes at most a third of a second from one frame, even though the steps stop
        // at eight. The unscaled and real clocks show the frame's full length.
        double clamped = std::min(c.frame, 1.0 / 3.0);
        EXPECT_FLOAT_EQ(engine::Time::deltaTime(), clamped);
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), c.frame);
        EXPECT_FLOAT_EQ(engine::Time::time(), clamped);
        EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), c.frame);
        // What was dropped does not come back: less than one step is left over.
        s.RunFrames(1, stage::kFrame);
        EXPECT_LE(s.engine().lastFrameSteps(), 1);
    }
}

// All parameters are copied or moved into the coroutine frame, because the caller's temporaries
// are gone by the time the routine resumes.
engine::Routine NoteAfter(Recorder* r, engine::RoutineWait wait, std::string what) {
    co_await std::move(wait);
    r->Note(what);
}

TEST(TimeScale, ZeroFreezesGameTimeWhileRealTimeGoesOn) {
    struct Case {
        // Serves as the recorder's name and also as the name of the call it records, so the case
        // named Wait is counted as "Wait.Wait".
        const char* what;
        std::function<void(Recorder&)> start;
        bool goesOnAtZero;
    };
    const std::vector<Case> cases{
        {"Wait", [](Recorder& r) { r.StartRoutine(NoteAfter(&r, engine::Wait(0.1), "Wait")); },
         false},
        {"WaitRealtime",
         [](Recorder& r) {
             r.StartRoutine(NoteAfter(&r, engine::WaitRealtime(0.1), "WaitRealtime"));
         },
         true},
        {"NextFrame",
         [](Recorder& r) { r.StartRoutine(NoteAfter(&r, engine::NextFrame(), "NextFrame")); },
         true},
        {"Delayed", [](Recorder& r) { r.Invoke(&Recorder::Delayed, 0.1); }, false},
        {"OnDestroy", [](Recorder& r) { engine::Destroy(&r, 0.1); }, false},
        {"OnPhysicsStep", [](Recorder&) {}, false},
        {"OnFrame", [](Recorder&) {}, true},
    };
    Stage s;
    engine::Time::SetTimeScale(0.0);
    std::vector<Recorder*> recorders;
    for (const Case& c : cases) {
        recorders.push_back(Spawn(c.what));
        c.start(*recorders.back());
    }
    s.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    for (const Case& c : cases) {
        // Compares two truths: something was recorded at scale zero exactly when the case says
        // that it goes on.
        EXPECT_EQ(s.Count(std::string(c.what) + "." + c.what) > 0, c.goesOnAtZero) << c.what;
    }

    engine::Time::SetTimeScale(1.0);
    // Waits begun at scale zero were held and not dropped, so 0.2 s of game time is enough to
    // finish the 0.1 s ones and to run a physics step.
    s.RunSeconds(0.2);
    for (const Case& c : cases) {
        EXPECT_GT(s.Count(std::string(c.what) + "." + c.what), 0) << c.what;
    }
}

struct ClockReading {
    float deltaTime;
    float smoothDeltaTime;
};

ClockReading ReadClock() {
    return {engine::Time::deltaTime(), engine::Time::smoothDeltaTime()};
}

// Reads the clocks at the start of each frame, before any physics step.
struct FrameStart : engine::Service {
    std::vector<ClockReading> frames;
    void PollInput() override { frames.push_back(ReadClock()); }
};

struct Clock : engine::Component {
    std::vector<ClockReading> steps;
    std::vector<ClockReading> frames;
    // Running total of steps at each frame hook, which lets the test tell which steps belong to
    // which frame.
    std::vector<std::size_t> stepsBeforeFrame;
    void OnPhysicsStep() override { steps.push_back(ReadClock()); }
    void OnFrame() override {
        frames.push_back(ReadClock());
        stepsBeforeFrame.push_back(steps.size());
    }
};

TEST(TimeInsidePhysicsStep, DeltaIsTheStepWhileSmoothDeltaIsTheFrames) {
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        Stage s;
        FrameStart start;
        s.engine().AddService(&start);
        engine::Time::SetTimeScale(scale);
        Clock* clock = engine::Object::Create("Clock")->AddComponent<Clock>();
        // Uneven lengths, so that a smoothed delta differs from the plain one. Each is below a
        // third of a second, so none is cut and the delta is simply the length times the scale.
        const double frameTimes[] = {1.0 / 30, 0.1, 1.0 / 60, 0.05, 0.2, 1.0 / 30};
        for (double frame : frameTimes) s.RunFrames(1, frame);
        // The service is a local declared after the stage and is destroyed first, so it has to be
        // taken out of the engine while it still exists.
        s.engine().RemoveService(&start);

        ASSERT_EQ(clock->frames.size(), std::size(frameTimes));
        ASSERT_FALSE(clock->steps.empty());
        std::size_t step = 0;
        for (std::size_t f = 0; f < clock->frames.size(); ++f) {
            SCOPED_TRACE(f);
            const ClockReading& before = start.frames[f];
            EXPECT_FLOAT_EQ(before.deltaTime, frameTimes[f] * scale);
            EXPECT_FLOAT_EQ(clock->frames[f].deltaTime, before.deltaTime);
            EXPECT_FLOAT_EQ(clock->frames[f].smoothDeltaTime, before.smoothDeltaTime);
            // Carries on from the frame before. At full speed the totals begin 1, 6, 7, so step 0
            // belongs to the first frame, steps 1 to 5 to the second and step 6 to the third.
            for (; step < clock->stepsBeforeFrame[f]; ++step) {
                // The fixed step length at either scale: slowing time makes steps rarer, not
                // shorter.
                EXPECT_FLOAT_EQ(clock->steps[step].deltaTime, 0.02f);
                EXPECT_FLOAT_EQ(clock->steps[step].smoothDeltaTime, before.smoothDeltaTime);
            }
        }
    }
}

}  // namespace
