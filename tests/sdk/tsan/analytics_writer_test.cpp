// The analytics file's writer thread against the threads that log events, flush and read its
// counts, as the frame thread and a pause do. Built with ThreadSanitizer in trees without
// AddressSanitizer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sdk/sim/FileAnalyticsSdk.h"

namespace sdk {
namespace {

TEST(AnalyticsWriter, EventsFromSeveralThreadsAllReachTheFileWhileItIsFlushed) {
    const auto dir = std::filesystem::temp_directory_path() / "dino-tsan-analytics";
    std::filesystem::remove_all(dir);
    const auto path = dir / "analytics.jsonl";
    constexpr int kThreads = 3;
    constexpr int kEvents = 300;
    {
        FileAnalyticsSdk analytics(
            path, {.status = DependencyStatus::Available,
                   .checkLatency = 0.0,
                   .file = {.capacity = 100000, .flushInterval = std::chrono::milliseconds(2)}});
        std::vector<std::thread> loggers;
        for (int t = 0; t < kThreads; ++t) {
            loggers.emplace_back([&analytics, t] {
                for (int i = 0; i < kEvents; ++i) {
                    analytics.LogEvent("tick",
                                       {{"thread", std::int64_t{t}}, {"i", std::int64_t{i}}});
                }
            });
        }
        std::thread reader([&analytics] {
            for (int i = 0; i < 50; ++i) {
                analytics.Flush();
                (void)analytics.Count("tick");
            }
        });
        for (auto& thread : loggers) thread.join();
        reader.join();
        EXPECT_EQ(analytics.Count("tick"), kThreads * kEvents);
    }
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, kThreads * kEvents);
}

}  // namespace
}  // namespace sdk
