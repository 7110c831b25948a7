/*
 * Turns progress calls into named analytics events, each handed straight to AnalyticsEventsHandler
 * with its arguments as key and value pairs. The level reports share one helper, and the two click
 * reports share the mapping from enum value to text. The first component created becomes the
 * shared instance.
 */
#include "game/analytics/ProgressAnalytics.h"

#include <string>

#include "game/analytics/AnalyticsEventsHandler.h"

namespace game {

engine::Ref<ProgressAnalytics> ProgressAnalytics::ins;

namespace {

// These strings are what the events carry, so renaming an enumerator leaves the reported name
// alone until the text here changes as well.
std::string ClickName(ProgressAnalytics::EventClick click) {
    using EventClick = ProgressAnalytics::EventClick;
    switch (click) {
        case EventClick::winStreak:
            return "winStreak";
        case EventClick::avatartChange:
            return "avatartChange";
        case EventClick::nameChange:
            return "nameChange";
        case EventClick::taskClaim:
            return "taskClaim";
        case EventClick::menuEnter:
            return "menuEnter";
        case EventClick::menuExit:
            return "menuExit";
    }
    // Reached only by a value outside the enum, such as a cast 9, which is reported as "9".
    return std::to_string(static_cast<int>(click));
}

void SendLevel(std::string_view event, int levelID) {
    AnalyticsEventsHandler::Send(event, {{"levelID", std::int64_t{levelID}}});
}

}  // namespace

void ProgressAnalytics::OnCreate() {
    // A later component does not replace one that is still held.
    if (!ins) ins = this;
}

void ProgressAnalytics::OnDestroy() {
    canCall = true;
}

void ProgressAnalytics::LevelStart(int levelID) {
    SendLevel("level_start", levelID);
}

void ProgressAnalytics::LevelUp(int levelID) {
    SendLevel("level_up", levelID);
}

void ProgressAnalytics::LevelFailed(int levelID) {
    SendLevel("level_failed", levelID);
}

void ProgressAnalytics::GameRestart(int) {}

void ProgressAnalytics::MenuProgress(EventClick click) {
    // Only the exit clears the flag; the event below is sent either way.
    if (click == EventClick::menuExit) canCall = false;
    AnalyticsEventsHandler::Send("menu_progress", {{"click", ClickName(click)}});
}

void ProgressAnalytics::DailyReward(int) {}

void ProgressAnalytics::ButtonClick(EventClick click) {
    AnalyticsEventsHandler::Send("button_click", {{"click", ClickName(click)}});
}

// The text views are copied into strings the event owns, and the amount is widened to double, so
// 0.1f is passed on as roughly 0.100000001.
void ProgressAnalytics::SoftPurchase(std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    AnalyticsEventsHandler::Send("soft_purchase", {{"currency", std::string(currency)},
                                                   {"amount", static_cast<double>(amount)},
                                                   {"itemType", std::string(itemType)},
                                                   {"itemId", std::string(itemId)}});
}

}  // namespace game
