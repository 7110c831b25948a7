// The daily calendar: the claim rule, the saved time's text, the claim's order, the panel.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/DailyRewardPanel.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/Stage.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Reads a literal the test relies on. Bad text is recorded as a failure and a default time
// returned, so the caller never dereferences an empty optional. An ASSERT can't be used here,
// since it returns without a value.
RewardTime At(const char* text) {
    auto time = ParseRewardTime(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(RewardTime{});
}

const RewardTime kClaimed = At("2025-03-10T08:00:00Z");

// The rule counts elapsed time, not calendar dates. Under 24 hours nothing is claimable, from 24
// hours to just under 48 the next day is, and from 48 hours on the calendar restarts at day 1. A
// claim at 08:00 is therefore still closed at 07:59 the next morning.
TEST(ClaimableDay, FollowsTheRuleOverTime) {
    struct Case {
        const char* what;
        std::optional<RewardTime> lastTime;
        int lastDay;
        // Signed: a negative value puts the clock before the saved claim.
        RewardTicks since;
        // Days count from 1, which leaves 0 free to mean that nothing can be claimed.
        int expected;
    };
    // After day 7 comes day 1, and a saved day outside 1 to 7, such as 12 or -4, also leads to day
    // 1. A clock set back gives 0 however far it goes: -72h must not be taken for a missed day
    // because of its size.
    const Case cases[] = {
        {"never claimed", std::nullopt, 0, 0h, 1},
        {"just claimed", kClaimed, 3, 0h, 0},
        {"a minute short of a day", kClaimed, 3, 23h + 59min, 0},
        {"a day on", kClaimed, 3, 24h, 4},
        {"a minute short of two days", kClaimed, 3, 47h + 59min, 4},
        {"two days on: a missed day", kClaimed, 3, 48h, 1},
        {"a day after the last day", kClaimed, 7, 24h, 1},
        {"clock set an hour back", kClaimed, 3, -1h, 0},
        {"clock set far back", kClaimed, 3, -72h, 0},
        {"a saved day beyond the calendar", kClaimed, 12, 24h, 1},
        {"a saved day below the calendar", kClaimed, -4, 24h, 1},
    };
    for (const Case& c : cases) {
        const RewardTime now = kClaimed + c.since;
        EXPECT_EQ(ClaimableDay({c.lastTime, c.lastDay}, now, 7), c.expected) << c.what;
    }
    // Even with no earlier claim, which otherwise gives day 1.
    EXPECT_EQ(ClaimableDay({}, kClaimed, 0), 0) << "an empty calendar has nothing to claim";
}

// Any accepted offset is turned into UTC, and the output has one fixed form, so equal instants
// give equal text. The offset is subtracted: 10:00 at +02:00 is 08:00 UTC, and 01:30 at -06:30 is
// 08:00 UTC as well.
TEST(RewardTime, WritesSevenFractionDigitsAndReadsOffsets) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: not a time
    };
    // The accepted rows include a leap day, an offset that moves the time into the previous year,
    // and an instant just before 1970, where a count from that epoch is negative. The refused rows
    // include a missing zone, a point with no digits, an eighth digit, trailing text, dates that
    // don't exist, hour 24 and an offset hour of one digit.
    const Case cases[] = {
        {"2025-01-01T08:00:00.0000000Z", "2025-01-01T08:00:00.0000000Z"},
        {"2025-01-01T10:00:00.0000000+02:00", "2025-01-01T08:00:00.0000000Z"},
        {"2025-01-01T01:30:00-06:30", "2025-01-01T08:00:00.0000000Z"},
        {"2024-12-31T23:59:59.1234567Z", "2024-12-31T23:59:59.1234567Z"},
        {"2024-02-29T00:00:00.5Z", "2024-02-29T00:00:00.5000000Z"},
        {"2025-01-01T00:30:00+01:00", "2024-12-31T23:30:00.0000000Z"},
        {"1969-12-31T23:59:59.9999999Z", "1969-12-31T23:59:59.9999999Z"},
        {"", nullptr},
        {"yesterday", nullptr},
        {"2025-01-01T08:00:00", nullptr},
        {"2025-01-01T08:00:00.Z", nullptr},
        {"2025-01-01T08:00:00.12345678Z", nullptr},
        {"2025-01-01T08:00:00Z junk", nullptr},
        {"2025-13-01T08:00:00Z", nullptr},
        {"2023-02-29T08:00:00Z", nullptr},
        {"2025-01-01T24:00:00Z", nullptr},
        {"2025-01-01T08:00:00+2:00", nullptr},
    };
    for (const Case& c : cases) {
        const auto time = ParseRewardTime(c.text);
        if (!c.utc) {
            EXPECT_FALSE(time) << c.text;
            continue;
        }
        ASSERT_TRUE(time) << c.text;
        EXPECT_EQ(FormatRewardTime(*time), c.utc) << c.text;
        // Writing and reading again must give the same instant, or a saved claim would shift.
        EXPECT_EQ(ParseRewardTime(FormatRewardTime(*time)), time) << c.text;
    }
}

