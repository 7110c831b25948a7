// The daily prizes paid into the game: coins, the dinosaur days, the park's controls after a
// dinosaur day, and the daily badge.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/store/Prefs.h"
#include "game/menu/DailyRewardHandler.h"
#include "game/menu/NotifyMark.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::menutest {
namespace {

using namespace std::chrono_literals;

// A fixed start makes the time between claims depend only on what a test does with the clock, not
// on the day it runs.
const engine::RewardTime kStart = *engine::ParseRewardTime("2025-01-01T08:00:00Z");

// A park of five, all but the first locked; a calendar of 500 coins, two dinosaur days and
// 300 coins; the handler beside it; and one daily badge on the hub.
class DailyPrizes : public MenuTest {
protected:
    void SetUp() override {
        BuildMenu({{}, {500, 1}, {800, 2}, {1200, 3}, {1500, 3}});
        // The raw pointer is taken before the move because Install receives the ownership; tests
        // keep using it to move the time.
        auto owned = std::make_unique<engine::SettableRewardClock>(kStart);
        clock = owned.get();
        engine::RewardClock::Install(std::move(owned));
        rewards = Obj("DailyRewards");
        calendar = rewards->AddComponent<engine::DailyRewardCalendar>([](auto& c) {
            // Days count from 1, so the first prize is day 1. Days 2 and 3 carry no amount and are
            // expected to unlock roster entries 2 and 4 instead.
            c.prizes = {{"Coins", 500, nullptr},
                        {"Dino2", 0, nullptr},
                        {"Dino4", 0, nullptr},
                        {"Coins", 300, nullptr}};
        });
        // The handler shares its object with the calendar, so a test that deactivates that object
        // does so for both.
        handler = rewards->AddComponent<DailyRewardHandler>();
        // Both badges start hidden, so one that is visible later must have been switched on. The
        // second keeps its default type and serves as the control.
        badge = Obj("Badge", nullptr, false);
        badge->AddComponent<NotifyMark>(
            [](NotifyMark& m) { m.type = NotifyMark::NotificationType::dailyReward; });
        parkBadge = Obj("ParkBadge", nullptr, false);
        parkBadge->AddComponent<NotifyMark>();
        // The listener captures this fixture and copies each matching line into a string, since
        // the view it gets belongs to the logger.
        logListener = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            if (line.starts_with("DayIS:")) dayLines.emplace_back(line);
        });
    }
    // The listener has to go before the fixture does, because it writes to dayLines. Once the
    // clock is uninstalled, the clock pointer must not be used.
    void TearDown() override {
        engine::Log::RemoveListener(logListener);
        engine::RewardClock::Install(nullptr);
    }

    // A new save for each case, with the park's locks drawn from it.
    void FreshSave() {
        // Replacing the store leaves the lock pictures of the previous case in place, so they are
        // redrawn here. Entry 0 is skipped because it costs nothing and has no lock to test.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        for (int entry = 1; entry < 5; ++entry) players[entry]->UpdateLockUI();
    }
    // Makes `day` the claimable one: the day before it was claimed a day ago.
    void MakeClaimable(int day) {
        // Day 1 needs no record, but it does need an empty save, so call FreshSave first. For day
        // 3 this stores LastReward as 2 and a claim time 24 hours before the clock's present.
        if (day == 1) return;
        engine::Prefs::SetString("LastRewardTime", engine::FormatRewardTime(clock->Now() - 24h));
        engine::Prefs::SetInt("LastReward", day - 1);
    }
    // A key that was never written reads as 0, so an untouched entry counts as locked.
    bool Unlocked(int entry) { return engine::Prefs::GetInt(SaveKeys::Car(entry), 0) == 1; }

    engine::SettableRewardClock* clock = nullptr;
    engine::Object* rewards = nullptr;
    engine::DailyRewardCalendar* calendar = nullptr;
    DailyRewardHandler* handler = nullptr;
    engine::Object* badge = nullptr;
    engine::Object* parkBadge = nullptr;
    std::size_t logListener = 0;
    std::vector<std::string> dayLines;
};

