/*
 * Draws the daily calendar and passes presses of the claim button on to it. Refresh() works
 * everything out anew from the stored record, the clock and the calendar, and runs on activation,
 * each frame and after a press, so the panel holds no claim state that could go stale. Activation
 * also makes this the panel that OnShow() returns and hooks up the button; deactivation undoes
 * both.
 */
#include "engine/kits/dailyrewards/DailyRewardPanel.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Ref<DailyRewardPanel>& Shown() {
    static Ref<DailyRewardPanel> shown;
    return shown;
}

}  // namespace

DailyRewardPanel* DailyRewardPanel::OnShow() {
    return Shown().get();
}

// Splits seconds into fields: 18189 gives 5 hours, 3 minutes and 9 seconds, "05:03:09". Negative
// waits show as zero, which can arise when the calendar has no days and the last claim is over 24
// hours old.
std::string DailyRewardPanel::FormatWait(long long seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buffer;
}

void DailyRewardPanel::OnActivate() {
    Shown() = Ref<DailyRewardPanel>(this);
    if (auto* button = claimButton.get()) {
        clickListener_ = button->onClick.AddListener([this] { PressClaim(); });
    }
    Refresh();
}

void DailyRewardPanel::OnDeactivate() {
    if (auto* button = claimButton.get()) button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    // Another panel may have been activated since; its place must not be cleared.
    if (Shown().get() == this) Shown() = {};
}

void DailyRewardPanel::OnFrame() {
    Refresh();
}

int DailyRewardPanel::PressClaim() {
    auto* calendar = DailyRewardCalendar::Instance();
    if (!calendar) return 0;
    const int day = calendar->Claim();
    Refresh();
    return day;
}

void DailyRewardPanel::Refresh() {
    using namespace std::chrono;
    auto* calendar = DailyRewardCalendar::Instance();
    const int dayCount = calendar ? static_cast<int>(calendar->prizes.size()) : 0;
    const DailyClaimRecord record = DailyRewardCalendar::Record();
    const RewardTime now = RewardClock::Current().Now();
    const int claimable = ClaimableDay(record, now, dayCount);
    // The run of days already claimed: none when the calendar has started again.
    int claimedUpTo = record.lastTime ? record.lastDay : 0;
    // A claimable day 1 means a new run, so no ticks are shown: with 7 days, 25 hours after
    // claiming day 7, the old count of 7 drops to 0. A saved day beyond a shortened calendar is
    // dropped as well.
    if (claimable == 1 || claimedUpTo > dayCount) claimedUpTo = 0;
    // While waiting, the highlight stays on the day last claimed; 0 matches no slot.
    const int today = claimable != 0 ? claimable : claimedUpTo;

    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        const DailyRewardDaySlot& slot = days[static_cast<std::size_t>(i)];
        // Slots past the end of the calendar get no prize; they keep their picture and amount but
        // still get a caption.
        const DailyPrize* prize = calendar ? calendar->PrizeOfDay(i + 1) : nullptr;
        if (auto* name = slot.dayName.get()) {
            const std::string number = std::to_string(i + 1);
            name->text = dayWording ? dayWording(number) : "Day " + number;
        }
        if (auto* picture = slot.picture.get(); picture && prize) picture->sprite = prize->sprite;
        if (auto* amount = slot.amount.get(); amount && prize) {
            if (prize->reward != 0) {
                amount->text = std::to_string(prize->reward);
            } else {
                amount->text = labelWording ? labelWording(prize->unit) : prize->unit;
            }
        }
        if (auto* tick = slot.claimedTick.get()) tick->SetActive(i + 1 <= claimedUpTo);
        if (auto* highlight = slot.todayHighlight.get()) highlight->SetActive(i + 1 == today);
    }
    if (auto* button = claimButton.get()) button->interactable = claimable != 0;
    if (auto* fade = claimFade.get()) fade->alpha = claimable != 0 ? 1.0f : waitingAlpha;
    if (auto* text = countdown.get()) {
        // Nothing claimable and no last claim means an empty calendar, so there is no moment to
        // count down to.
        if (claimable != 0 || !record.lastTime) {
            text->text.clear();
        } else {
            // Whole seconds, cut off rather than rounded, so "00:00:00" can show during the last
            // second before the claim opens.
            const auto left = duration_cast<seconds>(*record.lastTime + hours(24) - now).count();
            const std::string time = FormatWait(left);
            if (countdownWording) {
                text->text = countdownWording(time);
            } else {
                text->text = "Next reward in " + time;
            }
        }
    }
}

}  // namespace engine
