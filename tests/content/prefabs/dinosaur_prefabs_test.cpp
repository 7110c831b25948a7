/*
 * Inspects the prefab templates for enemies, NPCs and playable dinosaurs without spawning them,
 * and holds each one against the data entry it was built from. Enemy and NPC kinds share one
 * layout and are walked as one list, while roster dinosaurs have a layout of their own. The checks
 * cover named children, the references between components, and which parts must start switched
 * off. An ASSERT inside a loop ends the whole test, so kinds after a broken one are not reported
 * until it passes.
 */
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/shared.h"
#include "game/player/Footstep.h"
#include "game/player/PlayerController.h"
#include "game/quest/AttackSystem.h"
#include "game/quest/DestroyOnDeath.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/ResourcePaths.h"
#include "support/ContentFixture.h"

namespace {

const game::GameData& Data() {
    return game::RegisteredGameData();
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class DinosaurPrefabs : public support::ContentTest {};

// The templates carry the wiring the quest, creature and player code rely on.
TEST_F(DinosaurPrefabs, EveryEnemyKindFollowsTheSharedLayout) {
    // Enemy kinds come first and NPC kinds after them, so the index alone tells them apart. With
    // 10 enemy kinds, i = 12 is an NPC and its prefab is NpcPrefabs()[2]; NPC prefabs must
    // therefore keep the order of npcKinds.
    std::vector<game::EnemyKind> kinds = Data().enemyKinds;
    kinds.insert(kinds.end(), Data().npcKinds.begin(), Data().npcKinds.end());
    ASSERT_FALSE(game::NpcPrefabs().empty());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const game::EnemyKind& kind = kinds[i];
        SCOPED_TRACE(kind.name);
        bool npc = i >= Data().enemyKinds.size();
        // Enemies are fetched by the resource path made from their name, so this also proves that
        // the path leads to the right prefab. NPCs are reached by position instead.
        engine::Object* enemy =
            npc ? game::NpcPrefabs()[i - Data().enemyKinds.size()].Template()
                : engine::Resources::Load(game::EnemyResourcePath(kind.name)).Template();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->name, kind.name);
        EXPECT_EQ(enemy->tag, "Enemy");

        auto* controller = enemy->GetComponent<game::shared>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->AI);
        EXPECT_EQ(controller->Health, kind.health);
        // Compared by address: the reference must lead to the child inside this same template, not
        // to one of the same name elsewhere.
        EXPECT_EQ(controller->hitTarget.get(), enemy->Find("HitTarget"));
        EXPECT_FALSE(controller->waypoints.size()) << "would wander before the quest starts";

        engine::Object* attack = enemy->Find("Attack");
        ASSERT_NE(attack, nullptr);
        // Switching this object on is what makes a bite, so it has to start inactive or a newly
        // spawned creature would be biting already. The locomotion must hold this very object, as
        // it is the one with the trigger sphere and the damage.
        EXPECT_FALSE(attack->activeSelf());
        EXPECT_EQ(enemy->GetComponent<game::CreatureLocomotion>()->attackTrigger.get(), attack);
        EXPECT_TRUE(attack->GetComponent<engine::SphereCollider>()->isTrigger);
        EXPECT_EQ(attack->GetComponent<game::AIAttack>()->_damage, kind.biteDamage);

        auto* ai = enemy->GetComponent<game::EnemyAiTutorial>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->isNPC, npc);
        // Stops here when the sprite is unset, because the next line dereferences it. The health
        // image below is guarded the same way.
        ASSERT_TRUE(ai->enemySprite);
        EXPECT_EQ(ai->enemySprite->name, kind.picture);
        ASSERT_TRUE(ai->healthImage);
        EXPECT_EQ(ai->healthImage->object().parent(), enemy->Find("HealthBar"));
        EXPECT_FALSE(ai->foodItem->activeSelf());
        EXPECT_TRUE(ai->mapItem);
        EXPECT_TRUE(ai->hitScorePrefab);
        EXPECT_EQ(ai->lastInBoss, kind.lastInBoss);
        // The link must be set exactly when the data names a bigger form: an empty name needs an
        // empty prefab, and a name needs a prefab whose template carries that name.
        EXPECT_EQ(static_cast<bool>(ai->biggerEnemy), !kind.biggerEnemy.empty());
        if (ai->biggerEnemy) {
            EXPECT_EQ(ai->biggerEnemy.Template()->name, kind.biggerEnemy);
        }

        auto* countdown = enemy->GetComponent<game::DestroyOnDeath>();
        ASSERT_NE(countdown, nullptr);
        // Starts disabled, so an enemy that has just been spawned does not run it from its first
        // frame.
        EXPECT_FALSE(countdown->enabled());
        // This flag and the one on the AI component above come from the same data field, so the
        // two must agree.
        EXPECT_EQ(countdown->lastBoss, kind.lastInBoss);
    }
}

TEST_F(DinosaurPrefabs, EveryRosterDinosaurFollowsTheSharedLayout) {
    // Prefab n belongs to roster entry n, and the loop indexes both lists with one counter, so
    // their sizes have to match first.
    ASSERT_EQ(game::PlayerPrefabs().size(), Data().roster.size());
    for (std::size_t n = 0; n < Data().roster.size(); ++n) {
        SCOPED_TRACE(Data().roster[n].name);
        engine::Object* player = game::PlayerPrefabs()[n].Template();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->name, Data().roster[n].name);
        EXPECT_EQ(player->tag, "Player");
        // The opposite of the enemy check: this flag separates a creature the player steers from
        // one that steers itself.
        EXPECT_FALSE(player->GetComponent<game::shared>()->AI);
        auto* vitals = player->GetComponent<game::PlayerController>();
        ASSERT_NE(vitals, nullptr);
        EXPECT_EQ(vitals->stamina, 100.0f);
        EXPECT_EQ(vitals->hunger, 100.0f);
        EXPECT_EQ(vitals->thirst, 100.0f);
        // The only sphere on the body is the coin sweep, off until a bonus level.
        auto* sweep = player->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sweep, nullptr);
        EXPECT_FALSE(sweep->enabled());
        EXPECT_TRUE(sweep->isTrigger);
        // The step sound rides on each foot of the model, on a sensor of the ground alone.
        auto steps = player->GetComponentsInChildren<game::Footstep>(true);
        // Two is the least for a biped; four-footed dinosaurs have more, so no exact number is
        // asked for here.
        EXPECT_GE(steps.size(), 2u);
        for (game::Footstep* step : steps) {
            auto* sensor = step->object().GetComponent<engine::SphereCollider>();
            ASSERT_NE(sensor, nullptr);
            EXPECT_TRUE(sensor->isTrigger);
            EXPECT_TRUE(sensor->groundOnly);
        }
        engine::Object* attack = player->Find("Attack");
        ASSERT_NE(attack, nullptr);
        EXPECT_FALSE(attack->activeSelf());
        EXPECT_EQ(player->GetComponent<game::CreatureLocomotion>()->attackTrigger.get(), attack);
    }
}

}  // namespace
