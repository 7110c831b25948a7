/*
 * Checks that log messages reach listeners at their level, that the global switch mutes them, and
 * that work posted to the main thread waits for the start of the next frame. Echo and the on/off
 * switch are global to the log, so each log test turns echo off and a scoped listener puts the
 * switch back.
 */
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "support/Stage.h"

namespace {

using engine::Log;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Listens for as long as it lives, and switches the log back on when done.
class Listening {
public:
    explicit Listening(Log::Listener listener) : id_(Log::AddListener(std::move(listener))) {}
    // Unregisters before the captured locals die, as long as the listener is declared after them,
    // and undoes a SetEnabled(false) even when a test returns early.
    ~Listening() {
        Log::RemoveListener(id_);
        Log::SetEnabled(true);
    }

private:
    std::size_t id_;
};

TEST(Log, ListenersHearEachLevel) {
    Log::SetEcho(false);
    std::vector<std::pair<LogLevel, std::string>> heard;
    Listening l([&](LogLevel level, std::string_view m) { heard.emplace_back(level, m); });
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Write(LogLevel::Warning, "written");
    EXPECT_THAT(heard, ElementsAre(std::pair{LogLevel::Info, std::string("i")},
                                   std::pair{LogLevel::Warning, std::string("w")},
                                   std::pair{LogLevel::Error, std::string("e")},
                                   std::pair{LogLevel::Warning, std::string("written")}));
}

TEST(Log, TheGlobalSwitchSilencesListenersToo) {
    Log::SetEcho(false);
    std::vector<std::string> heard;
    Listening l([&](LogLevel, std::string_view m) { heard.emplace_back(m); });
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    // Dropped for good, not kept until the log is back on.
    Log::Error("while off");
    Log::SetEnabled(true);
    Log::Info("back on");
    EXPECT_THAT(heard, ElementsAre("back on"));
}

// The warning logged from inside the listener is not delivered back to it, or calls would grow
// without end. The second message shows that delivery works again once the first call has
// returned.
TEST(Log, AListenerThatLogsIsNotReentered) {
    Log::SetEcho(false);
    int calls = 0;
    Listening chatty([&](LogLevel, std::string_view m) {
        ++calls;
        Log::Warning("heard: " + std::string(m));
    });
    Log::Info("once");
    EXPECT_EQ(calls, 1);
    Log::Info("twice");
    EXPECT_EQ(calls, 2);
}

TEST(Log, IsSafeFromManyThreads) {
    Log::SetEcho(false);
    // Atomic, since the listener may run on several threads at once; 4 threads of 200 lines make
    // 800.
    std::atomic<int> heard{0};
    Listening l([&](LogLevel, std::string_view) { ++heard; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) Log::Info("line");
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(heard.load(), 800);
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    stage::Stage s;
    stage::Spawn("A");
    s.RunFrames(1);
    s.TakeCalls();

    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::uint64_t ranInFrame = 0;
    std::thread sdk([&] {
        engine::MainThread::Post([&] {
            ranOn.push_back(std::this_thread::get_id());
            ranInFrame = engine::Time::frameCount();
            stage::Stage::Record("posted");
            // Posted while the queue drains: waits for the frame after.
            engine::MainThread::Post([] { stage::Stage::Record("posted again"); });
        });
    });
    // Once joined, the work is surely queued, yet it has not run, as no frame has begun.
    sdk.join();
    EXPECT_THAT(s.calls, IsEmpty());

    s.RunFrames(1);
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], main);
    // One frame ran before the post, so the next is number 2.
    EXPECT_EQ(ranInFrame, 2u);
    ASSERT_FALSE(s.calls.empty());
    EXPECT_EQ(s.calls.front(), "posted");
    EXPECT_EQ(s.Count("posted again"), 0);
    s.TakeCalls();

    s.RunFrames(1);
    EXPECT_EQ(s.calls.front(), "posted again");
}

}  // namespace
