#include "game/menu/DailyTaskManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Task.h"

namespace game {

engine::Ref<DailyTaskManager> DailyTaskManager::ins;

namespace {
constexpr float kBadgeCheckInterval = 1.0f;
}  // namespace

void DailyTaskManager::OnCreate() {
    if (!ins) ins = this;
}

// The panel's own reading waits for it to open; the hub's badge must be right from the start.
void DailyTaskManager::OnFirstFrame() {
    UpdateTaskBadge();
}

// A purchase or an upgrade in the park can finish the current task while the menu is open.
void DailyTaskManager::OnFrame() {
    sinceBadgeCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceBadgeCheck_ < kBadgeCheckInterval) return;
    sinceBadgeCheck_ = 0.0f;
    UpdateTaskBadge();
}

void DailyTaskManager::OpenPark() {
    if (menu) menu->SetActive(false);
    if (park) {
        if (auto* canvas = park->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
        if (auto* animator = park->GetComponent<engine::Animator>()) animator->Play("Appear");
    }
    CloseTasks();
}

void DailyTaskManager::CloseTasks() {
    if (dailyTasks) dailyTasks->SetActive(false);
}

void DailyTaskManager::UpdateTaskBadge() {
    Task* task = dailyTasks ? dailyTasks->GetComponent<Task>() : nullptr;
    const bool ready = task && task->IsClaimable();
    for (engine::Object* root : engine::Engine::Current().Roots()) {
        for (NotifyMark* mark : root->GetComponentsInChildren<NotifyMark>(true)) {
            if (mark->type == NotifyMark::NotificationType::quest) {
                mark->object().SetActive(ready);
            }
        }
    }
}

}  // namespace game
