#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// Switches between the daily task panel, the menu's main panel and the dino park, and keeps
/// the task badges in step with the current task.
class DailyTaskManager : public engine::Component {
public:
    static engine::Ref<DailyTaskManager> ins;
    /// The dino park's root: a canvas component and an animator with the state "Appear".
    engine::Ref<engine::Object> park;
    /// The task panel, carrying the `Task`.
    engine::Ref<engine::Object> dailyTasks;
    engine::Ref<engine::Object> menu;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void OpenPark();
    void CloseTasks();

    /// Shows every `quest` badge while the current task can be claimed, hides it otherwise.
    void UpdateTaskBadge();

private:
    float sinceBadgeCheck_ = 0.0f;
};

}  // namespace game