// The clock shows the time last set plus what has elapsed since. The source starts at 100 and the
// first reading is still exactly 08:00, so only differences count. Set also drops the 90.5 seconds
// gathered before it.
TEST(RewardClock, SettableClockRunsOnElapsedTimeAndMovesBothWays) {
    double elapsed = 100.0;
    SettableRewardClock clock(At("2025-01-01T08:00:00Z"), [&elapsed] { return elapsed; });
    EXPECT_EQ(FormatRewardTime(clock.Now()), "2025-01-01T08:00:00.0000000Z");
    elapsed += 90.5;
    EXPECT_EQ(FormatRewardTime(clock.Now()), "2025-01-01T08:01:30.5000000Z");
    clock.Advance(-30h);
    EXPECT_EQ(FormatRewardTime(clock.Now()), "2024-12-31T02:01:30.5000000Z");
    clock.Set(At("2025-06-01T12:00:00+02:00"));
    EXPECT_EQ(FormatRewardTime(clock.Now()), "2025-06-01T10:00:00.0000000Z");
    elapsed += 1.0;
    EXPECT_EQ(FormatRewardTime(clock.Now()), "2025-06-01T10:00:01.0000000Z");
}

// A scene with a three-day calendar, a clock the test moves and a store of its own.
struct CalendarTest : ::testing::Test {
    // As the first member, the stage exists before the constructor body creates objects and is
    // still there while the destructor body runs.
    stage::Stage stage;
    // Not owned: the installed RewardClock owns it, so the pointer is good until the destructor
    // installs nullptr.
    SettableRewardClock* clock = nullptr;
    DailyRewardCalendar* calendar = nullptr;
    std::vector<int> claims;
    Signal<void(int)>::ListenerId listener = 0;

    // The store and the clock are put in place before the calendar is created and the first frame
    // runs, so neither meets another store or time.
    CalendarTest() {
        Prefs::Install(PrefsStore::OpenInMemory());
        auto owned = std::make_unique<SettableRewardClock>(At("2025-01-01T08:00:00Z"));
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        clock = owned.get();
        RewardClock::Install(std::move(owned));
        calendar = Object::Create("Calendar")->AddComponent<DailyRewardCalendar>();
        // Day n is element n - 1, so day 3 is the 300 coins. The second prize has amount 0 so that
        // the panel test can see its label shown instead.
        calendar->prizes = {{"Coins", 100, nullptr}, {"Dino", 0, nullptr}, {"Coins", 300, nullptr}};
        // What a listener sees of the store when the event is raised.
        listener = DailyRewardCalendar::PrizeClaimed().AddListener([this](int day) {
            claims.push_back(day);
            // The default of -1 tells a day not yet written from any stored day.
            seenDayAtEvent = Prefs::GetInt("LastReward", -1);
        });
        stage.RunFrames(1);
    }
    // The signal is reached through a static call and outlives the fixture, while the listener
    // holds this. Left in place, it would be called on a destroyed fixture by a claim in a later
    // test.
    ~CalendarTest() override {
        DailyRewardCalendar::PrizeClaimed().RemoveListener(listener);
        RewardClock::Install(nullptr);
        Prefs::Install(nullptr);
    }
    // Starts at 0, so a -1 proves that the listener ran and found nothing stored.
    int seenDayAtEvent = 0;
};

