/*
 * Runs one saved task at a time: an index in the preferences picks a definition, its type picks a
 * counter in the saved game, and that counter against the target decides what the button does.
 * SetTask writes the sentence and reward, while CheckIfCompleted writes the progress, the button's
 * look and its click handler, so a change of task needs both. A claim takes the target off the
 * counter, draws a new index and redraws the panel. The three switches over the type must stay in
 * step when a type is added.
 */
#include "game/menu/Task.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/hud/RewardPanel.h"
#include "game/menu/DailyTaskManager.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "game/text/CodeTexts.h"
#include "game/text/DataTexts.h"

namespace game {
namespace {

using Type = Tasks::Type;

// Label colours as red, green, blue and alpha: white on a claimable button, black on one still
// open.
constexpr glm::vec4 kClaimLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kOpenLabel{0.0f, 0.0f, 0.0f, 1.0f};

std::string Sentence(const Tasks& task) {
    const std::string count = std::to_string(task.targetCount);
    switch (task.type) {
        case Type::killAny:
            return Say(CodeText::TaskKillAny, {{"count", count}});
        case Type::killByName:
            // The counter keeps the internal name; the player reads the kind's own name.
            return Say(CodeText::TaskKillByName,
                       {{"count", count}, {"name", DisplayName(task.targetName)}});
        case Type::winStreak:
            return Say(CodeText::TaskWinStreak, {{"count", count}});
        case Type::earnCoins:
            return Say(CodeText::TaskEarnCoins, {{"count", count}});
        // The two purchase sentences take no count, so a target above one shows only in the
        // progress text.
        case Type::softPurchase_any:
            return Say(CodeText::TaskPurchase);
        case Type::softPurchase_upgrade:
            return Say(CodeText::TaskUpgrade);
    }
    return {};
}

int Counter(const Tasks& task) {
    switch (task.type) {
        case Type::killAny:
            return GlobalData::KillCount_Local();
        case Type::killByName:
            return GlobalData::GetKillByName(task.targetName);
        case Type::winStreak:
            return GlobalData::WinStreak_Local();
        case Type::earnCoins:
            return GlobalData::QuestCoins();
        case Type::softPurchase_any:
            return GlobalData::SoftPurchase_Any();
        case Type::softPurchase_upgrade:
            return GlobalData::SoftPurchase_Upgrade();
    }
    // A type value outside the enum counts as no progress, so with a positive target it can't be
    // claimed.
    return 0;
}

}  // namespace

int Task::currentTask() {
    return engine::Prefs::GetInt(SaveKeys::currentTask, 0);
}

// Stores the index unchecked; Current() does the range check on every read.
void Task::SetcurrentTask(int value) {
    engine::Prefs::SetInt(SaveKeys::currentTask, value);
}

const Tasks* Task::Current() const {
    if (tasks.empty()) return nullptr;
    // A save from a longer list (or a damaged one) would index past the definitions; it reads
    // as the first, and stays saved as it is until a claim draws the next.
    const int index = currentTask();
    // With five definitions, a saved 5 or -1 gives the first one, and 4 gives the last.
    if (index < 0 || index >= static_cast<int>(tasks.size())) return &tasks.front();
    return &tasks[static_cast<std::size_t>(index)];
}

void Task::OnCreate() {
    actionButton = object().GetComponentInChildren<engine::Button>(true);
    // The label is searched for below the button, so the button has to be found first.
    if (actionButton) buttonTxt = actionButton->object().GetComponentInChildren<engine::Text>(true);
    SetTask();
    CheckIfCompleted();
}

void Task::OnActivate() {
    CheckIfCompleted();
}

void Task::SetTask() {
    const Tasks* task = Current();
    if (!task) return;
    if (taskTxt) taskTxt->text = Sentence(*task);
    if (rewardTxt) rewardTxt->text = std::to_string(task->rewardAmount);
}

// Also leaves the count in `targetCompleted`, which is 0 when there are no definitions.
int Task::GetTargetProgress() {
    const Tasks* task = Current();
    targetCompleted = task ? Counter(*task) : 0;
    return targetCompleted;
}

// Compares afresh instead of returning `isCompleted`, which is only as recent as the last
// CheckIfCompleted.
bool Task::IsClaimable() {
    const Tasks* task = Current();
    return task && GetTargetProgress() >= task->targetCount;
}

void Task::CheckIfCompleted() {
    const Tasks* task = Current();
    if (!task) return;
    const int progress = GetTargetProgress();
    isCompleted = progress >= task->targetCount;
    if (actionButton) {
        // This runs on creation, on each showing and after each claim. Without clearing first,
        // handlers would pile up and one click would claim or navigate several times.
        actionButton->onClick.RemoveAllListeners();
        const engine::Ref<Task> self(this);
        if (isCompleted) {
            actionButton->onClick.AddListener([self] {
                if (self) self->ClaimReward();
            });
        } else {
            actionButton->onClick.AddListener([self] {
                if (self) self->GO_NotCompleted();
            });
        }
    }
    // The count isn't capped at the target: seven kills for a target of five show as 7/5.
    if (progressTxt) {
        // Built piece by piece: GCC 12 misreads a chain of string additions as an overlap.
        std::string shown = std::to_string(progress);
        shown.append("/").append(std::to_string(task->targetCount));
        progressTxt->text = std::move(shown);
    }
    if (actionButton) {
        if (auto* picture = actionButton->object().GetComponent<engine::Image>()) {
            picture->sprite = isCompleted ? claimSprite : notAvailableSprite;
        }
    }
    if (buttonTxt) {
        buttonTxt->text = Say(isCompleted ? CodeText::TaskClaim : CodeText::TaskGo);
        buttonTxt->color = isCompleted ? kClaimLabel : kOpenLabel;
    }
}

// Takes the target off the counter of the current task's type, so it must run before a new index
// is saved. What was earned beyond the target stays: seven kills for a target of five leave two
// towards a later kill task.
void Task::ResetTargets() {
    const Tasks* task = Current();
    if (!task) return;
    const int target = task->targetCount;
    switch (task->type) {
        case Type::killAny:
            GlobalData::SetKillCount_Local(GlobalData::KillCount_Local() - target);
            break;
        case Type::killByName:
            GlobalData::SetKillByName(task->targetName, -target);
            break;
        case Type::winStreak:
            GlobalData::SetWinStreak_Local(GlobalData::WinStreak_Local() - target);
            break;
        case Type::earnCoins:
            GlobalData::SetQuestCoins(GlobalData::QuestCoins() - target);
            break;
        case Type::softPurchase_any:
            GlobalData::SetSoftPurchase_Any(GlobalData::SoftPurchase_Any() - target);
            break;
        case Type::softPurchase_upgrade:
            GlobalData::SetSoftPurchase_Upgrade(GlobalData::SoftPurchase_Upgrade() - target);
            break;
    }
}

void Task::ClaimReward() {
    const Tasks* task = Current();
    if (!task) return;
    if (highlighter) highlighter->SetActive(false);
    if (RewardPanel::ins) RewardPanel::ins->ShowConfirmReward(task->rewardAmount);
    ResetTargets();
    // The draw doesn't leave out the task just claimed, so the same one may come up again.
    SetcurrentTask(engine::Random::Range(0, static_cast<int>(tasks.size())));
    SetTask();
    // A surplus or an already full counter can make the new task claimable at once, so the button
    // is set up again here.
    CheckIfCompleted();
    if (ProgressAnalytics::ins) {
        ProgressAnalytics::ins->ButtonClick(ProgressAnalytics::EventClick::taskClaim);
    }
    if (DailyTaskManager::ins) DailyTaskManager::ins->UpdateTaskBadge();
}

// Purchase tasks open the park and the others just close the task panel. The click sounds either
// way, even with no current task.
void Task::GO_NotCompleted() {
    const Tasks* task = Current();
    if (task && DailyTaskManager::ins) {
        if (task->type == Type::softPurchase_any || task->type == Type::softPurchase_upgrade) {
            DailyTaskManager::ins->OpenPark();
        } else {
            DailyTaskManager::ins->CloseTasks();
        }
    }
    if (SoundManager::ins) SoundManager::ins->PlaySFX(SoundManager::ins->click_clip);
}

}  // namespace game
