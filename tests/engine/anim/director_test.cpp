#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/Director.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// A one-second cutscene: a prop shows from 0.25 s to 0.75 s, credits from 0.75 s on, camera A films
// the first half and camera B the second, and a rig slides 10 m along x while turning 90 degrees.
class DirectorTest : public animtest::World {
protected:
    void SetUp() override {
        auto timeline = std::make_shared<engine::TimelineAsset>();
        timeline->duration = 1.0;
        timeline->activationTracks.push_back({"Prop", {{0.25, 0.75}}});
        timeline->activationTracks.push_back({"Credits", {{0.75, 1.0}}});
        timeline->cameraCutTracks.push_back({{{0.0, 0.5, "CamA"}, {0.5, 1.0, "CamB"}}});
        timeline->transformTracks.push_back(
            {"Rig",
             {{0.0, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)},
              {1.0, glm::vec3(10, 0, 0),
               glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}}});
        asset = timeline;

        prop = engine::Object::Create("Prop");
        credits = engine::Object::Create("Credits");
        camA = engine::Object::Create("CamA");
        camB = engine::Object::Create("CamB");
        rig = engine::Object::Create("Rig");
    }

    engine::Director* MakeDirector(engine::DirectorWrapMode mode, bool playOnAwake = true) {
        holder = engine::Object::Create("Cutscene");
        holder->SetActive(false);
        auto* director = holder->AddComponent<engine::Director>([&](engine::Director& d) {
            d.playableAsset = asset;
            d.wrapMode = mode;
            d.playOnAwake = playOnAwake;
            d.SetBinding("Prop", prop);
            d.SetBinding("Credits", credits);
            d.SetBinding("CamA", camA);
            d.SetBinding("CamB", camB);
            d.SetBinding("Rig", rig);
            d.onStopped.push_back([this](engine::Director&) { ++stops; });
        });
        holder->SetActive(true);
        return director;
    }

    std::shared_ptr<const engine::TimelineAsset> asset;
    engine::Object* prop = nullptr;
    engine::Object* credits = nullptr;
    engine::Object* camA = nullptr;
    engine::Object* camB = nullptr;
    engine::Object* rig = nullptr;
    engine::Object* holder = nullptr;
    int stops = 0;
};

TEST_F(DirectorTest, PlaysForItsDurationThenHoldsStopsOrLoops) {
    using Mode = engine::DirectorWrapMode;
    struct Case {
        const char* name;
        Mode mode;
        engine::PlayState stateAfter;
        double timeAfter;  // after 80 frames, 1.333 s
        int stopsAfter;
        bool camBAfter;
    };
    const Case cases[] = {
        {"hold", Mode::Hold, engine::PlayState::Playing, 1.0, 0, true},
        {"none", Mode::None, engine::PlayState::Paused, 0.0, 1, true},
        {"loop", Mode::Loop, engine::PlayState::Playing, 1.0 / 3.0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stops = 0;
        engine::Director* director = MakeDirector(c.mode);
        EXPECT_EQ(director->state(), engine::PlayState::Playing);
        EXPECT_EQ(director->duration(), 1.0);

        Frames(50);
        EXPECT_EQ(director->state(), engine::PlayState::Playing);
        EXPECT_NEAR(director->time, 50.0 / 60.0, 1e-4);

        Frames(30);
        EXPECT_EQ(director->state(), c.stateAfter);
        EXPECT_NEAR(director->time, c.timeAfter, 1e-4);
        EXPECT_EQ(stops, c.stopsAfter);
        EXPECT_EQ(camB->activeSelf(), c.camBAfter);
        EXPECT_EQ(camA->activeSelf(), !c.camBAfter);

        Frames(60);
        EXPECT_EQ(stops, c.stopsAfter) << "the end is reached once";
        engine::Destroy(holder);
    }
}

TEST_F(DirectorTest, ActivationAndCameraCutTracksSwitchObjectsAtTheirClips) {
    struct Step {
        int frames;  // run before the check
        bool prop, credits, camA, camB;
    };
    const Step steps[] = {
        {0, false, false, true, false},   // 0 s: shown at once on play
        {14, false, false, true, false},  // 0.233 s
        {2, true, false, true, false},    // 0.267 s
        {14, true, false, false, true},   // 0.5 s
        {14, true, false, false, true},   // 0.733 s
        {2, false, true, false, true},    // 0.767 s
        {60, false, true, false, true},   // held at the end
    };
    MakeDirector(engine::DirectorWrapMode::Hold);
    int frame = 0;
    for (const Step& step : steps) {
        Frames(step.frames);
        frame += step.frames;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(prop->activeSelf(), step.prop);
        EXPECT_EQ(credits->activeSelf(), step.credits);
        EXPECT_EQ(camA->activeSelf(), step.camA);
        EXPECT_EQ(camB->activeSelf(), step.camB);
    }
}

TEST_F(DirectorTest, TransformTrackInterpolatesBetweenKeysAndHoldsOutside) {
    struct Case {
        double time;
        float x;
        float heading;
    };
    const Case cases[] = {{-1.0, 0, 0}, {0.25, 2.5f, 22.5f}, {0.5, 5, 45}, {2.0, 10, 90}};
    engine::Director* director = MakeDirector(engine::DirectorWrapMode::Hold, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        director->time = c.time;
        director->Evaluate();
        EXPECT_NEAR(rig->transform().localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(rig->transform().localEulerAngles().y, c.heading, 1e-3);
    }

    director->time = 0.0;
    director->Play();
    Frames(15);
    EXPECT_NEAR(rig->transform().localPosition().x, 2.5f, 1e-3);
}

TEST_F(DirectorTest, RunsOnGameTime) {
    engine::Director* director = MakeDirector(engine::DirectorWrapMode::Hold);
    Frames(6);
    engine::Time::SetTimeScale(0.0);
    Frames(60);
    EXPECT_NEAR(director->time, 0.1, 1e-4);
    engine::Time::SetTimeScale(0.5);
    Frames(12);
    EXPECT_NEAR(director->time, 0.2, 1e-4);
    engine::Time::SetTimeScale(1.0);
}

TEST_F(DirectorTest, StopTellsListenersButDeactivationDoesNot) {
    engine::Director* director = MakeDirector(engine::DirectorWrapMode::Hold);
    Frames(20);
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
    EXPECT_EQ(director->time, 0.0);
    director->Stop();
    EXPECT_EQ(stops, 1);

    director->Play();
    Frames(20);
    holder->SetActive(false);
    EXPECT_EQ(stops, 1);
    EXPECT_NE(director->state(), engine::PlayState::Playing);

    holder->SetActive(true);  // plays on awake again, from the start
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    EXPECT_EQ(director->time, 0.0);
    EXPECT_TRUE(camA->activeSelf());
}

TEST_F(DirectorTest, PauseKeepsTheTime) {
    engine::Director* director = MakeDirector(engine::DirectorWrapMode::Hold);
    Frames(12);
    director->Pause();
    Frames(30);
    EXPECT_NEAR(director->time, 0.2, 1e-4);
    director->Play();
    Frames(12);
    EXPECT_NEAR(director->time, 0.4, 1e-4);
}

}  // namespace
