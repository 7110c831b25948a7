/*
 * Decides which daily prize can be claimed and records the claim. The rule is a pure function of
 * the stored record, the time and the number of days. The component feeds it from Prefs and
 * RewardClock at each call and keeps no copy of the record, so the store stays the single source
 * of state.
 */
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

constexpr const char* kLastTimeKey = "LastRewardTime";
constexpr const char* kLastDayKey = "LastReward";

Ref<DailyRewardCalendar>& TheInstance() {
    static Ref<DailyRewardCalendar> instance;
    return instance;
}

}  // namespace

int ClaimableDay(const DailyClaimRecord& record, RewardTime now, int dayCount) {
    using namespace std::chrono_literals;
    if (dayCount <= 0) return 0;
    if (!record.lastTime) return 1;
    const auto elapsed = now - *record.lastTime;
    if (elapsed < 24h) return 0;  // also a clock set back before the claim
    if (elapsed >= 48h) return 1;
    // With 7 days, a last day of 3 gives 4, while 7 gives 8 and wraps to 1. A stored day of 0 or
    // less also falls back to 1.
    const int next = record.lastDay + 1;
    return next >= 2 && next <= dayCount ? next : 1;
}

DailyRewardCalendar* DailyRewardCalendar::Instance() {
    return TheInstance().get();
}

Signal<void(int)>& DailyRewardCalendar::PrizeClaimed() {
    static Signal<void(int)> claimed;
    return claimed;
}

void DailyRewardCalendar::OnCreate() {
    // The first calendar created keeps the place; a later one does not replace it while it is
    // there.
    if (!TheInstance()) TheInstance() = Ref<DailyRewardCalendar>(this);
}

void DailyRewardCalendar::OnDestroy() {
    if (TheInstance().get() == this) TheInstance() = {};
}

const DailyPrize* DailyRewardCalendar::PrizeOfDay(int day) const {
    if (day < 1 || day > static_cast<int>(prizes.size())) return nullptr;
    return &prizes[static_cast<std::size_t>(day - 1)];
}

DailyClaimRecord DailyRewardCalendar::Record() {
    DailyClaimRecord record;
    record.lastDay = Prefs::GetInt(kLastDayKey, 0);
    if (!Prefs::HasKey(kLastTimeKey)) return record;
    const std::string text = Prefs::GetString(kLastTimeKey);
    // An unreadable time leaves lastTime empty though lastDay is filled, and ClaimableDay() then
    // offers day 1.
    record.lastTime = ParseRewardTime(text);
    if (!record.lastTime) {
        // Said once per bad value, not once a frame while a panel asks.
        static std::string warned;
        if (warned != text) {
            warned = text;
            Log::Warning("daily rewards: the saved \"LastRewardTime\" \"" + text +
                         "\" is not a time; taking it as no claim yet");
        }
    }
    return record;
}

RewardTime DailyRewardCalendar::HeadlessStartTime() {
    // 2025-01-01T08:00:00Z
    const RewardTime earliest{std::chrono::seconds(1735718400)};
    const auto saved = Record().lastTime;
    return saved && *saved > earliest ? *saved : earliest;
}

int DailyRewardCalendar::ClaimableDayNow() const {
    return ClaimableDay(Record(), RewardClock::Current().Now(), static_cast<int>(prizes.size()));
}

int DailyRewardCalendar::Claim() {
    // Read once, so the moment that passed the check is the very moment stored.
    const RewardTime now = RewardClock::Current().Now();
    const int day = ClaimableDay(Record(), now, static_cast<int>(prizes.size()));
    if (day == 0) return 0;
    // While listeners run, Record() still returns the previous claim.
    PrizeClaimed().Invoke(day);
    Prefs::SetString(kLastTimeKey, FormatRewardTime(now));
    Prefs::SetInt(kLastDayKey, day);
    Prefs::Flush();
    return day;
}

}  // namespace engine
