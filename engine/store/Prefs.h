#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The kind of value a key holds. The kind is stored with the value.
enum class PrefType { Int, Float, String };

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

/// How soon a write that could not reach the file is tried again on its own, without a new
/// write or flush: the first wait, doubled after every failure up to the longest.
struct RetrySchedule {
    std::chrono::milliseconds first{250};
    std::chrono::milliseconds longest{4000};
};

struct PrefsOptions {
    /// Name of a registered SQLite VFS to open the file through; empty means the default.
    /// Tests register a fault-injecting one.
    std::string vfs;
    /// Pages that commits add to the write-ahead log before the writer thread checkpoints it,
    /// between two batches.
    int checkpointPages = 64;
    /// How long an open that fails for an I/O error or a busy lock is tried again before the
    /// session goes on without the file.
    std::chrono::milliseconds openRetry{3000};
    /// Told once, on the opening thread, when the open has been tried for `slowOpen` without
    /// success: the moment to tell the player that their progress is being loaded.
    std::chrono::milliseconds slowOpen{500};
    std::function<void()> onSlowOpen{};
    RetrySchedule retry{};
};

/// What stands between the accepted writes and the file, as the writer thread last saw it.
struct PrefsBacklog {
    /// Accepted writes that are not durable yet, in the order they were made.
    std::uint64_t queued = 0;
    /// The last attempt to commit failed; the writes stay queued and are tried again.
    bool failing = false;
    /// SQLite's reason for that failure, while failing.
    std::string error;
    /// The file could not be read at open. The session plays on its own values, which never
    /// overwrite the file: once it can be read, its values win for every key it holds.
    bool unread = false;
};

/// One open key-value store: string keys to int32, float or string values.
///
/// Reads come from an in-memory mirror loaded at open, so a read never touches the disk.
/// A write is *accepted* when its setter returns: the mirror holds it and every later read sees
/// it. The file store then queues it for its writer thread, which commits the queue in order,
/// one transaction per batch (SQLite, WAL, synchronous NORMAL), so the caller never waits for
/// the disk. A write is *durable* once a batch holding it has committed: from then on it
/// survives a kill of the process. The writer starts a batch as soon as a write arrives on an
/// idle queue and the next one as soon as the last has committed, so on a working disk a write
/// is durable within one batch window, well under a frame (16 ms); a kill -9 loses at most the
/// writes of that last window. `Flush` makes everything accepted durable before a moment that
/// matters. WAL checkpoints run on the writer thread between batches.
///
/// A damaged or foreign file, or anything but a regular file in its place, is moved aside as
/// "<name>.corrupt-<timestamp>" with one error line naming both paths, and the store starts
/// fresh. Nothing else moves a file aside. A file that cannot be opened for writing (a full
/// disk, a read-only directory) is read as it is, and its writes queue until it takes them. An
/// open that fails for an I/O error or a busy lock is tried again for `openRetry`; a file that
/// still cannot be read leaves the session on its own values (see PrefsBacklog::unread).
/// A failed commit is logged once, even with the log switched off; its writes stay queued, in
/// order, and are tried again with the next write or flush and on their own after a back-off.
/// Writes that the close cannot commit are named in one line.
///
/// A store is used from one thread, the game's main thread; only its writer runs on another.
class PrefsStore {
public:
    /// Opens (or creates) the store file at `path`, creating its directory. Never throws on a
    /// bad file: see above.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& path,
                                                const PrefsOptions& options = {});
    /// A store that lives in memory only, for tests.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    virtual ~PrefsStore() = default;

    /// An absent key, or a key that holds another kind, yields `defaultValue`. Nothing is stored.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    /// Stores the value and its kind, replacing whatever the key held.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    /// Every stored entry, sorted by key.
    virtual std::vector<PrefEntry> List() const = 0;
    /// Removes every key (the developers' "prefs reset"; the game never calls it).
    virtual void DeleteAll() = 0;

    /// The file behind the store; empty for an in-memory store.
    virtual const std::filesystem::path& Path() const = 0;

    /// One bounded attempt to make every accepted write durable, waiting at most `budget`.
    /// True when every write accepted before the call is durable. When the file does not take
    /// them in time (a full disk, an I/O error, a slow device) they stay queued and the caller
    /// goes on. A store without a file has nothing to wait for.
    virtual bool Flush(std::chrono::milliseconds budget) {
        (void)budget;
        return true;
    }

    /// The accepted writes still waiting for the file, and whether the writer is failing.
    virtual PrefsBacklog Backlog() const { return {}; }
};

/// The store the game reads and writes: a static front over the installed `PrefsStore`.
/// The app installs the file store at start; until then (and in tests that install none) an
/// in-memory store serves, so a read never fails.
class Prefs {
public:
    static void Install(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    /// Makes the accepted writes durable, waiting at most `budget` (see PrefsStore::Flush).
    /// The engine's save moments (an app pause, a scene change; see SaveMoments) call it with
    /// the default once a store is installed, the app calls it at quit with kQuitFlush, and the
    /// game at the moments a player would hate to lose (a quest's end, a purchase, a claimed
    /// reward).
    static bool Flush(std::chrono::milliseconds budget = kMomentFlush);
    static PrefsBacklog Backlog();

    /// Budgets for a flush: a moment in play must not stall the frame for long; at quit there is
    /// no frame left to stall.
    static constexpr std::chrono::milliseconds kMomentFlush{50};
    static constexpr std::chrono::milliseconds kQuitFlush{2000};
};

/// The directory for the game's saved data: `override` when given, else
/// $XDG_DATA_HOME/dino-island, else ~/.local/share/dino-island.
std::filesystem::path DataDirectory(const std::filesystem::path& override = {});

/// The store's file name inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

}  // namespace engine
