// The writer thread against the frame thread: the queue keeps the order of the writes, a failed
// batch stays ahead of newer writes, a flush waits no longer than its budget, and the file store
// can be written, flushed and closed while the writer commits and checkpoints. The thread
// sanitizer's build runs these too.

#include "engine/store/PrefsWriter.h"
#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace engine::store_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// A sink that records every key it commits, fails while told to, and can hold a commit until
/// released, as a slow or stuck disk would.
class RecordingSink : public BatchSink {
public:
    bool Commit(const WriteBatch& batch, std::string& error) override {
        std::unique_lock lock(mutex_);
        ++attempts_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !holding_; });
        if (failing_) {
            error = "no space left";
            return false;
        }
        for (const auto& write : batch) {
            committed_.push_back(write.kind == QueuedWrite::Kind::DeleteAll ? "*" : write.key);
        }
        ++batches_;
        return true;
    }

    void SetFailing(bool failing) {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    void SetHolding(bool holding) {
        {
            std::lock_guard lock(mutex_);
            holding_ = holding;
        }
        changed_.notify_all();
    }
    /// Waits until a commit has started since `attempts` were counted.
    void AwaitAttemptAfter(int attempts) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return attempts_ > attempts; });
    }
    int Attempts() const {
        std::lock_guard lock(mutex_);
        return attempts_;
    }
    std::vector<std::string> Committed() const {
        std::lock_guard lock(mutex_);
        return committed_;
    }
    int Batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool failing_ = false;
    bool holding_ = false;
    int attempts_ = 0;
    int batches_ = 0;
    std::vector<std::string> committed_;
};

QueuedWrite SetOf(const std::string& key) {
    return {QueuedWrite::Kind::Set, key, 1};
}

TEST(PrefsWriter, CommitsEveryWriteOnceInTheOrderItWasPushedAcrossFailures) {
    RecordingSink sink;
    std::vector<std::string> pushed;
    {
        PrefsWriter writer(sink);
        auto push = [&](const std::string& key) {
            writer.Push(key == "*" ? QueuedWrite{QueuedWrite::Kind::DeleteAll, {}, {}}
                                   : SetOf(key));
            pushed.push_back(key);
        };
        for (int i = 0; i < 500; ++i) push("a" + std::to_string(i));
        EXPECT_TRUE(writer.Flush(kFlushWait));
        EXPECT_EQ(writer.Backlog().queued, 0u);

        sink.SetFailing(true);
        for (int i = 0; i < 300; ++i) push(i == 150 ? "*" : "b" + std::to_string(i));
        EXPECT_FALSE(writer.Flush(kFlushWait));
        const PrefsBacklog failing = writer.Backlog();
        EXPECT_TRUE(failing.failing);
        EXPECT_EQ(failing.error, "no space left");
        EXPECT_EQ(failing.queued, 300u);

        sink.SetFailing(false);
        for (int i = 0; i < 300; ++i) push("c" + std::to_string(i));
        // No flush: the writer's last attempt commits what is left when it stops.
    }
    EXPECT_THAT(sink.Committed(), ElementsAreArray(pushed));
}

TEST(PrefsWriter, AFlushOnAStuckDiskGivesUpAtItsBudgetAndWhatQueuedMeanwhileCommitsAsOneBatch) {
    RecordingSink sink;
    PrefsWriter writer(sink);
    sink.SetHolding(true);
    const int before = sink.Attempts();
    writer.Push(SetOf("coins"));
    sink.AwaitAttemptAfter(before);  // the writer is inside the commit now
    std::vector<std::string> pushed = {"coins"};
    for (int i = 0; i < 99; ++i) {
        pushed.push_back("level." + std::to_string(i));
        writer.Push(SetOf(pushed.back()));
    }

    EXPECT_FALSE(writer.Flush(std::chrono::milliseconds(20)));
    EXPECT_EQ(writer.Backlog().queued, 100u);
    EXPECT_FALSE(writer.Backlog().failing) << "slow is not failing";

    sink.SetHolding(false);
    EXPECT_TRUE(writer.Flush(kFlushWait));
    EXPECT_THAT(sink.Committed(), ElementsAreArray(pushed));
    EXPECT_EQ(sink.Batches(), 2) << "the writes that queued behind the slow commit go together";
}

TEST(PrefsWriter, AFlushMakesAFreshAttemptForAFailingWriter) {
    RecordingSink sink;
    PrefsWriter writer(sink);
    sink.SetFailing(true);
    writer.Push(SetOf("coins"));
    EXPECT_FALSE(writer.Flush(kFlushWait));
    const int attempts = sink.Attempts();
    sink.SetFailing(false);
    // Nothing new was pushed: only the flush can start the attempt that commits the write.
    EXPECT_TRUE(writer.Flush(kFlushWait));
    EXPECT_GT(sink.Attempts(), attempts);
    EXPECT_THAT(sink.Committed(), ElementsAreArray({"coins"}));
}

TEST(PrefsWriterOnFile, WritesFlushesAndACloseWhileTheWriterCommitsAndCheckpoints) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    LogCapture log;
    {
        // A low threshold, so that checkpoints run between the batches of the bursts.
        auto store = PrefsStore::OpenFile(path, {.vfs = {}, .checkpointPages = 2});
        for (int burst = 0; burst < 20; ++burst) {
            for (int i = 0; i < 200; ++i) {
                store->SetInt("score." + std::to_string(i % 40), burst * 1000 + i);
                EXPECT_EQ(store->GetInt("score." + std::to_string(i % 40), -1), burst * 1000 + i);
            }
            store->SetString("name", "dino-" + std::to_string(burst));
            if (burst % 3 == 0) {
                EXPECT_TRUE(store->Flush(kFlushWait));
            }
            (void)store->Backlog();
        }
        store->DeleteAll();
        store->SetInt("coins", 7);
        store->SetString("name", "Rex");
    }  // closed with writes still queued
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->List().size(), 2u);
    EXPECT_EQ(store->GetInt("coins", 0), 7);
    EXPECT_EQ(store->GetString("name", ""), "Rex");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(PrefsWriterOnFile, AFileReadLateHandsItsValuesOverWhileTheGameWrites) {
    TempDir dir;
    WriteFile(dir / "blocker", "a plain file");
    const fs::path path = dir / "blocker" / "prefs.sqlite";
    LogCapture log;
    PrefsOptions options;
    options.retry = {.first = std::chrono::milliseconds(1),
                     .longest = std::chrono::milliseconds(2)};
    auto store = PrefsStore::OpenFile(path, options);
    ASSERT_TRUE(store->Backlog().unread);
    // The writer finds the file while the game writes and flushes on the frame thread.
    fs::remove(dir / "blocker");
    for (int i = 0; store->Backlog().unread || i < 2000; ++i) {
        store->SetInt("score." + std::to_string(i % 10), i);
        if (i % 100 == 0) (void)store->Flush(std::chrono::milliseconds(1));
        ASSERT_LT(i, 1000000) << "the file was never taken up";
    }
    EXPECT_TRUE(store->Flush(kFlushWait));
    store.reset();
    store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->List().size(), 10u);
    EXPECT_EQ(log.Errors().size(), 1u) << "only the failed open";
}

}  // namespace
}  // namespace engine::store_test
