/*
 * Populates quests that are neither boss nor bonus levels. terrainSide picks one of two areas, and
 * each template is spawned objectsCount times at random points around that area's centre.
 * Creatures with a controller are listed both here and in the manager's currentAllAI, then given a
 * random route. The manager must hold its quest by the first frame, or nothing spawns.
 */
#include "game/quest/NPCManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/creature/shared.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"

namespace game {

void NPCManager::OnFirstFrame() {
    if (!GameManager::ins || !GameManager::ins->currentQuest) return;
    const Quest& quest = *GameManager::ins->currentQuest;
    if (quest.isBossLevel || quest.isBonusLevel) return;
    if (quest.terrainSide != 0) {
        if (center2 && waypoints2) SpawnNPCs(*center2, size2, *waypoints2);
    } else {
        if (center1 && waypoints1) SpawnNPCs(*center1, size1, *waypoints1);
    }
}

void NPCManager::SpawnNPCs(engine::Object& _center, glm::vec3 _size, engine::Object& _waypoints) {
    const int waypointCount = static_cast<int>(_waypoints.transform().childCount());
    for (const engine::Prefab& npc : NpcsToSpawn) {
        for (int copy = 0; copy < objectsCount; ++copy) {
            // The draw order (x, z, then the route) keeps seeded runs reproducible.
            const float x = engine::Random::Range(-_size.x / 2.0f, _size.x / 2.0f);
            // A size of 100 gives offsets from -50 to 50; the height stays that of the centre.
            const float z = engine::Random::Range(-_size.z / 2.0f, _size.z / 2.0f);
            const glm::vec3 spawnPoint = _center.transform().position() + glm::vec3(x, 0.0f, z);
            engine::Object* spawned = engine::Instantiate(
                npc, spawnPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), spawnedNpcsContainer.get());
            shared* controller = spawned ? spawned->GetComponent<shared>() : nullptr;
            if (!controller) continue;
            spawnedNpcs.emplace_back(controller);
            if (GameManager::ins) GameManager::ins->currentAllAI.emplace_back(controller);
            // Without waypoints there is nothing to draw from; the creature stays registered but
            // gets no route.
            if (waypointCount == 0) continue;
            for (int w = 0; w < waypointsAmountPerNPC; ++w) {
                // Draws are independent, so a route can repeat a point: 5 draws from 3 waypoints
                // must.
                const int index = engine::Random::Range(0, waypointCount);
                controller->waypoints.emplace_back(
                    &_waypoints.transform().GetChild(index)->object());
            }
        }
    }
}

}  // namespace game
