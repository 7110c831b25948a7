/*
 * Switches on one of two double-reward buttons as its object activates and, once enough quests are
 * done, counts frame time until it requests the reward itself.
 */
#include "game/hud/x2Counter.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"

namespace game {

namespace {

// From this many completed quests on, the double-reward video starts by itself.
constexpr int kCountingFromQuests = 2;
constexpr float kAutoVideoSeconds = 3.0f;

}  // namespace

void x2Counter::OnActivate() {
    timer = 0.0f;
    const bool firstQuests = GlobalData::QuestId_Global() < kCountingFromQuests;
    const engine::Ref<engine::Object>& button = firstQuests ? simple2x_Button : counter2x_Button;
    if (button) button->SetActive(true);
    adShown = false;
}

void x2Counter::OnFrame() {
    if (GlobalData::QuestId_Global() < kCountingFromQuests) return;
    timer += engine::Time::deltaTime();
    // The latch is set even when there is no GameManager, so one activation makes at most one
    // attempt; OnActivate rearms it.
    if (timer >= kAutoVideoSeconds && !adShown) {
        if (GameManager::ins) GameManager::ins->DoubleRewardOnQuestComplete();
        adShown = true;
    }
}

}  // namespace game
