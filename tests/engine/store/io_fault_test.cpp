// Failed writes: the game goes on, the value stays readable, and it reaches the file later.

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

// A shim over the default VFS that counts xWrite, xSync and xTruncate calls and fails chosen ones.
namespace fault {

constexpr const char* kVfsName = "dino-fault";

std::atomic<bool> armed{false};
std::atomic<int> calls{0};
int firstFailure = 0;
bool sticky = false;
int writeError = SQLITE_IOERR_WRITE;
sqlite3_vfs* real = nullptr;

/// Counts from zero; the `first`th call (1-based) fails, and every later one when `always`.
/// `first` 0 only counts.
void Arm(int first, bool always = false, int error = SQLITE_IOERR_WRITE) {
    calls = 0;
    firstFailure = first;
    sticky = always;
    writeError = error;
    armed = true;
}
void Disarm() {
    armed = false;
}

bool Fails() {
    if (!armed) return false;
    const int call = ++calls;
    return firstFailure > 0 && (call == firstFailure || (sticky && call > firstFailure));
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

const sqlite3_io_methods kMethods = {
    2,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), data, n, at);
    },
    [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        return Fails() ? writeError : Real(f)->pMethods->xWrite(Real(f), data, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        return Fails() ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
    },
    [](sqlite3_file* f, int flags) {
        return Fails() ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    },
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    file->pMethods = shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}

/// Store options that open through the shim, registered on first use.
const PrefsOptions& Options() {
    static sqlite3_vfs vfs;
    static const PrefsOptions options = [] {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = kVfsName;
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = &Open;
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return real->xDelete(real, name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real->xAccess(real, name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return real->xFullPathname(real, name, size, out);
        };
        sqlite3_vfs_register(&vfs, 0);
        // The writer never checkpoints, so every counted call comes from the writes and the close.
        return PrefsOptions{.vfs = kVfsName, .checkpointPages = 1 << 30};
    }();
    return options;
}

}  // namespace fault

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
                EXPECT_EQ(errors.size(), call <= clean.setterCalls ? 1u : 0u);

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
