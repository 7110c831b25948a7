// The short effects: they show what happened and change nothing of what happens.

#include <string>

#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "content/prefabs/Dinosaur.h"
#include "content/prefabs/Effects.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "game/creature/CreatureRig.h"
#include "game/creature/shared.h"
#include "support/Stage.h"

namespace {

// Used both as the frame time and as the fixed step, so step counts turn straight into time: 50
// steps are one second.
constexpr double kStep = 0.02;

game::SpeciesModel Species(const char* species, float size) {
    game::SpeciesModel m;
    m.species = species;
    m.size = size;
    return m;
}

// Gives each test a fresh stage with a fixed seed, and preferences held in memory so that nothing
// saved on the machine is read or changed. The stage is a member, so it already exists when the
// constructor body installs the preferences.
class Effects : public ::testing::Test {
protected:
    Effects() { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) stage.engine().Frame(kStep);
    }
    // Counts the live particles of the bite flash, so 0 means it is dark. The dinosaur must have a
    // BiteFlash child, since the result of Find is used directly.
    static std::size_t Flashed(engine::Object* dino) {
        return dino->Find("BiteFlash")->GetComponent<engine::ParticleSystem>()->particleCount();
    }

    stage::Stage stage{{.seed = 1234, .fixedDeltaTime = kStep}};
};

TEST_F(Effects, ABiteThatLandsFlashesAndStillHurts) {
    struct Case {
        const char* name;
        bool playerBites;
    };
    // The same pair is built for both cases and only the roles swap, so player and enemy bites are
    // held to the same rules.
    for (const Case& c : {Case{"player bites", true}, Case{"enemy bites", false}}) {
        SCOPED_TRACE(c.name);
        game::RosterEntry hero;
        hero.name = "Hero";
        hero.model = Species("tyrannosaur", 1.0f);
        game::EnemyKind foe;
        foe.name = "Foe";
        foe.model = Species("raptor", 1.0f);
        foe.health = 50.0f;
        foe.biteDamage = 7;
        engine::Object* player = game::BuildPlayerDinosaur(hero);
        engine::Object* enemy = game::BuildEnemyDinosaur(foe);
        // Three units off and turned half round, the foe faces the player, so either one can reach
        // the other with its bite.
        enemy->transform().SetPosition({0.0f, 0.0f, 3.0f});
        enemy->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        Run(2);
        engine::Object* biter = c.playerBites ? player : enemy;
        engine::Object* bitten = c.playerBites ? enemy : player;
        // Read after the first two steps, so the later comparison sees only what the bite itself
        // took away.
        const float health = bitten->GetComponent<game::shared>()->Health;
        EXPECT_EQ(Flashed(biter), 0u);

        // The bite is started by hand, which leaves input and AI out of the test.
        biter->Find("Attack")->SetActive(true);
        Run(2);
        EXPECT_GT(Flashed(biter), 0u) << "the bite landed without a flash";
        EXPECT_EQ(Flashed(bitten), 0u);
        EXPECT_LT(bitten->GetComponent<game::shared>()->Health, health)
            << "the bite must still hurt";
        EXPECT_GT(bitten->GetComponent<game::CreatureRig>()->flinch(), 0.5f) << "and it flinches";

        // A miss lights nothing.
        Run(30);
        // Thirty steps are 0.6 seconds, by which time the particles must be gone. The miss below
        // also needs this zero as its starting point.
        EXPECT_EQ(Flashed(biter), 0u) << "the flash is short";
        engine::Transform& attack = biter->Find("Attack")->transform();
        // Raising the trigger 50 units puts it out of reach of the other body, so a flash now
        // could only come from biting the air.
        attack.SetLocalPosition(attack.localPosition() + glm::vec3(0.0f, 50.0f, 0.0f));
        biter->Find("Attack")->SetActive(true);
        Run(2);
        EXPECT_EQ(Flashed(biter), 0u);
        engine::Destroy(player);
        engine::Destroy(enemy);
        // One more frame lets the destroyed pair leave the scene before the next case builds its
        // own in the same place.
        Run(1);
    }
}

TEST_F(Effects, TheBossFlashAndTheFireBurstPlayAtOnceAndCoinsSparkle) {
    for (const engine::Prefab* prefab : {&game::SpawnParticlePrefab(), &game::FireEffectPrefab()}) {
        engine::Object* effect = engine::Instantiate(*prefab, {10.0f, 0.0f, 0.0f});
        std::size_t particles = 0;
        for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>())
            particles += system->particleCount();
        // No frame has run since the prefab was instantiated, so the particles must be emitted at
        // creation. They are summed over all systems in the effect, since it may be made of
        // several.
        EXPECT_GT(particles, 20u) << effect->name;
        // 90 steps are 1.8 seconds. The effect is read again afterwards, so the wait must end
        // before the object destroys itself.
        Run(90);  // under two seconds, when the fire takes itself away
        particles = 0;
        for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>())
            particles += system->particleCount();
        EXPECT_EQ(particles, 0u) << effect->name << " is a short burst, not a fire that burns on";
    }

    engine::Object* coin = game::BuildCoinPickup({0.0f, 1.0f, 0.0f}, nullptr);
    Run(50);
    EXPECT_GT(coin->GetComponent<engine::ParticleSystem>()->particleCount(), 0u);
    EXPECT_FALSE(coin->GetComponentsInChildren<engine::MeshRenderer>().empty())
        << "an invisible coin";
    // The quaternion is written w first, so this is no rotation at all: the root stays still while
    // a part below it turns.
    EXPECT_EQ(coin->transform().rotation(), glm::quat(1, 0, 0, 0)) << "only the disc spins";
}

TEST(BossForms, EachBiggerFormIsVisiblyBiggerThanTheOneBefore) {
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    const game::GameData& data = game::GameData::Get();
    int forms = 0;
    for (const game::EnemyKind& kind : data.enemyKinds) {
        // Kinds with no bigger form end a chain and are not counted.
        if (kind.biggerEnemy.empty()) continue;
        SCOPED_TRACE(kind.name + " -> " + kind.biggerEnemy);
        const game::EnemyKind* bigger = data.FindEnemyKind(kind.biggerEnemy);
        ASSERT_NE(bigger, nullptr);
        EXPECT_EQ(bigger->model.species, kind.model.species) << "the same animal, grown";
        // Each link must add at least 12 percent, so a chain of two links from size 1.0 ends at
        // 1.2544 or more.
        EXPECT_GE(bigger->model.size, kind.model.size * 1.12f);
        ++forms;
    }
    // Without a minimum, data that had lost its links would skip every kind and still pass.
    EXPECT_GE(forms, 10);
}

}  // namespace
