// Tweens of UI values: easing, exact ends, sequences, replacement, owners and clocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/kits/tween/TweenSystem.h"
#include "support/Stage.h"

namespace engine {
namespace {

using stage::kFrame;

// A value on an object that tweens write through its own component, as a slider would: once
// the object is freed, a write that still reached it would be a use after free.
struct Gauge : Component {
    float value = 0.0f;
    // Counts the calls, so a test can tell a tween that has stopped from one that keeps writing
    // the same value.
    int writes = 0;
    void Set(float v) {
        value = v;
        ++writes;
    }
};

// The members are initialised in the order they stand: the stage first, then the tween system, the
// owner, and the gauge that is added to that owner. Moving one up would use something not yet
// there.
struct TweenTest : ::testing::Test {
    stage::Stage stage;
    TweenSystem& tweens = TweenSystem::Get();
    Object* owner = Object::Create("Panel");
    Gauge* gauge = owner->AddComponent<Gauge>();
    int completions = 0;

    // Starts a tween of `gauge` under the gauge's address as its key, so a second call replaces
    // the first while it runs. It counts completions and hands back the handle, on which a test
    // can set another clock or completion.
    Tween To(float to, double duration, Ease ease = Ease::Out) {
        return tweens.To(*owner, gauge, Getter(gauge), Setter(gauge), to, duration, ease)
            .OnComplete([this] { ++completions; });
    }
    // The closure holds a bare pointer and does not keep the gauge alive, so the tween system must
    // stop calling it once the owner goes.
    static Tween::Getter Getter(Gauge* g) {
        return [g] { return g->value; };
    }
    static Tween::Setter Setter(Gauge* g) {
        return [g](float v) { g->Set(v); };
    }
};

// Out follows 1 - (1 - t)²: at 0.25 that is 1 - 0.5625 = 0.4375. Values of t outside 0 to 1 give
// the nearest end of the curve.
TEST(TweenEase, ValuesAlongTheCurve) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Out, 0.0f, 0.0f},    {Ease::Out, 0.25f, 0.4375f}, {Ease::Out, 0.5f, 0.75f},
        {Ease::Out, 1.0f, 1.0f},    {Ease::Out, -0.5f, 0.0f},    {Ease::Out, 1.5f, 1.0f},
        {Ease::Linear, 0.0f, 0.0f}, {Ease::Linear, 0.3f, 0.3f},  {Ease::Linear, 1.0f, 1.0f},
        {Ease::Linear, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EaseValue(c.ease, c.t), c.expected)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// Half a second is 30 frames, run here as 15 + 14 + 1 to look at the middle, the last frame before
// the end, and the end. Halfway in time, Out has covered three quarters of the way: 0.7 + 0.75 *
// (0.1 - 0.7) = 0.25.
TEST_F(TweenTest, MidwayFollowsTheEaseAndTheEndIsExactAfterTheDuration) {
    struct Case {
        Ease ease;
        float from, to;
        float halfway;
    } cases[] = {
        {Ease::Out, 0.0f, 100.0f, 75.0f},
        {Ease::Linear, 0.0f, 100.0f, 50.0f},
        // An end that from + (to - from) * 1 misses in float arithmetic.
        {Ease::Out, 0.7f, 0.1f, 0.25f},
        {Ease::Linear, 3.3f, -1.7f, 0.8f},
        {Ease::Out, 57.8f, 123456.7f, 92606.97f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Set directly and before the tween starts, so that the tween reads it as its starting
        // value.
        gauge->value = c.from;
        completions = 0;
        To(c.to, 0.5, c.ease);
        stage.RunFrames(15);
        // The tolerance grows with the distance travelled, because float error does too: about 12
        // for the longest case but only 0.00006 for the way from 0.7 to 0.1.
        EXPECT_NEAR(gauge->value, c.halfway, std::abs(c.to - c.from) * 1e-4f);
        stage.RunFrames(14);
        EXPECT_NE(gauge->value, c.to);
        EXPECT_EQ(completions, 0);
        stage.RunFrames(1);
        EXPECT_EQ(gauge->value, c.to);  // exactly, with no snapping to whole numbers
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.count(), 0u);
        int writes = gauge->writes;
        stage.RunFrames(10);
        EXPECT_EQ(gauge->writes, writes) << "a finished tween writes no more";
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, ATweenStartedInAFrameMovesFromTheNextOne) {
    // Started by a hook, it must not take the time of the frame that was already under way.
    Object* starter = Object::Create("Starter");
    // The recorder's hook runs inside a frame, unlike the other tests, which start their tweens
    // between frames.
    stage::AddRecorder(starter, "Starter", stage::OnceOn("OnFrame", [this](stage::Recorder&) {
                           To(60.0f, 1.0, Ease::Linear);
                       }));
    stage.RunFrames(1);
    EXPECT_EQ(gauge->writes, 0);
    stage.RunFrames(1);
    EXPECT_FLOAT_EQ(gauge->value, 1.0f);
    // Frame 1 only started the tween, so after 60 frames it has moved for 59. The next one
    // completes the second.
    stage.RunFrames(58);
    EXPECT_EQ(completions, 0);
    stage.RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge->value, 60.0f);
}

// The first tween is cut off at 5, so the second goes from 5 to 0 and passes 2.5 halfway. Had it
// started from 0 or 10, that value would differ.
TEST_F(TweenTest, ANewTweenOnTheSameOwnerAndKeyReplacesTheRunningOne) {
    To(10.0f, 1.0, Ease::Linear);
    stage.RunSeconds(0.5);
    ASSERT_FLOAT_EQ(gauge->value, 5.0f);
    To(0.0f, 1.0, Ease::Linear);
    EXPECT_EQ(tweens.count(), 1u);
    stage.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(gauge->value, 2.5f) << "the new tween starts where the old one left off";
    stage.RunSeconds(0.5);
    EXPECT_EQ(gauge->value, 0.0f);
    EXPECT_EQ(completions, 1) << "only the replacing tween completes";
}

// A running tween is identified by owner and key together; sharing just one of the two must not
// replace anything.
TEST_F(TweenTest, TweensUnderOtherKeysOrOwnersRunSideBySide) {
    Object* other = Object::Create("Other");
    Gauge* second = other->AddComponent<Gauge>();
    // A second gauge on the same object, so that two tweens can share an owner without writing to
    // the same value.
    Gauge* third = owner->AddComponent<Gauge>();
    To(10.0f, 1.0);
    tweens.To(*other, gauge, Getter(second), Setter(second), 20.0f, 1.0);  // same key, other owner
    tweens.To(*owner, "third", Getter(third), Setter(third), 30.0f, 1.0);  // same owner, other key
    EXPECT_EQ(tweens.count(), 3u);
    stage.RunSeconds(1.0);
    EXPECT_EQ(gauge->value, 10.0f);
    EXPECT_EQ(second->value, 20.0f);
    EXPECT_EQ(third->value, 30.0f);
}

// Goes through the ways an owner can vanish or be switched off, directly or through its parent,
// for tweens owned by an object and by a component. Each case must end the tween for good, with no
// completion.
TEST_F(TweenTest, TheOwnerGoingEndsTheTweenWithoutItsCompletion) {
    struct Case {
        const char* what;
        // These flags pick the owner and the action together. With `fromParent` the action hits
        // `root`, so "component's object deactivated" switches the component off through the
        // hierarchy while it stays enabled itself.
        bool ownedByComponent;
        bool destroyed;  // else switched off
        bool fromParent;
    } cases[] = {
        {"object destroyed", false, true, false},
        {"parent destroyed", false, true, true},
        {"component destroyed", true, true, false},
        {"object deactivated", false, false, false},
        {"parent deactivated", false, false, true},
        {"component disabled", true, false, false},
        {"component's object deactivated", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own small tree, since the previous case destroyed or switched off
        // parts of its own.
        Object* root = Object::Create("Root");
        Object* panel = Object::Create("Panel", root);
        Gauge* g = panel->AddComponent<Gauge>();
        int done = 0;
        TweenOwner tweenOwner = c.ownedByComponent ? TweenOwner(*g) : TweenOwner(*panel);
        tweens.To(tweenOwner, g, Getter(g), Setter(g), 1.0f, 1.0).OnComplete([&] { ++done; });
        stage.RunSeconds(0.5);
        // Taken halfway through the tween, after which the count must not change in the cases that
        // keep the gauge alive.
        int writes = g->writes;
        if (c.destroyed) {
            if (c.ownedByComponent) {
                Destroy(g);
            } else {
                Destroy(c.fromParent ? root : panel);
            }
            // Checked before any frame runs, so the tween has to be dropped by the Destroy call
            // and not by the next update.
            EXPECT_EQ(tweens.count(), 0u) << "ends the moment the destruction falls due";
            stage.RunSeconds(1.0);  // with the gauge freed, a further write would be caught
        } else {
            if (c.ownedByComponent && !c.fromParent) {
                g->SetEnabled(false);
            } else {
                (c.fromParent ? root : panel)->SetActive(false);
            }
            stage.RunSeconds(1.0);
            EXPECT_EQ(g->writes, writes);
            EXPECT_LT(g->value, 1.0f);
            // Shown again, the panel does not pick the old tween up.
            g->SetEnabled(true);
            // Everything is switched back on, whichever part was off, so that the gauge is live
            // again and only the ended tween can explain the missing writes.
            root->SetActive(true);
            panel->SetActive(true);
            stage.RunSeconds(1.0);
            EXPECT_EQ(g->writes, writes);
            Destroy(root);
        }
        EXPECT_EQ(done, 0);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

// The owner is destroyed from inside the tween's own callback. A second's worth of frames would
// bring about 60 writes; after the first there must be no other, and no entry may remain.
TEST_F(TweenTest, ASetterThatDestroysTheOwnerStopsTheTweenAtOnce) {
    int writes = 0;
    tweens.To(
        *owner, gauge, [] { return 0.0f; },
        [&](float) {
            ++writes;
            Destroy(owner);
        },
        1.0f, 1.0);
    stage.RunSeconds(1.0);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

// With the scale at 0, a second passes. The game clock has not moved the value at all, while the
// real clock has finished its half second. Once the scale is 1 again, the first tween runs to its
// end and the second must not complete twice.
TEST_F(TweenTest, AtTimeScaleZeroGameTimeStandsStillAndRealTimeGoesOn) {
    struct Case {
        TweenClock clock;
        float after;
        int completions;
    } cases[] = {
        {TweenClock::Game, 0.0f, 0},
        {TweenClock::Real, 8.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock == TweenClock::Game ? "game time" : "real time");
        gauge->value = 0.0f;
        completions = 0;
        Time::SetTimeScale(0.0);
        // The clock is chosen on the returned handle, before any frame has advanced the tween.
        To(8.0f, 0.5).SetClock(c.clock);
        stage.RunSeconds(1.0);
        EXPECT_EQ(gauge->value, c.after);
        EXPECT_EQ(completions, c.completions);
        // Lets game time run again, both for the check below and for the next case.
        Time::SetTimeScale(1.0);
        stage.RunSeconds(0.5);
        EXPECT_EQ(gauge->value, 8.0f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, ASequencePlaysItsStepsInOrderOverTheirSummedLength) {
    // As a list that jumps to its bottom, holds there, then scrolls to the top.
    auto get = Getter(gauge);
    auto set = Setter(gauge);
    gauge->value = 0.4f;
    tweens.Sequence(*owner, "scroll")
        .Append(get, set, 0.0f, 0.1)
        .AppendInterval(0.1)
        .Append(get, set, 1.0f, 0.3, Ease::Linear)
        .OnComplete([&] { ++completions; });
    stage.RunFrames(6);  // 0.1 s: the first step ends on its value
    EXPECT_EQ(gauge->value, 0.0f);
    int writes = gauge->writes;
    // Five of the hold's six frames, so the last step has not yet read its start when the value is
    // changed below.
    stage.RunFrames(5);
    EXPECT_EQ(gauge->writes, writes) << "the hold writes nothing";
    gauge->value = 0.25f;  // the last step reads its start as it begins, at the hold's end
    // One frame ends the hold and nine of the last step's 18 follow, which is half of the way from
    // 0.25 to 1: 0.625.
    stage.RunFrames(10);
    EXPECT_FLOAT_EQ(gauge->value, 0.25f + 0.75f * 0.5f);
    // Brings the last step to 17 of its 18 frames, one short of completion.
    stage.RunFrames(8);
    EXPECT_EQ(completions, 0);
    stage.RunFrames(1);  // 30 frames: 0.1 + 0.1 + 0.3 s
    EXPECT_EQ(gauge->value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeLeftOverAtAStepsEndGoesToTheNextStep) {
    // One long frame crosses the first step's end: the second step gets the rest of it.
    tweens.Sequence(*owner, "two")
        .Append(Getter(gauge), Setter(gauge), 10.0f, 0.1, Ease::Linear)
        .Append(Getter(gauge), Setter(gauge), 20.0f, 0.2, Ease::Linear);
    // A single frame of 0.2 s: 0.1 s finishes the first step at 10, and the other 0.1 s is half of
    // the second step, from 10 to 15. Dropping the remainder would leave the value at 10.
    stage.RunFrames(1, 0.2);
    EXPECT_FLOAT_EQ(gauge->value, 15.0f);
    stage.RunFrames(1, 0.1);
    EXPECT_EQ(gauge->value, 20.0f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ACompletionMayChainTheNextTweenOnTheSameKey) {
    // This OnComplete takes the place of the counting one set by To, so only the chained tween
    // counts and `completions` ends at 1.
    To(5.0f, 0.5, Ease::Linear).OnComplete([this] { To(0.0f, 0.5, Ease::Linear); });
    stage.RunSeconds(0.5);
    EXPECT_EQ(gauge->value, 5.0f);
    // The chained tween has the owner and key of the one just finishing, so clearing the finished
    // one away must not take the new one with it.
    EXPECT_TRUE(tweens.IsTweening(*owner, gauge));
    stage.RunSeconds(0.5);
    EXPECT_EQ(gauge->value, 0.0f);
    EXPECT_EQ(completions, 1);
}

// Runs the same check for both ways of stopping: the handle's Kill for one tween, and KillAll for
// everything the owner has.
TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutTheirCompletion) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "KillAll" : "Kill");
        gauge->value = 0.0f;
        completions = 0;
        Tween tween = To(1.0f, 1.0);
        stage.RunSeconds(0.5);
        // The value at the moment of the kill; it must neither jump to the end nor return to the
        // start.
        float left = gauge->value;
        if (all) {
            tweens.KillAll(*owner);
        } else {
            tween.Kill();
        }
        EXPECT_FALSE(tween.IsRunning());
        EXPECT_FALSE(tweens.IsTweening(*owner, gauge));
        stage.RunSeconds(1.0);
        EXPECT_EQ(gauge->value, left);
        EXPECT_EQ(completions, 0);
        tween.Append(Getter(gauge), Setter(gauge), 9.0f, 0.1);  // a stale handle does nothing
        EXPECT_EQ(tweens.count(), 0u);
    }
}

// NaN needs a case of its own: every ordered comparison with it is false, so a test for `duration
// <= 0` would let it through and the progress would become NaN as well.
TEST_F(TweenTest, DegenerateLengthsEndOnTheirValue) {
    for (double duration : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(duration);
        // Each round ends at 3, so without this reset the later ones would pass without any write.
        gauge->value = 0.0f;
        To(3.0f, duration);
        stage.RunFrames(1);
        EXPECT_EQ(gauge->value, 3.0f);
    }
}

}  // namespace
}  // namespace engine
