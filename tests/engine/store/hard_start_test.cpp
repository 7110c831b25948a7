// A file that cannot be opened, read or written for a while never costs the player their
// progress: the store reads what it can, keeps what it cannot write, and gets it there later.

#include "engine/store/FaultVfs.h"
#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>

namespace engine::store_test {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Through the fault shim, with the retries of the open and of failed writes made short.
PrefsOptions Quick() {
    PrefsOptions options = fault::Options();
    // fault::Options() sets a limit so high that the writer never checkpoints; this brings
    // checkpoints back within reach.
    options.checkpointPages = 64;
    options.openRetry = 400ms;
    options.slowOpen = 50ms;
    options.retry = {.first = 10ms, .longest = 40ms};
    return options;
}

/// A saved game three quests in.
void SaveProgress(const fs::path& path) {
    // Uses the default VFS, so faults never touch this step, and the store closes on return,
    // leaving a finished file.
    auto store = PrefsStore::OpenFile(path);
    store->SetInt("QuestId", 3);
    store->SetInt("Coins", 5000);
    store->SetString("PlayerName", "Rex");
}

/// What a won quest writes: the next quest and its prize.
void PlayOneQuest(PrefsStore& store) {
    // The defaults show which state a session played on: over the saved game this gives quest 4
    // and 5025 coins, over an empty store quest 1 and 55 coins.
    store.SetInt("QuestId", store.GetInt("QuestId", 0) + 1);
    store.SetInt("Coins", store.GetInt("Coins", 30) + 25);
    store.SetInt("QuestsWon", store.GetInt("QuestsWon", 0) + 1);
}

/// Waits until the writer's own retries have made every write durable. A session that could
/// not read its file takes the file's values at the game's next save moment (a flush), so
/// such a session gets those; a readable one gets none.
bool DrainsOnItsOwn(PrefsStore& store) {
    // Gives up after 3000 rounds of at least 1 ms each, so a writer that never recovers fails the
    // test instead of hanging it.
    for (int i = 0; i < 3000; ++i) {
        const PrefsBacklog backlog = store.Backlog();
        if (backlog.queued == 0 && !backlog.unread) return true;
        // Only an unread session is flushed. For a readable one a flush would hide whether the
        // writer retries by itself.
        if (backlog.unread) store.Flush(0ms);
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// The fault settings are globals shared by all tests, and a failed ASSERT leaves a test early.
// Declared first, this is destroyed last, after the store has closed.
struct FaultReset {
    ~FaultReset() {
        fault::failingReads = 0;
        fault::readOnlyDirectory = false;
        fault::Disarm();
    }
};

TEST(HardStart, AnOpenThatFailsForAWhileNeverPlaysOverTheSavedGame) {
    struct Case {
        const char* name;
        int failingReads;  // INT_MAX: until the fault is freed, well past the open's retries
        bool loadedAtStart;
    };
    const Case cases[] = {
        {"the first reads fail", 3, true},
        {"every read fails until freed", INT_MAX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaultReset reset;
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        SaveProgress(path);
        const std::string savedBytes = ReadFile(path);

        LogCapture log;
        int slowNotices = 0;
        PrefsOptions options = Quick();
        // Lies between the two cases: three failed reads should be over before 300 ms, while reads
        // that keep failing pass it before the open gives up at 400 ms.
        options.slowOpen = 300ms;
        options.onSlowOpen = [&] { ++slowNotices; };
        fault::failingReads = c.failingReads;
        auto store = PrefsStore::OpenFile(path, options);
        // A session that could not read its file answers with the caller's defaults and reports
        // itself as unread.
        EXPECT_EQ(store->GetInt("QuestId", 0), c.loadedAtStart ? 3 : 0);
        EXPECT_EQ(store->Backlog().unread, !c.loadedAtStart);
        EXPECT_EQ(slowNotices, c.loadedAtStart ? 0 : 1);
        EXPECT_EQ(log.Errors().size(), c.loadedAtStart ? 0u : 1u);

        PlayOneQuest(*store);
        // The flush runs in both cases, but its result counts only for the unread session, which
        // must not claim that its writes are durable.
        EXPECT_FALSE(store->Flush(50ms) && !c.loadedAtStart);
        // This holds for the loaded case too: its commits go to the write-ahead log, and the main
        // file changes only at a checkpoint.
        EXPECT_EQ(ReadFile(path), savedBytes) << "a session on defaults wrote over the file";

        fault::failingReads = 0;
        ASSERT_TRUE(DrainsOnItsOwn(*store));
        // Lower bounds fit both cases: the loaded session is at quest 4 with 5025 coins, the
        // unread one is back at the file's 3 and 5000.
        EXPECT_GE(store->GetInt("QuestId", 0), 3);
        EXPECT_GE(store->GetInt("Coins", 0), 5000);
        EXPECT_EQ(store->GetString("PlayerName", ""), "Rex");
        if (!c.loadedAtStart) {
            // The keys the session wrote and the file held give way, named in one line; a key
            // the file lacked keeps the session's value.
            ASSERT_EQ(log.Errors().size(), 2u);
            // PlayOneQuest writes QuestId before Coins, so the expected text also fixes that the
            // keys are named in sorted order.
            EXPECT_THAT(log.Errors()[1], AllOf(HasSubstr("\"Coins\", \"QuestId\""),
                                               ::testing::Not(HasSubstr("QuestsWon"))));
        }
        PlayOneQuest(*store);
        store.reset();

        store = PrefsStore::OpenFile(path);
        // Loaded, both quests count: 3 to 5 and 5000 to 5050. Unread, the first quest's 1 and 55
        // gave way to the file's 3 and 5000, so only the second counts. QuestsWon was not in the
        // file, so it reaches 2 either way.
        EXPECT_EQ(store->GetInt("QuestId", 0), c.loadedAtStart ? 5 : 4);
        EXPECT_EQ(store->GetInt("Coins", 0), c.loadedAtStart ? 5050 : 5025);
        EXPECT_EQ(store->GetInt("QuestsWon", 0), 2);
    }
}

TEST(HardStart, ABusyLockAtStartIsWaitedFor) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    SaveProgress(path);
    sqlite3* rival = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &rival), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode is what
    // shuts the store out.
    ASSERT_EQ(sqlite3_exec(rival, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        sqlite3_exec(rival, "ROLLBACK", nullptr, nullptr, nullptr);
        // In exclusive locking mode the rollback keeps the file lock, so the close is what lets
        // the store in.
        sqlite3_close(rival);
    });
    LogCapture log;
    PrefsOptions options;
    // Far longer than the rival's 150 ms, so a slow machine does not turn the wait into a failed
    // open.
    options.openRetry = 5s;
    auto store = PrefsStore::OpenFile(path, options);
    release.join();
    EXPECT_EQ(store->GetInt("QuestId", 0), 3);
    EXPECT_FALSE(store->Backlog().unread);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(AsideCount(dir.path()), 0);
}

TEST(HardStart, AFullDiskAtStartOrInPlayLosesNoAcceptedWrite) {
    struct Case {
        const char* name;
        bool savedBefore;
    };
    for (const Case c : {Case{"a saved game", true}, Case{"a first run", false}}) {
        SCOPED_TRACE(c.name);
        FaultReset reset;
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        if (c.savedBefore) SaveProgress(path);
        LogCapture log;
        // From the first call on, every write reports a full disk, and syncs and truncates fail
        // too. Reads still work, so a saved game can load.
        fault::Arm(1, true, SQLITE_FULL);
        auto store = PrefsStore::OpenFile(path, Quick());
        EXPECT_EQ(store->GetInt("QuestId", 0), c.savedBefore ? 3 : 0);
        for (int level = 0; level < 10; ++level)
            store->SetInt("level." + std::to_string(level), level);
        EXPECT_FALSE(store->Flush(50ms));
        // Either state is accepted, as a first run has no finished file to read while the disk is
        // full.
        EXPECT_TRUE(store->Backlog().failing || store->Backlog().unread);

        fault::Disarm();
        ASSERT_TRUE(DrainsOnItsOwn(*store)) << "the writer did not try again by itself";

        // The second half repeats the fault on a store that is already open and has written
        // successfully.
        fault::Arm(1, true, SQLITE_FULL);
        PlayOneQuest(*store);
        EXPECT_FALSE(store->Flush(50ms));
        EXPECT_TRUE(store->Backlog().failing);
        fault::Disarm();
        EXPECT_TRUE(store->Flush(kFlushWait));
        store.reset();

        EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
        store = PrefsStore::OpenFile(path);
        for (int level = 0; level < 10; ++level) {
            EXPECT_EQ(store->GetInt("level." + std::to_string(level), -1), level);
        }
        // One quest was played, after the store had recovered: 3 + 1 and 5000 + 25 over the saved
        // game, 0 + 1 and 30 + 25 on a first run.
        EXPECT_EQ(store->GetInt("QuestId", 0), c.savedBefore ? 4 : 1);
        EXPECT_EQ(store->GetInt("Coins", 0), c.savedBefore ? 5025 : 55);
    }
}

TEST(HardStart, AReadOnlyDirectoryKeepsTheProgressAndSaysItCannotSave) {
    FaultReset reset;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    SaveProgress(path);
    LogCapture log;
    // Set only after the game is saved. From here the shim opens the store file for reading only
    // and refuses any file beside it.
    fault::readOnlyDirectory = true;
    auto store = PrefsStore::OpenFile(path, Quick());
    EXPECT_EQ(store->GetInt("QuestId", 0), 3);
    EXPECT_EQ(store->GetInt("Coins", 0), 5000);
    EXPECT_FALSE(store->Backlog().unread);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr(path.string()));

    PlayOneQuest(*store);
    EXPECT_FALSE(store->Flush(50ms));
    const PrefsBacklog backlog = store->Backlog();
    EXPECT_TRUE(backlog.failing);
    // One for each key PlayOneQuest sets; refused writes stay queued.
    EXPECT_EQ(backlog.queued, 3u);
    EXPECT_EQ(AsideCount(dir.path()), 0) << "a permission is no damage";

    fault::readOnlyDirectory = false;
    // A file opened for reading only stays so after the fault ends, so the store must open it
    // again by itself to drain.
    ASSERT_TRUE(DrainsOnItsOwn(*store));
    store.reset();
    store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("QuestId", 0), 4);
    EXPECT_EQ(store->GetInt("Coins", 0), 5025);
}

TEST(HardStart, WritesThatCannotLandByTheCloseAreNamedEvenWithTheLogOff) {
    FaultReset reset;
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    LogCapture log;
    auto store = PrefsStore::OpenFile(path, Quick());
    // Comes after a clean open, so both lines expected below stem from the failing writes, and
    // they must reach the listener with logging off.
    Log::SetEnabled(false);
    fault::Arm(1, true, SQLITE_FULL);
    store->SetInt("Coins", 7);
    store->SetInt("QuestId", 2);
    // A second write to the same key: the closing line must still name "Coins" once.
    store->SetInt("Coins", 8);
    EXPECT_FALSE(store->Flush(50ms));
    // The close must happen while writes still fail, or the queued values would land and no key
    // would be named.
    store.reset();
    Log::SetEnabled(true);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u) << "the failure, then the keys left unsaved";
    EXPECT_THAT(errors[0], HasSubstr("cannot write"));
    EXPECT_THAT(errors[1], AllOf(HasSubstr("\"Coins\", \"QuestId\""), HasSubstr(path.string())));
}

}  // namespace
}  // namespace engine::store_test
