// Footfalls come from the animated feet: each foot's sensor meets the ground once a stride.

#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/audio/Clips.h"
#include "content/data/GameData.h"
#include "content/prefabs/Dinosaur.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "game/creature/CreatureRig.h"
#include "game/player/Footstep.h"
#include "support/Stage.h"

namespace {

// Frame time and fixed step are the same, so one frame advances the simulation by 0.02 seconds.
constexpr double kStep = 0.02;

// Counts step sounds in the null audio backend's record of plays. The test never clears that
// record, so it compares counts taken before and after a stretch of time.
int Footfalls() {
    int count = 0;
    for (const auto& play : engine::AudioSystem::Get().nullBackend()->played()) {
        if (play.clip == game::Sounds().step->name) ++count;
    }
    return count;
}

// One dinosaur to walk: feet is the number of foot sensors expected, and size scales both the
// model and the stride length used in the prediction.
struct GaitCase {
    const char* name;
    const char* species;
    int feet;
    float size;
    float walkSpeed;
    float slopeDegrees = 0.0f;  // the ground rises this steeply ahead
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const GaitCase& c, std::ostream* os) {
    *os << c.name;
}

class Footfall : public ::testing::TestWithParam<GaitCase> {
protected:
    Footfall() { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    // Lays a single 400-unit terrain cell centred on the origin and builds the walker on it. The
    // first two heights are the near edge and the last two the far edge, so a slope of 12 degrees
    // lifts the far edge by 400 * tan(12), about 85 units, and a negative slope lowers it.
    engine::Object* Spawn(const GaitCase& c) {
        engine::Object* island = engine::Object::Create("Island");
        island->tag = "Ground";
        const float rise = 400.0f * std::tan(glm::radians(c.slopeDegrees));
        island->AddComponent<engine::Terrain>([rise](engine::Terrain& t) {
            t.width = 2;
            t.depth = 2;
            t.cellSize = 400.0f;
            t.origin = {-200.0f, 0.0f, -200.0f};
            t.heights = {0, 0, rise, rise};
        });
        island->AddComponent<engine::TerrainCollider>();
        game::RosterEntry entry;
        entry.name = "Walker";
        entry.model.species = c.species;
        entry.model.size = c.size;
        entry.model.walkSpeed = c.walkSpeed;
        entry.model.runSpeed = c.walkSpeed * 2.0f;
        return game::BuildPlayerDinosaur(entry);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest step; plain truncation could lose one when the division
        // comes out just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
            stage.engine().Frame(kStep);
    }

    stage::Stage stage{{.seed = 1234, .fixedDeltaTime = kStep}};
    // Members are initialised in the order they are declared, so this must stay below stage to be
    // looked up once the stage is up.
    engine::ScriptedInput& input = engine::Input::System().Source<engine::ScriptedInput>();
};

TEST_P(Footfall, EachFootLandsOnceAStrideWalkingAndNeverStandingStill) {
    const GaitCase& c = GetParam();
    engine::Object* dino = Spawn(c);
    std::vector<engine::SphereCollider*> sensors;
    for (auto* step : dino->GetComponentsInChildren<game::Footstep>(true)) {
        auto* sensor = step->object().GetComponent<engine::SphereCollider>();
        ASSERT_NE(sensor, nullptr);
        EXPECT_TRUE(sensor->isTrigger);
        EXPECT_TRUE(sensor->groundOnly) << "a foot must not brush the game's colliders";
        sensors.push_back(sensor);
    }
    ASSERT_EQ(static_cast<int>(sensors.size()), c.feet);

    Run(1.0);  // the feet settle on the ground
    // Feet may sound as they first touch the ground, so the standing count starts only after that
    // second.
    const int settled = Footfalls();
    Run(3.0);
    EXPECT_EQ(Footfalls(), settled) << "a dinosaur standing still takes no steps";

    input.HoldAxis("Vertical", 1.0f);
    // The axis stays held to the end of the test; this second keeps the start from rest out of the
    // measured stretch.
    Run(1.0);  // into its stride
    const int before = Footfalls();
    const double seconds = 4.0;
    Run(seconds);
    const float stride = dino->GetComponent<game::CreatureRig>()->strideLength * c.size;
    // Distance walked over stride length. A raptor at speed 3 covers 12 units in 4 seconds; were
    // its stride 2 units, that would be 6 strides and 12 footfalls for two feet. The tolerance is
    // one footfall per foot, because the measured stretch can begin and end in mid-stride.
    const double strides = seconds * c.walkSpeed / stride;
    EXPECT_NEAR(Footfalls() - before, strides * c.feet, c.feet) << strides << " strides";

    auto* dust = dino->Find("FootDust")->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(dust->particleCount(), 0u) << "footfalls kick up dust";
    // Four feet lean the body along the ground, so front and hind feet both reach it.
    const float lean = dino->GetComponent<game::CreatureRig>()->groundPitch();
    // The sign matters: the downhill case must pitch to about -12 degrees, within one degree. A
    // biped stays level even on a slope, which the biped_uphill case checks with its 10 degrees.
    EXPECT_NEAR(lean, c.feet == 4 ? c.slopeDegrees : 0.0f, 1.0f);
}

// Covers two and four feet on the flat, then slopes up and down. The last argument turns the case
// name into the test name, where GoogleTest allows only letters, digits and underscores, and names
// must be unique.
INSTANTIATE_TEST_SUITE_P(Dinosaurs, Footfall,
                         ::testing::Values(GaitCase{"tyrannosaur", "tyrannosaur", 2, 2.0f, 4.0f},
                                           GaitCase{"raptor", "raptor", 2, 0.7f, 3.0f},
                                           GaitCase{"ceratopsian", "ceratopsian", 4, 1.8f, 3.0f},
                                           GaitCase{"ankylosaur", "ankylosaur", 4, 1.6f, 2.5f},
                                           GaitCase{"uphill", "stegosaur", 4, 1.7f, 3.0f, 12.0f},
                                           GaitCase{"downhill", "sauropod", 4, 2.6f, 2.5f, -12.0f},
                                           GaitCase{"biped_uphill", "tyrannosaur", 2, 2.0f, 4.0f,
                                                    10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
