// Bites and roars, and how far they carry.

#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/input/KeyCode.h"
#include "game/creature/CreatureVoice.h"

namespace creature_test {
namespace {

using engine::KeyCode;

// Adds a voice to a spawned dinosaur and reads back what the null audio backend recorded, so the
// tests can count sounds without a sound device.
class Voice : public CreatureTest {
protected:
    game::CreatureVoice* Give(Dino& dino) {
        // playOnAwake is off so that adding the source cannot itself count as a sound.
        dino.root->AddComponent<engine::AudioSource>([](auto& s) { s.playOnAwake = false; });
        return dino.root->AddComponent<game::CreatureVoice>([](game::CreatureVoice& v) {
            v.biteSound = engine::AudioClip::Create("bite", 0.3f);
            v.roarSound = engine::AudioClip::Create("roar", 1.5f);
        });
    }

    struct Heard {
        std::string clip;
        float volume;
    };
    // Copies the backend's record so far. It is cumulative, so a test that wants new sounds has to
    // compare sizes before and after.
    std::vector<Heard> Played() const {
        std::vector<Heard> heard;
        for (const auto& play : engine::AudioSystem::Get().nullBackend()->played()) {
            heard.push_back({play.clip, play.volume});
        }
        return heard;
    }
};

TEST_F(Voice, EachBiteSnapsOnceAsItStrikes) {
    Dino dino = Spawn({});
    Give(dino);
    input.Hold(KeyCode::M);
    int strikes = 0;
    bool was = false;
    for (int i = 0; i < 200; ++i) {
        RunSteps(1);
        // Adds one only on the step where striking turns from false to true, so a strike lasting
        // several steps counts once.
        strikes += dino.legs->isStriking() && !was;
        was = dino.legs->isStriking();
    }
    // At least two strikes are needed to show that the sound comes back for a new bite.
    ASSERT_GE(strikes, 2);
    const std::vector<Heard> heard = Played();
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(strikes));
    for (const Heard& h : heard) EXPECT_EQ(h.clip, "bite");
}

TEST_F(Voice, AnEnemyRoarsWhenItTakesATargetAndNotAgainWhileItKeepsIt) {
    Dino enemy = Spawn({.name = "Raptor", .ai = true});
    Dino player = Spawn({.name = "Rex", .position = {0.0f, 0.0f, 30.0f}, .legs = false});
    Give(enemy);
    RunSteps(5);
    // Silence before there is a target ties the roar below to taking one.
    EXPECT_TRUE(Played().empty());
    enemy.brain->LookAtTarget(*player.brain, true);
    // 20 steps with the same target: a roar on each step would leave far more than one entry.
    RunSteps(20);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "roar");
}

TEST_F(Voice, ABiggerFormThatArrivesWithItsTargetRoarsAsItArrives) {
    Dino player = Spawn({.name = "Rex", .position = {0.0f, 0.0f, 10.0f}, .legs = false});
    Dino bigger = Spawn({.name = "Bigger", .ai = true, .legs = false});
    Give(bigger);
    // The target is set before the first step, so the voice never sees this creature without one.
    bigger.brain->LookAtTarget(*player.brain, true);
    RunSteps(1);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "roar");
}

TEST_F(Voice, TheDeadAndThePlayersDinosaurDoNotRoar) {
    Dino enemy = Spawn({.name = "Raptor", .ai = true, .legs = false});
    Dino player = Spawn({.name = "Rex", .position = {0.0f, 0.0f, 10.0f}, .legs = false});
    Dino other = Spawn({.name = "Other", .ai = true, .position = {0.0f, 0.0f, 20.0f}});
    Give(enemy);
    Give(player);
    RunSteps(2);
    // Dies while it has no target, then gets one when already dead.
    enemy.brain->Health = 0.0f;
    RunSteps(2);
    enemy.brain->targetCreature = player.brain;
    player.brain->targetCreature = other.brain;
    RunSteps(5);
    EXPECT_TRUE(Played().empty());
}

TEST_F(Voice, ACreatureFadesWithTheDistanceToTheCamera) {
    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    Dino enemy = Spawn({.name = "Raptor", .ai = true, .legs = false});
    Dino player = Spawn({.name = "Rex", .position = {0.0f, 0.0f, 10.0f}, .legs = false});
    game::CreatureVoice* voice = Give(enemy);
    struct Case {
        float distance, volume;
    };
    // Volume falls in a straight line to zero at 45 m: 1 - 22.5 / 45 = 0.5. At 100 m it stays at
    // zero and does not go negative.
    for (const Case& c :
         {Case{0.0f, 1.0f}, Case{22.5f, 0.5f}, Case{45.0f, 0.0f}, Case{100.0f, 0.0f}}) {
        camera->transform().SetPosition({c.distance, 0.0f, 0.0f});
        // Dropping the target for a step makes the next assignment a new one; otherwise the enemy
        // would roar in the first case only.
        enemy.brain->targetCreature = {};
        RunSteps(1);
        EXPECT_NEAR(voice->Loudness(), c.volume, 1e-4) << c.distance;
        const std::size_t before = Played().size();
        enemy.brain->targetCreature = player.brain;
        RunSteps(1);
        const std::vector<Heard> heard = Played();
        if (c.volume > 0.0f) {
            ASSERT_EQ(heard.size(), before + 1) << c.distance;
            EXPECT_NEAR(heard.back().volume, c.volume, 1e-4) << c.distance;
        } else {
            EXPECT_EQ(heard.size(), before) << c.distance << ": out of hearing, nothing plays";
        }
    }
}

}  // namespace
}  // namespace creature_test