TEST_F(DailyPrizes, EachPrizeIsPaidOnlyWhileTheHandlerIsActive) {
    struct Case {
        const char* what;
        int day;
        bool handlerActive;
        int coins;  // after claiming with 1200 saved
        std::vector<int> unlocked;
    };
    const Case cases[] = {
        {"500 coins", 1, true, 1700, {}},
        {"day 2, no amount: roster entry 2", 2, true, 1200, {2}},
        {"another day with no amount: roster entry 4", 3, true, 1200, {4}},
        {"the handler's object inactive", 4, false, 1200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        GlobalData::SetCoins(1200);
        // The balance was written straight to the save, so the counter is refreshed by hand. In
        // the inactive case nothing is paid and the text must already read 1200.
        menu->UpdateCoinsTxt();
        MakeClaimable(c.day);
        rewards->SetActive(c.handlerActive);
        RunFrames(1);
        // Lines from the frame above are dropped, so the later comparison sees only what the claim
        // itself logs.
        dayLines.clear();

        ASSERT_EQ(calendar->Claim(), c.day);
        EXPECT_EQ(engine::Prefs::GetInt("LastReward"), c.day) << "the kit records every claim";
        EXPECT_EQ(GlobalData::Coins(), c.coins);
        EXPECT_EQ(coinText->text, std::to_string(c.coins)) << "every counter shows the balance";
        for (int entry = 1; entry < 5; ++entry) {
            // An entry is expected open only if the case lists it, and its lock must show exactly
            // the opposite. On day 1 the list is empty, so all four stay locked.
            const bool expected =
                std::find(c.unlocked.begin(), c.unlocked.end(), entry) != c.unlocked.end();
            EXPECT_EQ(Unlocked(entry), expected) << "entry " << entry;
            EXPECT_EQ(Lock(entry)->activeSelf(), !expected) << "entry " << entry;
        }
        const std::vector<std::string> logged =
            c.handlerActive ? std::vector<std::string>{"DayIS:" + std::to_string(c.day)}
                            : std::vector<std::string>{};
        EXPECT_EQ(dayLines, logged);
        rewards->SetActive(true);
    }
}

// The dinosaur day sets the park's controls for the prize's entry; the entry on show keeps
// controls that fit it.
TEST_F(DailyPrizes, AfterADinosaurDayTheParksControlsFitTheDinosaurOnShow) {
    struct Case {
        const char* what;
        int shown;
        bool buyShows;
    };
    const Case cases[] = {
        {"a locked dinosaur on show keeps BUY and gets no PLAY", 1, true},
        {"an owned dinosaur on show keeps PLAY", 0, false},
        {"the prize itself on show turns to PLAY", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        MakeClaimable(2);
        RunFrames(1);
        // The dinosaur is put on show before the claim, so the checks below see whether the claim
        // disturbs the controls already set for it.
        selection->ShowPlayer(c.shown);

        ASSERT_EQ(calendar->Claim(), 2);
        ASSERT_TRUE(Unlocked(2));
        // BUY excludes PLAY and Upgrade. With entry 2 on show, the claim itself must swap them, as
        // that entry was locked a moment earlier.
        EXPECT_EQ(buyButtons->activeSelf(), c.buyShows);
        EXPECT_EQ(playButton->activeSelf(), !c.buyShows);
        EXPECT_EQ(upgradeBtn->activeSelf(), !c.buyShows);
        EXPECT_TRUE(Highlighter(c.shown)->activeSelf());
        EXPECT_EQ(selection->activePlayer, c.shown);
    }
}

TEST_F(DailyPrizes, TheBadgeShowsWhileAPrizeWaits) {
    RunFrames(1);
    EXPECT_TRUE(badge->activeSelf()) << "checked at start: day 1 waits on a fresh save";
    EXPECT_FALSE(parkBadge->activeSelf()) << "another kind of badge is not the handler's";

    // No frame runs between the claim and the check, so the badge has to change during the claim
    // and not at a later poll.
    calendar->Claim();
    EXPECT_FALSE(badge->activeSelf()) << "checked right after the claim";

    // The claim was made at 08:00 on January 1, so this moves to 08:00 on January 2. Nothing is
    // called on the handler; only running frames can bring the badge back.
    clock->Advance(24h);
    RunSeconds(1.1);
    EXPECT_TRUE(badge->activeSelf()) << "the next day comes round with no one tapping";

    // The time is now 07:00 on January 1, one hour before the recorded claim.
    clock->Advance(-25h);
    RunSeconds(1.1);
    EXPECT_FALSE(badge->activeSelf()) << "a clock set back before the claim offers nothing";

    // Hidden and shown again, the handler goes on checking.
    rewards->SetActive(false);
    RunFrames(1);
    rewards->SetActive(true);
    // Back to 08:00 on January 2, a full day after the claim. The badge was hidden before the
    // pause, so it can show only if checking resumed.
    clock->Advance(25h);
    RunSeconds(1.1);
    EXPECT_TRUE(badge->activeSelf());
}

}  // namespace
}  // namespace game::menutest