// Claim returns the day it gave, or 0 when it gave none. Each claim is measured from the one
// before, so steps of 24 hours walk through days 1, 2 and 3 and then wrap to 1.
TEST_F(CalendarTest, ClaimRaisesTheEventThenRecordsTimeAndDay) {
    ASSERT_EQ(DailyRewardCalendar::Instance(), calendar);
    EXPECT_EQ(calendar->PrizeOfDay(1)->reward, 100);
    EXPECT_EQ(calendar->PrizeOfDay(3)->reward, 300);
    EXPECT_EQ(calendar->PrizeOfDay(0), nullptr);
    EXPECT_EQ(calendar->PrizeOfDay(4), nullptr);

    EXPECT_EQ(calendar->Claim(), 1);
    EXPECT_EQ(seenDayAtEvent, -1) << "the event comes before the claim is recorded";
    EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2025-01-01T08:00:00.0000000Z");
    EXPECT_EQ(Prefs::GetInt("LastReward"), 1);
    EXPECT_EQ(calendar->Claim(), 0) << "once a day";

    clock->Advance(24h);
    EXPECT_EQ(calendar->Claim(), 2);
    clock->Advance(24h);
    EXPECT_EQ(calendar->Claim(), 3);
    clock->Advance(24h);
    EXPECT_EQ(calendar->Claim(), 1) << "after the last day";
    // Four entries from five calls: the refused claim raised no event.
    EXPECT_EQ(claims, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(CalendarTest, AClockSetBackStoresNothingAndTheCalendarGoesOn) {
    calendar->Claim();
    // One step back is shorter than a day and one longer, since the size must make no difference.
    for (const RewardTicks back : {RewardTicks(1h), RewardTicks(30h)}) {
        clock->Advance(-back);
        EXPECT_EQ(calendar->ClaimableDayNow(), 0);
        EXPECT_EQ(calendar->Claim(), 0);
        EXPECT_EQ(Prefs::GetString("LastRewardTime"), "2025-01-01T08:00:00.0000000Z");
        EXPECT_EQ(Prefs::GetInt("LastReward"), 1);
        // Undoes the step, so the two cases don't add up and the 24 hours after the loop count
        // from exactly the time of the claim.
        clock->Advance(back);
    }
    clock->Advance(24h);
    EXPECT_EQ(calendar->Claim(), 2) << "back where it was, the calendar goes on";
    EXPECT_EQ(claims, (std::vector<int>{1, 2}));
}

// Without a readable time the saved day counts for nothing: the answer is day 1, not the day 3
// that would follow a saved 2. Asking twice must not repeat the warning.
TEST_F(CalendarTest, AnUnreadableTimeIsNoClaimWithOneWarning) {
    std::vector<std::string> warnings;
    const auto id = Log::AddListener([&warnings](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    // Written straight to the store under the keys Claim uses, to stand for a damaged save.
    Prefs::SetString("LastRewardTime", "tuesday-ish");
    Prefs::SetInt("LastReward", 2);
    EXPECT_EQ(calendar->ClaimableDayNow(), 1);
    EXPECT_EQ(calendar->ClaimableDayNow(), 1);
    Log::RemoveListener(id);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("tuesday-ish"), std::string::npos);
}

TEST_F(CalendarTest, PanelClaimsOnlyWhenClaimableAndCountsDown) {
    // Built hidden, as a scene builder fills fields before any hook runs.
    Object* panelObject = Object::Create("Panel");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<DailyRewardPanel>();
    auto* button = Object::Create("Claim")->AddComponent<Button>();
    auto* fade = button->object().AddComponent<CanvasGroup>();
    auto* countdown = Object::Create("Countdown")->AddComponent<Text>();
    std::vector<Object*> ticks, highlights;
    std::vector<Text*> names, amounts;
    for (int i = 0; i < 3; ++i) {
        ticks.push_back(Object::Create("Tick"));
        highlights.push_back(Object::Create("Today"));
        names.push_back(Object::Create("Name")->AddComponent<Text>());
        amounts.push_back(Object::Create("Amount")->AddComponent<Text>());
        panel->days.push_back({.dayName = names.back(),
                               .picture = nullptr,
                               .amount = amounts.back(),
                               .claimedTick = ticks.back(),
                               .todayHighlight = highlights.back()});
    }
    panel->claimButton = button;
    panel->claimFade = fade;
    panel->countdown = countdown;
    // From here the panel is active, with its texts, button and day entries already filled in.
    panelObject->SetActive(true);
    stage.RunFrames(1);

    EXPECT_EQ(names[2]->text, "Day 3");
    EXPECT_EQ(amounts[0]->text, "100");
    EXPECT_EQ(amounts[1]->text, "Dino") << "a prize with no amount shows its label";
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(highlights[0]->activeSelf());
    EXPECT_FALSE(ticks[0]->activeSelf());

    // No frame runs between the click and the checks, so the panel must claim and redraw within
    // the click itself.
    button->onClick.Invoke();
    EXPECT_EQ(claims, (std::vector<int>{1}));
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(ticks[0]->activeSelf());
    EXPECT_EQ(countdown->text, "Next reward in 24:00:00");
    EXPECT_EQ(fade->alpha, panel->waitingAlpha) << "CLAIM looks idle while it cannot act";
    EXPECT_EQ(panel->PressClaim(), 0);

    // The wordings are asked again at every redraw, so a language chosen meanwhile shows.
    clock->Advance(20h + 56min + 51s);
    // Each wording gets only the bare part, a time, a day number or a label, and supplies all the
    // text around it. That is why "Next reward in" is gone from the result.
    panel->countdownWording = [](std::string_view time) { return "<" + std::string(time) + ">"; };
    panel->dayWording = [](std::string_view day) { return std::string(day) + "日目"; };
    panel->labelWording = [](std::string_view label) { return "[" + std::string(label) + "]"; };
    stage.RunFrames(1);
    // 24:00:00 less 20:56:51 leaves 03:03:09.
    EXPECT_EQ(countdown->text, "<03:03:09>");
    EXPECT_EQ(names[0]->text, "1日目");
    EXPECT_EQ(amounts[1]->text, "[Dino]");
    EXPECT_EQ(amounts[2]->text, "300") << "an amount is a number in every language";

    // Completes the 24 hours exactly. Day 2 is now the claimable one, day 1 keeps its tick, and
    // the countdown is empty.
    clock->Advance(3h + 3min + 9s);
    stage.RunFrames(1);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(highlights[1]->activeSelf());
    EXPECT_TRUE(ticks[0]->activeSelf());
    EXPECT_EQ(countdown->text, "");

    // Makes 72 hours since the only claim, past the 48 hour limit, so the calendar restarts and
    // the tick of day 1 goes.
    clock->Advance(48h);
    stage.RunFrames(1);
    EXPECT_TRUE(highlights[0]->activeSelf()) << "a missed day starts again at day 1";
    EXPECT_FALSE(ticks[0]->activeSelf());
}

}  // namespace
}  // namespace engine
