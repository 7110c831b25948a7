#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
    EXPECT_EQ(Run({"--headless", "--autoplay", "1", "--report", report.string()}, data), 0)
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

// Everything the autopilot did went through the stick and the on-screen buttons: played back
// as a script on a fresh save, its recording leaves the very same saved game.
TEST_F(AutoplayTest, ItsRecordingPlaysBackToTheSameGame) {
    const fs::path played = root_ / "played", replayed = root_ / "replayed";
    const fs::path script = root_ / "pressed.qa";
    ASSERT_EQ(Run({"--headless", "--autoplay", "1", "--record", script.string()}, played), 0)
        << err_.str();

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
    for (const char* control : {"\"Canvas/Instructions/Start\"", "\"Canvas/Controls/Attack\""}) {
        EXPECT_NE(std::find(taps.begin(), taps.end(), control), taps.end()) << control;
    }

    ASSERT_EQ(
        Run({"--headless", "--scene", "MainScene art", "--script", script.string()}, replayed), 0)
        << err_.str();
    const std::string original = SavedGame(played);
    EXPECT_NE(original.find("QuestId\tint\t1\n"), std::string::npos) << original;
    EXPECT_EQ(SavedGame(replayed), original);
}

}  // namespace
