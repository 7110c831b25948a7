/*
 * Lets a script move the daily rewards clock, press the claim button and test which day can be
 * claimed. The table at the end pairs a check with the function that does the work, and the
 * functions parse their words again, counting on that check. The clock commands need a settable
 * clock and end in an error without one. A missing panel or calendar is a failed expectation
 * instead.
 */
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include "app/console/Console.h"
#include "app/console/ConsoleSupport.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/DailyRewardPanel.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"

namespace app {
namespace {

using Args = Command::Args;

// Headless runs install a settable clock; a window's system clock is not the console's to move.
engine::SettableRewardClock* SettableClock() {
    // The pointer form of dynamic_cast gives nullptr for another kind of clock, which the callers
    // turn into NoSettableClock.
    return dynamic_cast<engine::SettableRewardClock*>(&engine::RewardClock::Current());
}

Outcome NoSettableClock() {
    return Outcome::Error(
        "the calendar runs on the system clock here, which the console cannot move");
}

Outcome ClockAdvance(const Args& a, std::ostream& out) {
    auto* clock = SettableClock();
    if (!clock) return NoSettableClock();
    const double hours = ParseFloat(a[0]).value_or(0.0);
    // An hour is 3600 seconds of 1e7 ticks, so 1.5 hours make 54,000,000,000 ticks. Rounding keeps
    // a fraction that a double cannot hold exactly from losing a tick. The word's check sets no
    // lower bound, so negative hours arrive here as a negative amount.
    clock->Advance(engine::RewardTicks(static_cast<std::int64_t>(std::llround(hours * 3600e7))));
    out << "clock = " << engine::FormatRewardTime(clock->Now()) << "\n";
    return Outcome::Ok();
}

Outcome ClockSet(const Args& a, std::ostream& out) {
    auto* clock = SettableClock();
    if (!clock) return NoSettableClock();
    // Dereferenced without a test because the command's check has already parsed this same word.
    clock->Set(*engine::ParseRewardTime(a[0]));
    out << "clock = " << engine::FormatRewardTime(clock->Now()) << "\n";
    return Outcome::Ok();
}

Outcome DailyClaim(const Args&, std::ostream&) {
    auto* panel = engine::DailyRewardPanel::OnShow();
    // A missing panel and a panel without a claim button both end as nullptr, and so in the same
    // message.
    engine::Button* claim = panel ? panel->claimButton.get() : nullptr;
    if (!claim) return Outcome::ExpectFailed("cannot claim: no daily rewards panel is on show");
    // The panel redraws every frame; a console line may come before the next one, so the
    // button first shows what the clock says now. Then as a finger: a control that cannot take
    // the tap (nothing claimable, covered) does nothing.
    panel->Refresh();
    engine::UiInput::Click(*claim);
    // Ok means the tap was made, not that a reward was claimed; a script learns that from a later
    // "expect daily claimable".
    return Outcome::Ok();
}

Outcome ExpectDailyClaimable(const Args& a, std::ostream&) {
    auto* calendar = engine::DailyRewardCalendar::Instance();
    if (!calendar) return Outcome::ExpectFailed("no daily rewards calendar in the scene");
    const int day = calendar->ClaimableDayNow();
    // Days are whole, so the tolerance is zero and "==" asks for the exact day.
    if (NumberHolds(day, a[0], a[1], 0.0)) return Outcome::Ok();
    return Outcome::ExpectFailed("expected daily claimable " + a[0] + " " + a[1] + ", got " +
                                 std::to_string(day));
}

}  // namespace

std::vector<Command> DailyCommands() {
    return {
        {"clock advance", "HOURS", 1, 1,
         [](const Args& a) {
             return ParseFloat(a[0]) ? "" : "\"" + a[0] + "\" is not a number of hours";
         },
         ClockAdvance},
        {"clock set", "TIME", 1, 1,
         [](const Args& a) {
             return engine::ParseRewardTime(a[0])
                        ? ""
                        : "\"" + a[0] + "\" is not an ISO 8601 time such as 2025-01-01T08:00:00Z";
         },
         ClockSet},
        {"daily claim", "", 0, 0, nullptr, DailyClaim},
        {"expect daily claimable", "== DAY | in LOW..HIGH", 2, 2,
         [](const Args& a) {
             // The shared check looks for the operator in the second word, but this command's
             // words start with it. Putting a name in front turns "== 3" into "daily claimable ==
             // 3" and also gives the error message its subject.
             return CheckNumberComparison({"daily claimable", a[0], a[1]}, true);
         },
         ExpectDailyClaimable},
    };
}

}  // namespace app
