// The console's calendar commands: moving the clock, claiming through the panel, expecting the
// claimable day.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/DailyRewardPanel.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

namespace {

std::vector<int> claimed;

void BuildDailyScene() {
    engine::Object::Create("EventSystem")->AddComponent<engine::UiInputDispatcher>();
    auto* calendar =
        engine::Object::Create("Calendar")->AddComponent<engine::DailyRewardCalendar>();
    calendar->prizes = {{"Coins", 100, nullptr}, {"Dino", 0, nullptr}, {"Coins", 300, nullptr}};
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* daily = engine::Object::Create("Daily", canvas);
    daily->AddComponent<engine::RectTransform>();
    auto* panel = daily->AddComponent<engine::DailyRewardPanel>();
    engine::Object* claim = engine::Object::Create("Claim", daily);
    claim->AddComponent<engine::RectTransform>();
    claim->AddComponent<engine::Image>();
    panel->claimButton = claim->AddComponent<engine::Button>();
}

class ConsoleDailyTest : public ConsoleFixture {
protected:
    void SetUp() override {
        claimed.clear();
        // The signal is static and outlives the scene, so the id is kept for TearDown; a listener
        // left behind would add to the list again in the next test.
        listener_ = engine::DailyRewardCalendar::PrizeClaimed().AddListener(
            [](int day) { claimed.push_back(day); });
        Start("Console daily", BuildDailyScene);
    }
    void TearDown() override {
        engine::DailyRewardCalendar::PrizeClaimed().RemoveListener(listener_);
        // Takes the settable clock away again. Left installed, it would let the "clock advance 1"
        // of the other test pass instead of giving 2.
        engine::RewardClock::Install(nullptr);
        ConsoleFixture::TearDown();
    }
    // Called by the test and not by SetUp, because the other test needs a clock the console cannot
    // move.
    void InstallClock() {
        engine::RewardClock::Install(std::make_unique<engine::SettableRewardClock>(
            engine::DailyRewardCalendar::HeadlessStartTime()));
    }
    engine::Signal<void(int)>::ListenerId listener_ = 0;
};

TEST_F(ConsoleDailyTest, TheClockMovesBothWaysAndClaimsGoThroughThePanel) {
    InstallClock();
    // The first claim is made at 08:00 UTC on 1 January. Adding 23.5 hours gives 07:30 the next
    // day, still too early; another 0.5 makes a full 24 hours and day 2 opens. Going back 30 hours
    // lands at 02:00 on 1 January, before the claim, and nothing is claimable. The time set last,
    // 10:30 at +02:00, is 08:30 UTC, 24.5 hours after the claim.
    ASSERT_EQ(Run("expect daily claimable == 1\n"
                  "daily claim\n"
                  "expect daily claimable == 0\n"
                  "expect prefs LastReward == 1\n"
                  "expect prefs LastRewardTime == \"2025-01-01T08:00:00.0000000Z\"\n"
                  "daily claim\n"
                  "clock advance 23.5\n"
                  "expect daily claimable == 0\n"
                  "clock advance 0.5\n"
                  "expect daily claimable == 2\n"
                  "clock advance -30\n"
                  "expect daily claimable == 0\n"
                  "daily claim\n"
                  "clock set 2025-01-02T10:30:00+02:00\n"
                  "expect daily claimable == 2\n"
                  "daily claim\n"),
              0)
        << err_.str();
    // Four claim commands ran, but the second and third came while nothing was claimable, so two
    // days were reported.
    EXPECT_EQ(claimed, (std::vector<int>{1, 2})) << "a tap on a CLAIM that cannot act does nothing";
    // The time is saved in UTC, whatever offset the script used.
    EXPECT_EQ(engine::Prefs::GetString("LastRewardTime"), "2025-01-02T08:30:00.0000000Z");
    EXPECT_EQ(Run("expect daily claimable == 3\n"), 1);
    EXPECT_EQ(err_.str(), "t.qa:1: expected daily claimable == 3, got 0\n");
}

TEST_F(ConsoleDailyTest, BadWordsAndAnImmovableClockAreErrors) {
    struct Case {
        const char* script;
        int exit;
    };
    // A time without an offset or Z is refused, as are a single = and a negative day.
    const Case cases[] = {
        {"clock advance soon\n", 2},
        {"clock set tomorrow\n", 2},
        {"clock set 2025-01-01T08:00:00\n", 2},
        {"expect daily claimable = 1\n", 2},
        {"expect daily claimable == -1\n", 2},
        {"clock advance 1\n", 2},  // the system clock is not the console's to move
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.script), c.exit) << c.script << err_.str();
    engine::Object* daily = engine_->Find("Canvas/Daily");
    daily->SetActive(false);
    // The line is well formed, so an inactive panel is a failure of the run, 1, and not a refused
    // line, 2.
    EXPECT_EQ(Run("daily claim\n"), 1);
    EXPECT_EQ(err_.str(), "t.qa:1: cannot claim: no daily rewards panel is on show\n");
}

}  // namespace
