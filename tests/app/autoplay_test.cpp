#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        root_ = fs::temp_directory_path() /
                ("dino-autoplay-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        engine::Log::SetEcho(true);
    }

    int Run(std::vector<std::string> args, const fs::path& data) {
        args.push_back("--data-dir");
        args.push_back(data.string());
        out_.str("");
        err_.str("");
        return app::Main(args, out_, err_);
    }
    std::string SavedGame(const fs::path& data) {
        Run({"prefs", "list"}, data);
        return out_.str();
    }

    fs::path root_;
    std::ostringstream out_, err_;
};

struct QuestCase {
    const char* quest;
    const char* line;  // the start of its progress line
};

class AutoplayWins : public AutoplayTest, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(AutoplayWins, OneQuestOfEachKind) {
    const fs::path data = root_ / "save";
    ASSERT_EQ(Run({"prefs", "set", "QuestId", "int", GetParam().quest}, data), 0);
    const fs::path report = root_ / "report.md";
    EXPECT_EQ(Run({"--headless", "--scene", "MainScene art", "--autoplay", "1", "--report",
                   report.string()},
                  data),
              0)
        << err_.str();
    EXPECT_NE(out_.str().find(GetParam().line), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("autoplay: won 1 of 1 quests"), std::string::npos) << out_.str();
    std::ifstream written(report);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_NE(text.str().find("| " + std::string(GetParam().quest) + " | "), std::string::npos)
        << text.str();
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoplayWins,
                         ::testing::Values(QuestCase{"1", "quest 1 ordinary: won"},
                                           QuestCase{"3", "quest 3 boss: won"},
                                           QuestCase{"4", "quest 4 bonus: won"}),
                         [](const auto& info) { return "Quest" + std::string(info.param.quest); });

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct RecordingCase {
    const char* name;
    std::vector<std::string> scene;     // the arguments that pick where it starts
    std::vector<std::string> controls;  // taps the recording must hold
};

class AutoplayRecording : public AutoplayTest,
                          public ::testing::WithParamInterface<RecordingCase> {};

// Everything the autopilot did went through the stick and the on-screen buttons: played back
// as a script on a fresh save, its recording leaves the very same saved game, whether it
// played a quest only or took the way from the consent panel through the menu and the film.
TEST_P(AutoplayRecording, PlaysBackToTheSameGame) {
    const fs::path played = root_ / "played", replayed = root_ / "replayed";
    const fs::path script = root_ / "pressed.qa";
    std::vector<std::string> args = GetParam().scene;
    for (const char* arg : {"--headless", "--autoplay", "1", "--record"}) args.emplace_back(arg);
    args.push_back(script.string());
    ASSERT_EQ(Run(args, played), 0) << err_.str();

    std::ifstream file(script);
    std::string line;
    std::vector<std::string> taps;
    int sticks = 0;
    while (std::getline(file, line)) {
        const std::string word = line.substr(0, line.find(' '));
        ASSERT_TRUE(word == "frames" || word == "hold" || word == "release" || word == "tap" ||
                    word == "press")
            << line;
        if (word == "hold") ++sticks;
        if (word == "tap") taps.push_back(line.substr(4));
    }
    EXPECT_GT(sticks, 0);
    for (const std::string& control : GetParam().controls) {
        EXPECT_NE(std::find(taps.begin(), taps.end(), "\"" + control + "\""), taps.end())
            << control;
    }

    std::vector<std::string> replay = GetParam().scene;
    for (const char* arg : {"--headless", "--script"}) replay.emplace_back(arg);
    replay.push_back(script.string());
    ASSERT_EQ(Run(replay, replayed), 0) << err_.str();
    const std::string original = SavedGame(played);
    EXPECT_NE(original.find("QuestId\tint\t1\n"), std::string::npos) << original;
    EXPECT_EQ(SavedGame(replayed), original);
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, AutoplayRecording,
    ::testing::Values(RecordingCase{"QuestsOnly",
                                    {"--scene", "MainScene art"},
                                    {"Canvas/Instructions/Start", "Canvas/Controls/Attack"}},
                      RecordingCase{"Journey",
                                    {},
                                    {"Canvas/ConsentPanel/Accept", "Canvas/Menu/Play",
                                     "Canvas/Instructions/Start", "Canvas/Tutorial/Window/TryIt",
                                     "Canvas/Controls/Attack"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line is found after the one before it in the log.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" after " << at << " in\n" << log;
        at = found + line.size();
    }
}

// From a fresh save the autopilot takes the player's way: the consent, the splash, the menu
// with the first day's prize claimed, the first dinosaur's film and the first quest with its
// tutorial. The event log tells it in that order, each key under what changed it.
TEST_F(AutoplayTest, TheJourneyFromAFreshSaveIsLoggedInOrder) {
    const fs::path data = root_ / "save", events = root_ / "events.log";
    ASSERT_EQ(Run({"--headless", "--autoplay", "1", "--events", events.string()}, data), 0)
        << err_.str();
    const std::string log = ReadFile(events);
    EXPECT_EQ(log.rfind("scene Consent\n"
                        "tap Canvas/ConsentPanel/Accept\n"
                        "  save UserConsent = 1\n"
                        "scene Splash\n"
                        "scene Menu\n",
                        0),
              0u)
        << log;
    ExpectInOrder(log, {"scene Menu\n", "  save FirstOpen = 1\n", "tap Canvas/Menu/Daily\n",
                        "tap Canvas/Daily/Claim\n", "  save LastReward = 1\n",
                        "tap Canvas/Daily/Close\n", "tap Canvas/Menu/Play\n",
                        "  save CutScene0 = 1\n", "scene Intro\n", "scene MainScene art\n",
                        "quest 0 start\n", "quest 0 ordinary won", "  save TutorialLevel = 1\n"});
}

// Back in the menu with coins from a win, it opens the park, upgrades the selected dinosaur
// while 200 coins stay in hand, and plays from the park; the dinosaur has had its film.
TEST_F(AutoplayTest, TheParkSpendsDownToTheReserveThenPlays) {
    const fs::path data = root_ / "save", events = root_ / "events.log";
    for (auto [key, value] :
         {std::pair{"GameCoins", "1375"}, {"TutorialLevel", "1"}, {"CutScene0", "1"}}) {
        ASSERT_EQ(Run({"prefs", "set", key, "int", value}, data), 0);
    }
    ASSERT_EQ(Run({"--headless", "--scene", "Menu", "--autoplay", "1", "--events", events.string()},
                  data),
              0)
        << err_.str();
    const std::string log = ReadFile(events);
    ExpectInOrder(log, {"scene Menu\n", "tap Canvas/Menu/Park\n", "tap Park/Info/Upgrade\n",
                        "  save health_pref0 = 50\n", "tap Park/Info/PlayButton/Play\n",
                        "scene MainScene art\n", "quest 0 start\n"});
    EXPECT_EQ(log.find("scene Intro"), std::string::npos) << log;
    // The upgrades cost 300 each: it spent down to its reserve and no further.
    const std::size_t play = log.find("tap Park/Info/PlayButton/Play");
    const std::size_t spent = log.rfind("  save GameCoins ", play);
    ASSERT_NE(spent, std::string::npos) << log;
    const int kept = std::stoi(log.substr(log.find("-> ", spent) + 3));
    EXPECT_GE(kept, 200) << log;
    EXPECT_LT(kept, 200 + 300) << log;
}

}  // namespace
