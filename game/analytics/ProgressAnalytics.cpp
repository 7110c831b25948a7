#include "game/analytics/ProgressAnalytics.h"

namespace game {

engine::Ref<ProgressAnalytics> ProgressAnalytics::ins;

void ProgressAnalytics::OnCreate() {
    if (!ins) ins = this;
}

void ProgressAnalytics::OnDestroy() {
    canCall = true;
}

void ProgressAnalytics::LevelStart(int) {}
void ProgressAnalytics::LevelUp(int) {}
void ProgressAnalytics::LevelFailed(int) {}
void ProgressAnalytics::GameRestart(int) {}

void ProgressAnalytics::MenuProgress(EventClick click) {
    if (click == EventClick::menuExit) canCall = false;
}

void ProgressAnalytics::DailyReward(int) {}
void ProgressAnalytics::ButtonClick(EventClick) {}
void ProgressAnalytics::SoftPurchase(std::string_view, float, std::string_view, std::string_view) {}

}  // namespace game
