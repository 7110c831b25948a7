// Failed writes: the game goes on, the value stays readable, and it reaches the file later.

#include "engine/store/FaultVfs.h"
#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>

namespace engine::store_test {
namespace {

using ::testing::IsEmpty;

const PrefEntry kBefore[] = {{"coins", 10}, {"volume", 0.5f}, {"name", "Rex"}, {"mode", 1}};
const PrefEntry kWrites[] = {{"coins", 11},    {"volume", 0.75f}, {"name", "Trixie"},
                             {"mode", "hard"}, {"coins", 12},     {"gems", 3}};

/// Every value each key held at some point; a key absent before may also stay absent.
std::map<std::string, std::vector<std::optional<PrefValue>>> Histories() {
    std::map<std::string, std::vector<std::optional<PrefValue>>> held;
    for (const auto& entry : kBefore) held[entry.key].push_back(entry.value);
    for (const auto& entry : kWrites) {
        auto& history = held[entry.key];
        if (history.empty()) history.push_back(std::nullopt);
        history.push_back(entry.value);
    }
    return held;
}

std::unique_ptr<PrefsStore> StoreWithBefore(const fs::path& path) {
    auto store = PrefsStore::OpenFile(path, fault::Options());
    for (const auto& entry : kBefore) Set(*store, entry);
    store->Flush(kFlushWait);
    return store;
}

struct Calls {
    int setterCalls;  // counted calls made by the setters, before the close
    int allCalls;
};

/// The writes with the VFS armed as given, then the close; the fault clears before returning.
Calls WriteAndClose(std::unique_ptr<PrefsStore> store, int first, bool sticky, int writeError) {
    fault::Arm(first, sticky, writeError);
    for (const auto& write : kWrites) {
        Set(*store, write);
        EXPECT_TRUE(Same(Stored(*store, write.key).value_or(PrefValue{}), write.value))
            << "mirror of " << write.key;
        // One batch per write, so that the counted calls fall the same way in every run.
        store->Flush(kFlushWait);
    }
    const int setterCalls = fault::calls.load();
    store.reset();
    fault::Disarm();
    return {setterCalls, fault::calls.load()};
}

TEST(IoFault, EveryWriteAndSyncPointFailsSafely) {
    Calls clean;
    {
        TempDir dir;
        clean = WriteAndClose(StoreWithBefore(dir / "prefs.sqlite"), 0, false, 0);
    }
    ASSERT_GT(clean.setterCalls, 0);
    ASSERT_GT(clean.allCalls, clean.setterCalls) << "the close should checkpoint";

    const auto histories = Histories();
    for (bool sticky : {false, true}) {
        for (auto [writeError, what] :
             {std::pair{SQLITE_IOERR_WRITE, "an I/O error"}, std::pair{SQLITE_FULL, "disk full"}}) {
            for (int call = 1; call <= clean.allCalls; ++call) {
                SCOPED_TRACE(testing::Message() << (sticky ? "every call from #" : "only call #")
                                                << call << " fails, writes with " << what);
                TempDir dir;
                const fs::path path = dir / "prefs.sqlite";
                std::vector<std::string> errors;
                {
                    LogCapture log;
                    WriteAndClose(StoreWithBefore(path), call, sticky, writeError);
                    errors = log.Errors();
                }
                if (sticky) {
                    // The failure, and at the close the keys it leaves unsaved.
                    EXPECT_EQ(errors.size(), call <= clean.setterCalls ? 2u : 0u);
                } else if (writeError != SQLITE_FULL) {
                    EXPECT_EQ(errors.size(), call <= clean.setterCalls ? 1u : 0u);
                } else {
                    // A full disk gets a truncating checkpoint and a second try, which a single
                    // failure lets through.
                    EXPECT_LE(errors.size(), call <= clean.setterCalls ? 1u : 0u);
                }

                LogCapture log;
                EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
                auto store = PrefsStore::OpenFile(path);
                EXPECT_THAT(log.Errors(), IsEmpty());
                for (const auto& [key, history] : histories) {
                    const auto stored = Stored(*store, key);
                    if (!sticky) {
                        // One failure only: a later write or the close writes the held value.
                        ASSERT_TRUE(stored) << key;
                        EXPECT_TRUE(Same(*stored, *history.back())) << key;
                        continue;
                    }
                    const bool known = std::ranges::any_of(history, [&](const auto& held) {
                        return held.has_value() == stored.has_value() &&
                               (!held || Same(*held, *stored));
                    });
                    EXPECT_TRUE(known) << key << " holds a value it never had";
                }
            }
        }
    }
}

/// Ways for writes to fail for a while, then work again.
struct Outage {
    const char* name;
    std::function<void(const fs::path&)> begin;
    std::function<void()> end;
};

TEST(IoFault, AnOutageIsLoggedOnceAndItsWritesGoOutWithTheNextOneThatWorks) {
    sqlite3* rival = nullptr;
    const Outage outages[] = {
        {"I/O error", [](const fs::path&) { fault::Arm(1, true); }, [] { fault::Disarm(); }},
        {"disk full", [](const fs::path&) { fault::Arm(1, true, SQLITE_FULL); },
         [] { fault::Disarm(); }},
        {"another writer holds the lock",
         [&](const fs::path& path) {
             ASSERT_EQ(sqlite3_open(path.c_str(), &rival), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(rival, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         [&] {
             sqlite3_exec(rival, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(rival);
         }},
    };
    for (const auto& outage : outages) {
        SCOPED_TRACE(outage.name);
        TempDir dir;
        const fs::path path = dir / "prefs.sqlite";
        LogCapture log;
        auto store = PrefsStore::OpenFile(path, fault::Options());

        outage.begin(path);
        for (int level = 0; level < 20; ++level) {
            store->SetInt("level." + std::to_string(level), level);
        }
        EXPECT_FALSE(store->Flush(kFlushWait));
        EXPECT_EQ(log.Errors().size(), 1u);
        PrefsBacklog backlog = store->Backlog();
        EXPECT_TRUE(backlog.failing);
        EXPECT_FALSE(backlog.error.empty());
        EXPECT_EQ(backlog.queued, 20u);
        EXPECT_FALSE(store->Flush(kFlushWait)) << "a flush tries again, and fails again";
        EXPECT_EQ(log.Errors().size(), 1u);

        outage.end();
        store->SetInt("coins", 1);
        EXPECT_TRUE(store->Flush(kFlushWait));
        EXPECT_EQ(log.Errors().size(), 1u);
        backlog = store->Backlog();
        EXPECT_FALSE(backlog.failing);
        EXPECT_EQ(backlog.queued, 0u);

        outage.begin(path);
        store->SetString("name", "Rex");
        store->SetString("name", "Trixie");
        EXPECT_FALSE(store->Flush(kFlushWait));
        EXPECT_EQ(log.Errors().size(), 2u) << "a new outage after a write that worked";
        outage.end();
        store.reset();  // the close writes what the second outage held

        store = PrefsStore::OpenFile(path);
        for (int level = 0; level < 20; ++level) {
            EXPECT_EQ(store->GetInt("level." + std::to_string(level), -1), level);
        }
        EXPECT_EQ(store->GetInt("coins", 0), 1);
        EXPECT_EQ(store->GetString("name", ""), "Trixie");
        EXPECT_EQ(log.Errors().size(), 2u);
    }
}

}  // namespace
}  // namespace engine::store_test
