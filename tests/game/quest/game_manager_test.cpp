/*
 * Covers the manager of a quest run from start to exit: choosing the quest and the dinosaur,
 * paying out, keeping streaks, saving, pausing and leaving the scene. Saved values and world
 * settings are put in place first, because Start reads them while it builds the scene. An ending
 * then writes its results back to the save, and the tests compare them with what was stored
 * before. The isGameEnded flag lets only the first ending count, so tests that need another one in
 * the same run clear it by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/FlushWatch.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

using questtest::QuestWorld;

// std::stoi throws when the text does not begin with a number, so an empty or unfilled label fails
// the test instead of reading as zero.
int Shown(const engine::Ref<engine::Text>& text) {
    return std::stoi(text->text);
}

TEST_F(QuestWorld, RunStartPlacesTheSelectedDinosaurAtTheQuestStartAndFramesIt) {
    players = {questtest::PlayerPrefab("Raptor"), questtest::PlayerPrefab("Stego")};
    // The saved id is a zero-based index into the roster, so 1 selects the second dinosaur.
    GlobalData::SetPlayerID(1);
    quest.start = {12.0f, 0.0f, -4.0f};
    quest.startHeading = 90.0f;
    Start();

    EXPECT_EQ(player().name, "Stego");
    EXPECT_FLOAT_EQ(player().transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(player().transform().position().z, -4.0f);
    EXPECT_NEAR(player().transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(SmoothFollow::ins->target.get(), &player());
    const int member = group().FindMember(&player());
    ASSERT_GE(member, 0);
    EXPECT_FLOAT_EQ(group().members[member].weight, 1.5f);
    EXPECT_FLOAT_EQ(group().members[member].radius, 35.0f);
}

TEST_F(QuestWorld, TestSwitchesOverrideTheSavedQuestAndDinosaur) {
    players = {questtest::PlayerPrefab("Raptor"), questtest::PlayerPrefab("Stego")};
    GlobalData::SetPlayerID(1);
    GlobalData::SetQuestId(3);
    questNumber = 7;
    tuneManager = [](GameManager& g) {
        g.isTestLevel = true;
        g.testId = 7;
        g.isTestPlayer = true;
        g.testPlayer = 0;
    };
    Start();

    EXPECT_EQ(gm().questId, 7);
    ASSERT_TRUE(gm().currentQuest);
    EXPECT_EQ(player().name, "Raptor");
    // A test level still moves the saved progress on from the saved number, not from its own.
    gm().QuestComplete();
    EXPECT_EQ(GlobalData::QuestId(), 4);
}

// A saved quest number, the quest that must be played for it, and the number that completion must
// save.
struct Advance {
    int saved;
    int played;
    int next;
};

class QuestNumber : public QuestWorld, public ::testing::WithParamInterface<Advance> {};

// A saved number outside 0..49 once loaded no quest at all: a dead scene with no word.
TEST_P(QuestNumber, TheSavedQuestOrTheNearestPlaysAndCompletionMovesOnFromIt) {
    std::vector<std::string> warnings;
    // The listener writes into a local vector, so it has to be removed before the function can
    // return. That is why its removal comes ahead of the first ASSERT, which leaves the function
    // on failure.
    const std::size_t listener = engine::Log::AddListener([&](engine::LogLevel level, auto line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    GlobalData::SetQuestId(GetParam().saved);
    questNumber = GetParam().played;
    Start();
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(gm().currentQuest) << "the quest played is loaded";
    EXPECT_EQ(gm().questId, GetParam().played);
    EXPECT_EQ(GlobalData::QuestId(), GetParam().saved) << "the save is the game's to write";
    // Playing a different quest from the saved one must be reported exactly once, and an ordinary
    // start must not warn.
    EXPECT_EQ(warnings.size(), GetParam().played == GetParam().saved ? 0u : 1u);

    gm().QuestComplete();
    EXPECT_EQ(GlobalData::QuestId(), GetParam().next);
    // Counts completions and not quest numbers, so it is 1 in each of the cases.
    EXPECT_EQ(GlobalData::QuestId_Global(), 1);
}

// Quest 49 is the last, and completing it leads back to 15, not to 0. A number above the range,
// such as 60, plays 15 and moves on to 16, while one below it, such as -3, plays 0 and moves on to
// 1.
INSTANTIATE_TEST_SUITE_P(Quests, QuestNumber,
                         ::testing::Values(Advance{0, 0, 1}, Advance{48, 48, 49},
                                           Advance{49, 49, 15}, Advance{60, 15, 16},
                                           Advance{-3, 0, 1}));

TEST_F(QuestWorld, ADinosaurOutsideTheRosterPlaysTheFirstAndLeavesTheSave) {
    players = {questtest::PlayerPrefab("Raptor"), questtest::PlayerPrefab("Stego")};
    // With two dinosaurs the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int saved : {2, -1, 1000}) {
        GlobalData::SetPlayerID(saved);
        Start();
        ASSERT_TRUE(gm().currentPlayer) << saved;
        EXPECT_EQ(player().name, "Raptor") << saved;
        EXPECT_EQ(GlobalData::PlayerID(), saved);
    }
}

// Draws the two rolls in advance, then restores the seed so that QuestComplete meets the same
// numbers. This holds only while it draws gold first, silver second and nothing before them. The
// upper bound of a roll is excluded: gold is at most 300 + 1199 = 1499, and silver at most 150 +
// 100 + 399 = 649.
TEST_F(QuestWorld, CompletionRollsGoldThenSilverOnTopOfTheKillTotals) {
    Start();
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const int goldRoll = engine::Random::Range(900, 1200);
        const int silverRoll = engine::Random::Range(200, 400);

        engine::Random::InitState(seed);
        // Without this, each round after the first would be ignored as a second ending.
        gm().isGameEnded = false;
        gm().gameCoins = 300;
        gm().silverCoins = 150;
        gm().xp = 3;
        // The saved coins grow from round to round, so only the difference shows what this win
        // paid.
        const int coinsBefore = GlobalData::Coins();
        gm().QuestComplete();

        const int gold = Shown(hud().goldenCoinsTxt);
        const int silver = Shown(hud().silverCoinsTxt);
        ASSERT_EQ(gold, 300 + goldRoll) << "seed " << seed;
        ASSERT_EQ(silver, 250 + silverRoll) << "seed " << seed;
        ASSERT_GE(gold, 1200);
        ASSERT_LE(gold, 1499);
        ASSERT_GE(silver, 450);
        ASSERT_LE(silver, 649);
        ASSERT_EQ(Shown(hud().xpTxt), 13);
        ASSERT_EQ(GlobalData::Coins() - coinsBefore, gold);
    }
}

TEST_F(QuestWorld, FailureResetsOnlyTheGlobalStreakAndTheFirstEndingIsFinal) {
    GlobalData::SetWinStreak_Global(4);
    GlobalData::SetWinStreak_Local(4);
    Start();

    gm().QuestComplete();
    gm().QuestFail();
    EXPECT_EQ(GlobalData::WinStreak_Global(), 5) << "a failure after the win is ignored";
    EXPECT_EQ(GlobalData::WinStreak_Local(), 5);

    // Reopens the run so that the failure counts this time. It clears the global streak and leaves
    // the local one at 5.
    gm().isGameEnded = false;
    gm().QuestFail();
    EXPECT_EQ(GlobalData::WinStreak_Global(), 0);
    EXPECT_EQ(GlobalData::WinStreak_Local(), 5);
    const int questAfterFail = GlobalData::QuestId();
    gm().QuestComplete();
    EXPECT_EQ(GlobalData::QuestId(), questAfterFail) << "a win after the failure is ignored";
}

TEST_F(QuestWorld, EitherEndingFlushesTheProgressItSaved) {
    auto store = std::make_unique<engine::store_test::FlushWatch>([](const engine::PrefsStore&) {
        return "quest " + std::to_string(GlobalData::QuestId()) + ", streak " +
               std::to_string(GlobalData::WinStreak_Global()) +
               (GlobalData::Coins() > 0 ? ", paid" : ", unpaid");
    });
    // Ownership moves to Prefs in the next line; this plain pointer stays usable as long as the
    // store is installed.
    auto* watch = store.get();
    engine::Prefs::Install(std::move(store));
    GlobalData::SetWinStreak_Global(2);
    Start();
    // Drops flushes made while the world was starting, so that the counts below belong to the
    // endings alone.
    watch->flushes.clear();

    gm().QuestComplete();
    ASSERT_EQ(watch->flushes.size(), 1u);
    // The text is built from the save at the moment of the flush, so it shows that quest, streak
    // and payment were written before it. A flush made too early would hold an older value.
    EXPECT_EQ(watch->flushes[0].held, "quest 1, streak 3, paid");
    gm().isGameEnded = false;
    gm().QuestFail();
    ASSERT_EQ(watch->flushes.size(), 2u);
    // The coins here are still those of the win; the failure changes only the streak.
    EXPECT_EQ(watch->flushes[1].held, "quest 1, streak 0, paid");
}

TEST_F(QuestWorld, PauseStopsGameTimeNextReloadsTheQuestAndHomeKeepsTheTimeScale) {
    engine::SceneManager::Register("Menu", [] { engine::Object::Create("MenuRoot"); });
    Start();
    Frames(1);

    gm().QuestPause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm().QuestResume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Refers to this particular manager, so its turning empty proves that the scene was rebuilt
    // and not merely resumed.
    engine::Ref<GameManager> first = GameManager::ins;
    gm().QuestPause();
    gm().Next();
    Frames(2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(GameManager::ins) << "the game scene was built again";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    gm().QuestPause();
    gm().Home();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
    EXPECT_FALSE(GameManager::ins);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the menu resets it, not Home";
}

}  // namespace
}  // namespace game
