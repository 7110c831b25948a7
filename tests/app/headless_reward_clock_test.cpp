// A headless run's calendar clock: it starts at the later of 2025-01-01T08:00:00Z and the
// saved claim, and runs on with the frames, a paused game included.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/App.h"
#include "engine/kits/dailyrewards/RewardTime.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HeadlessRewardClock : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("dino-reward-clock-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int RunScript(const std::string& text) {
        const fs::path script = dir_ / "run.qa";
        std::ofstream(script) << text;
        out_.str("");
        err_.str("");
        return app::Main({"--headless", "--data-dir", Data(), "--script", script.string()}, out_,
                         err_);
    }
    std::string Saved(const std::string& key) {
        std::ostringstream out, err;
        EXPECT_EQ(app::Main({"prefs", "get", key, "--data-dir", Data()}, out, err), 0) << err.str();
        std::string value = out.str();
        if (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
    std::string Data() const { return (dir_ / "data").string(); }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(HeadlessRewardClock, RunsThroughAPauseAndALaterRunStartsAtTheSavedClaim) {
    // Half a minute on the pause panel, where the game's time stands still, then the claim.
    ASSERT_EQ(RunScript("prefs set TutorialLevel int 1\n"
                        "scene \"MainScene art\"\n"
                        "frames 1\n"
                        "start quest\n"
                        "frames 1\n"
                        "tap \"Canvas/Controls/Pause\"\n"
                        "run 30\n"
                        "expect active \"Canvas/Pause\" true\n"
                        "scene Menu\n"
                        "frames 2\n"
                        "tap \"Canvas/Menu/Daily\"\n"
                        "frames 1\n"
                        "daily claim\n"
                        "expect prefs LastReward == 1\n"),
              0)
        << out_.str() << err_.str();
    const auto claimed = engine::ParseRewardTime(Saved("LastRewardTime"));
    ASSERT_TRUE(claimed) << Saved("LastRewardTime");
    const auto start = *engine::ParseRewardTime("2025-01-01T08:00:00Z");
    EXPECT_GE(*claimed - start, engine::RewardTicks(30s));
    EXPECT_LT(*claimed - start, engine::RewardTicks(40s));

    // Started at 08:00:00 again, a day later would still be short of the claim's day.
    ASSERT_EQ(RunScript("scene Menu\n"
                        "frames 1\n"
                        "expect daily claimable == 0\n"
                        "clock advance 24\n"
                        "expect daily claimable == 2\n"),
              0)
        << out_.str() << err_.str();
}

}  // namespace
