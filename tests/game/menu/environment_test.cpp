/*
 * Tests what gives a scene its look and its idle motion: day and night lighting, scrolling water
 * and turning objects. Each test starts from an empty in-memory save, builds its objects, runs the
 * stage for some frames or seconds and then reads lights, render settings, material offsets or
 * transforms. Expected values come mostly from the component's own fields and from the engine's
 * clock, so a retuned colour or a slightly different run length does not break them. The
 * parameterised fixtures add only their case type to the shared one.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Prefs.h"
#include "game/menu/EnvSettings.h"
#include "game/menu/Rotate.h"
#include "game/menu/WaterFlow.h"
#include "game/save/GlobalData.h"
#include "support/Stage.h"

namespace {

using engine::Object;

class Environment : public ::testing::Test {
protected:
    // The empty store is what makes the case with nothing saved behave as a fresh install.
    void SetUp() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    // The game scene's arrangement: both lights start on, as a level designer leaves them.
    game::EnvSettings* BuildEnv() {
        // The lights and the render settings are made first because the setup below stores
        // pointers to them. EnvSettings then joins the object that holds the render settings.
        sun = Object::Create("Sun")->AddComponent<engine::DirectionalLight>();
        moon = Object::Create("Moon")->AddComponent<engine::DirectionalLight>();
        settings = Object::Create("Environment")->AddComponent<engine::RenderSettings>();
        return settings->object().AddComponent<game::EnvSettings>([this](game::EnvSettings& e) {
            e.dLight = sun;
            e.dLight_Night = moon;
            e.environment = settings;
        });
    }

    stage::Stage stage;
    // These stay null until BuildEnv runs; the water and rotation tests never call it.
    engine::DirectionalLight* sun = nullptr;
    engine::DirectionalLight* moon = nullptr;
    engine::RenderSettings* settings = nullptr;
};

struct DayCase {
    std::optional<int> saved;  // nothing saved: a fresh install
    bool day;
};

class DayOrNight : public Environment, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayOrNight, AppliesTheSavedLookWithOnlyItsLightOn) {
    // The choice is saved before the scene is built, so it is in place by the time the first frame
    // runs.
    if (GetParam().saved) game::GlobalData::SetIsDayTime(*GetParam().saved);
    game::EnvSettings* env = BuildEnv();
    stage.RunFrames(1);

    const bool day = GetParam().day;
    const game::SkyLook& sky = day ? env->daySky : env->nightSky;
    // Both lights start on, so each case proves that one was switched off and the other left
    // alone.
    EXPECT_EQ(sun->object().activeSelf(), day);
    EXPECT_EQ(moon->object().activeSelf(), !day);
    engine::DirectionalLight* lit = day ? sun : moon;
    EXPECT_EQ(lit->color, glm::vec3(day ? env->dayDLColor : env->nightDLColor));
    EXPECT_EQ(settings->skyTopColor, sky.top);
    EXPECT_EQ(settings->skyHorizonColor, sky.horizon);
    EXPECT_EQ(settings->stars, !day);
    EXPECT_EQ(settings->ambientColor,
              glm::vec3(day ? env->dayAmbientColor : env->nightAmbientColor));
    EXPECT_EQ(settings->fogColor, glm::vec3(day ? env->DayFogColor : env->NightFogColor));
}

// Only 1 or a missing value means day. The cases 0, 2 and -1 all give night, so the setting is not
// a plain zero or non-zero test.
INSTANTIATE_TEST_SUITE_P(Saved, DayOrNight,
                         ::testing::Values(DayCase{std::nullopt, true}, DayCase{1, true},
                                           DayCase{0, false}, DayCase{2, false},
                                           DayCase{-1, false}));

// A plain sum of the channels, from 0 for black to 3 for white; it is enough for comparing two
// colours by ratio.
float Brightness(glm::vec3 c) {
    return c.r + c.g + c.b;
}

TEST_F(Environment, DayIsAWarmGoldenHourAndNightABlueMoonlitSky) {
    // Built directly, outside any scene, so the checks read the default palette and nothing a
    // scene has set.
    game::EnvSettings env;
    // The sun and the day's haze lean to orange, the moon and the night's sky to blue.
    EXPECT_GT(env.dayDLColor.r, env.dayDLColor.b);
    EXPECT_GT(env.DayFogColor.r, env.DayFogColor.b);
    EXPECT_GT(env.daySky.horizon.r, env.daySky.horizon.b);
    EXPECT_GT(env.nightDLColor.b, env.nightDLColor.r);
    EXPECT_GT(env.nightSky.top.b, env.nightSky.top.r);
    EXPECT_GT(env.NightFogColor.b, env.NightFogColor.r);
    // Night must be less than half as bright as day, both in the sky's top colour and in the
    // ambient light.
    EXPECT_LT(Brightness(env.nightSky.top), 0.5f * Brightness(env.daySky.top));
    EXPECT_LT(Brightness(glm::vec3(env.nightAmbientColor)),
              0.5f * Brightness(glm::vec3(env.dayAmbientColor)));
    EXPECT_TRUE(env.nightSky.stars);
    EXPECT_FALSE(env.daySky.stars);
}

TEST_F(Environment, TheNightCheckRecoloursWithoutSwitchingLights) {
    game::EnvSettings* env = BuildEnv();
    stage.RunFrames(1);
    ASSERT_TRUE(sun->object().activeSelf());
    // The save is empty, so the scene is in its day look when this runs. The moon gets its night
    // colour even though its object is inactive.
    env->NightFogColorCheck();
    EXPECT_TRUE(sun->object().activeSelf());
    EXPECT_FALSE(moon->object().activeSelf());
    EXPECT_EQ(moon->color, glm::vec3(env->nightDLColor));
    EXPECT_EQ(settings->fogColor, glm::vec3(env->NightFogColor));
    EXPECT_TRUE(settings->stars);
}

struct FlowCase {
    float xSpeed, ySpeed;
};

class Flow : public Environment, public ::testing::WithParamInterface<FlowCase> {};

// The offset's first component runs at ySpeed and its second at xSpeed.
TEST_P(Flow, ScrollsTheSharedMaterialOnTheAppsClock) {
    // The test and the component hold the same material, so the scrolled offset can be read here
    // without going through the scene.
    auto material = std::make_shared<engine::Material>("Water");
    Object::Create("Sea")->AddComponent<game::WaterFlow>([&](game::WaterFlow& f) {
        f.mat = material;
        f.xSpeed = GetParam().xSpeed;
        f.ySpeed = GetParam().ySpeed;
    });
    engine::Time::SetTimeScale(0.0);  // a paused game still has flowing water
    stage.RunSeconds(4.0);
    // The clock is read back because a run made of whole frames may not end at exactly four
    // seconds. For speeds 0.5 and 0 the offset is then about 0 in its first component and 2 in its
    // second, which shows the crossing.
    const float t = engine::Time::realtimeSinceStartup();
    ASSERT_NEAR(t, 4.0f, 0.05f);
    EXPECT_NEAR(material->textureOffset.x, t * GetParam().ySpeed, 1e-4f);
    EXPECT_NEAR(material->textureOffset.y, t * GetParam().xSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Flow,
                         ::testing::Values(FlowCase{0.5f, 0.0f}, FlowCase{0.0f, 0.25f},
                                           FlowCase{0.1f, 0.3f}));

TEST_F(Environment, OnlyOneWaterFlowStaysInAScene) {
    auto material = std::make_shared<engine::Material>("Water");
    std::vector<Object*> holders;
    for (const char* name : {"SeaA", "SeaB", "SeaC"}) {
        Object* o = Object::Create(name);
        o->AddComponent<game::WaterFlow>([&](game::WaterFlow& f) { f.mat = material; });
        holders.push_back(o);
    }
    Object* inactive = Object::Create("Parked");
    // This one is given no material and is made inactive before any frame runs, so the rule is
    // also tested on a parked object.
    inactive->AddComponent<game::WaterFlow>();
    inactive->SetActive(false);

    stage.RunFrames(2);
    int flows = 0;
    // The count covers every root and its children, so a flow left anywhere in the scene would
    // raise it above one.
    for (Object* root : stage.engine().Roots()) {
        flows += static_cast<int>(root->GetComponentsInChildren<game::WaterFlow>(true).size());
    }
    EXPECT_EQ(flows, 1);
    EXPECT_EQ(stage.Find("Parked"), nullptr);
    // The survivor still moves the water, at one flow's rate and not several.
    const float t = engine::Time::realtimeSinceStartup();
    // The flows keep their default speeds, so 0.5 is the default xSpeed, which drives the second
    // component. Several flows adding up would give a multiple of it.
    EXPECT_NEAR(material->textureOffset.y, t * 0.5f, 1e-4f);
}

struct TurnCase {
    glm::vec3 rate;  // degrees per second
};

class Turning : public Environment, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, TurnsAtItsRatePerSecondOfGameTime) {
    Object* spinner = Object::Create("Spinner");
    spinner->AddComponent<game::Rotate>([](game::Rotate& r) {
        r.x = GetParam().rate.x;
        r.y = GetParam().rate.y;
        r.z = GetParam().rate.z;
    });
    stage.RunSeconds(1.5);
    // The engine's own game time is used, so the expected angle matches the frames that really
    // ran.
    const float t = engine::Time::time();
    ASSERT_GT(t, 1.4f);

    Object* expected = Object::Create("Expected");
    // The whole turn is set in one step: 90 degrees per second for 1.5 seconds is about 135
    // degrees. Each case turns about a single axis, so the order of the Euler angles cannot
    // matter.
    expected->transform().SetEulerAngles(GetParam().rate * t);
    // Forward and up together fix the orientation. Forward alone would miss the third case, since
    // a turn about z leaves it unchanged.
    const glm::vec3 axes[] = {spinner->transform().forward(), spinner->transform().up()};
    const glm::vec3 want[] = {expected->transform().forward(), expected->transform().up()};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::distance(axes[i], want[i]), 0.0f, 1e-3f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Turning,
                         ::testing::Values(TurnCase{{60.0f, 0.0f, 0.0f}},
                                           TurnCase{{0.0f, 90.0f, 0.0f}},
                                           TurnCase{{0.0f, 0.0f, -45.0f}}));

TEST_F(Environment, ARotateStandsStillWhileTheGameIsPaused) {
    Object* spinner = Object::Create("Spinner");
    spinner->AddComponent<game::Rotate>([](game::Rotate& r) { r.y = 90.0f; });
    engine::Time::SetTimeScale(0.0);
    stage.RunSeconds(1.0);
    // The forward axis is still the unturned one. At 90 degrees per second, a second of running
    // time would have swung it a quarter turn away.
    EXPECT_NEAR(glm::distance(spinner->transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

}  // namespace
