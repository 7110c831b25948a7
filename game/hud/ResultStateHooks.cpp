#include "game/hud/ResultStateHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/hud/UIManager.h"

namespace game {

void QuestComplete::OnStateExit(engine::Animator& /*animator*/, const std::string& /*state*/) {
    if (UIManager::ins) UIManager::ins->OnQuestComplete();
}

void QuestFail::OnStateExit(engine::Animator& /*animator*/, const std::string& /*state*/) {
    if (UIManager::ins) UIManager::ins->OnQuestFail();
}

void TurnOffOnComplete::OnStateExit(engine::Animator& animator, const std::string& /*state*/) {
    // At error level, so a pop-up's end still shows in a log filtered down to errors.
    engine::Log::Error("TurnOffOnComplete OnStateExit");
    animator.object().SetActive(false);
}

}  // namespace game
