/*
 * While enabled, deathTime runs down by frame time; at zero the object is destroyed, after a boss
 * that is not in its last form has been told to spawn the next one.
 */
#include "game/quest/DestroyOnDeath.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"

namespace game {

void DestroyOnDeath::OnActivate() {
    timeEnabled = true;
}

void DestroyOnDeath::OnDeactivate() {
    // Only the counting stops, deathTime is not reset: switched off with 2 of 5 seconds left, it
    // resumes at 2.
    timeEnabled = false;
}

void DestroyOnDeath::OnFrame() {
    if (!timeEnabled) return;
    deathTime -= engine::Time::deltaTime();
    if (deathTime > 0.0f) return;
    const bool bossQuest = GameManager::ins && GameManager::ins->currentQuest &&
                           GameManager::ins->currentQuest->isBossLevel;
    if (bossQuest && !lastBoss) {
        if (auto* enemy = object().GetComponent<EnemyAiTutorial>()) enemy->TransformToBigger();
    }
    engine::Destroy(&object());
}

}  // namespace game
