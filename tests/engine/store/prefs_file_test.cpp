// What only the file store has: its directory, its write-ahead log and the checkpoints.

#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine::store_test {
namespace {

using namespace std::chrono_literals;

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(PrefsFile, MakesItsDirectoryOrPlaysOnUntilItCan) {
    struct Case {
        const char* name;
        const char* relativePath;
        bool onDisk;
    };
    const Case cases[] = {
        {"missing directories are made", "a/b/c/prefs.sqlite", true},
        {"a file stands where the directory should be", "blocker/sub/prefs.sqlite", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir / "blocker", "a plain file");
        const fs::path path = dir / c.relativePath;
        LogCapture log;
        auto store =
            PrefsStore::OpenFile(path, {.vfs = {}, .retry = {.first = 10ms, .longest = 20ms}});
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins", 0), 3);
        EXPECT_EQ(store->Path(), path);
        EXPECT_EQ(store->Backlog().unread, !c.onDisk);
        if (!c.onDisk) {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_THAT(log.Errors()[0], HasSubstr(path.parent_path().string()));
            EXPECT_FALSE(store->Flush(kFlushWait));
            // Once the way is clear, the session's writes reach a file of their own.
            fs::remove(dir / "blocker");
            EXPECT_TRUE(store->Flush(kFlushWait));
            EXPECT_FALSE(store->Backlog().unread);
        }
        store.reset();
        EXPECT_EQ(PrefsStore::OpenFile(path)->GetInt("coins", 0), 3);
        EXPECT_EQ(log.Errors().size(), c.onDisk ? 0u : 1u);
    }
}

TEST(PrefsFile, OnlyTheWriterCheckpointsAndOnlyPastItsThreshold) {
    constexpr int kWrites = 1200;  // past SQLite's own automatic checkpoint at 1000 pages
    struct Case {
        const char* name;
        int checkpointPages;
        bool checkpoints;
    };
    const Case cases[] = {
        {"threshold never reached", 1 << 30, false},
        {"low threshold", 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        const fs::path wal = dir / "prefs.sqlite-wal";
        auto store = PrefsStore::OpenFile(path, {.vfs = {}, .checkpointPages = c.checkpointPages});
        EXPECT_EQ(QueryFile(path, "PRAGMA journal_mode"), "wal");
        const auto emptySize = fs::file_size(path);
        for (int i = 0; i < kWrites; ++i) {
            store->SetInt("score." + std::to_string(i), i);
            ASSERT_TRUE(store->Flush(kFlushWait));  // one commit per write
        }

        if (!c.checkpoints) {
            // Each commit appends at least one page to the log, and none has gone back.
            EXPECT_GE(fs::file_size(wal) / (4096 + 24), std::uintmax_t{kWrites});
            EXPECT_EQ(fs::file_size(path), emptySize);
            continue;
        }
        // The writer checkpoints after the flushed batch; give it ample time to copy pages back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fs::file_size(path) == emptySize && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(fs::file_size(path), emptySize);
    }
}

}  // namespace
}  // namespace engine::store_test
