#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The game's reporting hooks for progress: every moment worth counting calls in here, and
/// each report goes to the analytics service as an event of its own (level_start, level_up,
/// level_failed, menu_progress, button_click, soft_purchase) with its arguments. Restarts and
/// daily rewards have no caller and send nothing.
class ProgressAnalytics : public engine::Component {
public:
    enum class EventClick : std::int32_t {
        winStreak = 0,
        avatartChange = 1,
        nameChange = 2,
        taskClaim = 3,
        menuEnter = 4,
        menuExit = 5,
    };

    static engine::Ref<ProgressAnalytics> ins;
    bool canCall = true;

    void OnCreate() override;
    void OnDestroy() override;

    void LevelStart(int levelID);
    void LevelUp(int levelID);
    void LevelFailed(int levelID);
    void GameRestart(int levelID);
    void MenuProgress(EventClick click);
    void DailyReward(int DayNumber);
    void ButtonClick(EventClick click);
    void SoftPurchase(std::string_view currency, float amount, std::string_view itemType,
                      std::string_view itemId);
};

}  // namespace game
