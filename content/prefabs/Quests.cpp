/*
 * Turns one quest's authored data into a tree of scene objects: a root, the player's start point,
 * a parent for the enemies and, in a bonus level, the coins. Authored positions are flat x/z
 * pairs, and the island's height field supplies each one's y. The Quest component goes on last,
 * because its setup hands it the start and enemy objects made before it.
 */
#include "content/prefabs/Quests.h"

#include <cmath>

#include "content/island/Island.h"
#include "content/prefabs/Dinosaur.h"
#include "content/prefabs/Effects.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/quest/Quest.h"

namespace game {
namespace {

// The pair's second number is the world's z: {3, 5} with a lift of 1 becomes {3, height + 1, 5}.
glm::vec3 OnGround(glm::vec2 xz, float lift = 0.0f) {
    return {xz.x, Island().HeightAt(xz.x, xz.y) + lift, xz.y};
}

// Enemies wait facing the player's start, so the first look at them is head-on.
glm::quat FacingStart(glm::vec2 from, glm::vec2 start) {
    // With x as atan2's first argument, yaw counts from +z towards +x: a start 10 units along +x
    // gives 90 degrees.
    glm::vec2 d = start - from;
    // Closer than 0.001 units there is no direction to take, so the rotation stays the identity.
    if (glm::dot(d, d) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float yaw = glm::degrees(std::atan2(d.x, d.y));
    return engine::QuatFromEuler({0.0f, yaw, 0.0f});
}

}  // namespace

engine::Object* BuildQuest(const QuestDef& def) {
    engine::Object* root = engine::Object::Create("Quest" + std::to_string(def.number));

    engine::Object* start = engine::Object::Create("PlayerPosition", root);
    start->transform().SetPosition(OnGround(def.start));
    start->transform().SetEulerAngles({0.0f, def.startYaw, 0.0f});

    engine::Object* enemies = engine::Object::Create("Enemies", root);
    for (const EnemyPlacement& placement : def.enemies) {
        engine::Prefab kind = engine::Resources::Load(EnemyResourcePath(placement.kind));
        // An unknown kind costs only its own enemy; the rest of the quest is still built.
        if (!kind) {
            engine::Log::Error("quest " + std::to_string(def.number) + ": no enemy kind \"" +
                               placement.kind + "\"");
            continue;
        }
        // No waypoints and no target: the enemy stands still until the quest starts and the
        // player comes near.
        engine::Instantiate(kind, OnGround(placement.position),
                            FacingStart(placement.position, def.start), enemies);
    }

    if (def.kind == QuestDef::Kind::Bonus) {
        for (glm::vec2 coin : def.coins) BuildCoinPickup(OnGround(coin, 1.0f), root);
    }

    root->AddComponent<Quest>([&](Quest& q) {
        q.playerPosition = start;
        q.enemiesTransform = enemies;
        q.terrainSide = def.terrainSide;
        q.isBossLevel = def.kind == QuestDef::Kind::Boss;
        q.isBonusLevel = def.kind == QuestDef::Kind::Bonus;
        q.bonusLevelTotalCoins = def.bonusLevelTotalCoins;
    });
    return root;
}

}  // namespace game
