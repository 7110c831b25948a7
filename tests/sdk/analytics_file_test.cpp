/*
 * Drives a queued JSON lines writer and the analytics service that logs events as such lines, and
 * judges both by what lands on disk. Appending puts a line in a queue; a flush, the writer's
 * interval, a pause of the app or the writer's destruction brings it to the file, and the tests
 * take these routes one at a time. ErrorLines is created before the writer it listens to, so it
 * still hears what is logged while the writer goes away. The service tests also need a stage,
 * whose frames carry the pause and the dependency answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/sim/FileAnalyticsSdk.h"
#include "sdk/sim/JsonLinesFile.h"
#include "support/Stage.h"

namespace sdk {
namespace {

// Longer than any stall of a loaded test machine: the answer, not the wait, is under test.
constexpr std::chrono::seconds kPatient{10};

// The directory is named after the running test, so this works only inside one. A second call in
// the same test wipes what the first one's path held.
std::filesystem::path Scratch(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() / "dino-sdk-tests" / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    // A file that does not exist fails the first read and gives an empty list, which lets callers
    // poll for a file still to come.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every error line logged while it lives.
class ErrorLines {
public:
    ErrorLines() {
        engine::Log::SetEcho(false);
        engine::Log::SetEnabled(true);
        // The listener keeps `this`, so it must be removed before the members go. The lock is
        // there because a line may be logged on another thread than the one reading `lines_`.
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Error) return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~ErrorLines() { engine::Log::RemoveListener(id_); }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::size_t id_ = 0;
};

TEST(JsonLinesFile, LinesArriveInOrderAndNoFileIsMadeForNone) {
    const auto path = Scratch("lines.jsonl");
    {
        JsonLinesFile file(path, "test");
        EXPECT_TRUE(file.Flush(kPatient));
        EXPECT_FALSE(std::filesystem::exists(path));
        file.Append(R"({"n":1})");
        file.Append(R"({"n":2})");
        EXPECT_TRUE(file.Flush(kPatient));
        EXPECT_EQ(LinesOf(path), (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));
        // Left unflushed on purpose: only the end of this block can bring the third line to the
        // file.
        file.Append(R"({"n":3})");
    }
    // Going away writes what was still queued, after what the file already held.
    EXPECT_EQ(LinesOf(path).size(), 3u);
    JsonLinesFile again(path, "test");
    again.Append(R"({"n":4})");
    again.Flush(kPatient);
    EXPECT_EQ(LinesOf(path).back(), R"({"n":4})");
}

TEST(JsonLinesFile, TheWriterTakesTheQueueWithinASecondUnasked) {
    const auto path = Scratch("lines.jsonl");
    JsonLinesFile file(path, "test",
                       {.capacity = 100, .flushInterval = std::chrono::milliseconds(20)});
    file.Append("{}");
    // Gives up after about a second (200 × 5 ms), fifty times the interval of 20 ms. No flush is
    // called, so a count above zero can only come from the writer waking by itself.
    for (int i = 0; i < 200 && file.written() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(file.written(), 1u);
}

TEST(JsonLinesFile, AFullDiskDropsTheEventsWithOneErrorLine) {
    ErrorLines errors;
    JsonLinesFile file("/dev/full", "analytics");
    for (int i = 0; i < 3; ++i) {
        file.Append(R"({"event":"x"})");
        // Flushing after every line makes three separate failed writes, which must still log one
        // error between them. Flush answers true although the line was lost: it tells that the
        // queue was dealt with, not that the disk took it.
        EXPECT_TRUE(file.Flush(kPatient));
    }
    EXPECT_EQ(file.dropped(), 3u);
    EXPECT_EQ(file.written(), 0u);
    auto lines = errors.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics: cannot write to /dev/full"), std::string::npos);
}

TEST(JsonLinesFile, AWriterThatCannotKeepUpDropsNewLinesWithOneErrorLine) {
    ErrorLines errors;
    const auto path = Scratch("lines.jsonl");
    // A writer that waits an hour between batches and a queue of four: what the queue cannot
    // hold before the writer wakes is lost.
    JsonLinesFile file(path, "analytics", {.capacity = 4, .flushInterval = std::chrono::hours(1)});
    for (int i = 0; i < 8; ++i) file.Append("{}");
    EXPECT_TRUE(file.Flush(kPatient));
    // How many lines are lost depends on when the writer runs. It may take some while the loop is
    // still appending, so only the four that fit the queue are certain, and there may be no loss
    // and no error line at all.
    EXPECT_GE(file.written(), 4u);
    EXPECT_EQ(file.written() + file.dropped(), 8u);
    EXPECT_EQ(LinesOf(path).size(), file.written());
    EXPECT_LE(errors.lines().size(), 1u);
}

TEST(FileAnalyticsSdk, AnEventIsOneLineWithItsParametersInTheirOrder) {
    // Parameters keep the order of the list: sorted by name, "count" would come before "value".
    // The integer 3 is written without a decimal point, and text is quoted.
    EXPECT_EQ(FileAnalyticsSdk::JsonLine("ad_impression", {{"ad_platform", std::string("m")},
                                                           {"value", 0.0125},
                                                           {"count", std::int64_t{3}},
                                                           {"currency", std::string("USD")}}),
              R"({"event":"ad_impression","params":{"ad_platform":"m","value":0.0125,)"
              R"("count":3,"currency":"USD"}})");
    EXPECT_EQ(FileAnalyticsSdk::JsonLine("menu", {}), R"({"event":"menu","params":{}})");
    // A name the game never writes still makes a line a reader can parse.
    EXPECT_EQ(FileAnalyticsSdk::JsonLine("q\"uote\n", {}), R"({"event":"q\"uote\n","params":{}})");
}

TEST(FileAnalyticsSdk, TheAppGoingToTheBackgroundWritesWhatIsQueued) {
    stage::Stage stage;
    const auto path = Scratch("analytics.jsonl");
    FileAnalyticsSdk analytics(path,
                               {.status = DependencyStatus::Available,
                                .checkLatency = 0.25,
                                .file = {.capacity = 64, .flushInterval = std::chrono::hours(1)}});
    analytics.Attach(stage.engine());
    analytics.LogEvent("level_start", {{"levelID", std::int64_t{4}}});
    stage.engine().QueueAppPause(true);
    stage.RunFrames(1);
    // The writer sleeps for an hour unless asked: only the pause can have woken it.
    for (int i = 0; i < 1000 && LinesOf(path).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(LinesOf(path),
              (std::vector<std::string>{R"({"event":"level_start","params":{"levelID":4}})"}));
    EXPECT_EQ(analytics.Count("level_start"), 1);
    analytics.Detach();
}

TEST(FileAnalyticsSdk, TheDependencyCheckAnswersOnTheMainThreadAfterItsLatency) {
    stage::Stage stage;
    FileAnalyticsSdk analytics(
        Scratch("a.jsonl"),
        {.status = DependencyStatus::UnavailableMissing, .checkLatency = 0.5, .file = {}});
    analytics.Attach(stage.engine());
    std::vector<DependencyStatus> answers;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
    // 0.4 s is short of the latency of 0.5 s and 0.6 s is past it. The callback fills `answers`
    // without a lock, which is sound only while it runs inside the frames driven here.
    stage.RunSeconds(0.4);
    EXPECT_TRUE(answers.empty());
    stage.RunSeconds(0.2);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing}));
    analytics.Detach();
}

}  // namespace
}  // namespace sdk
