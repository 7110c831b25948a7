#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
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

struct PrefsOptions {
    /// Name of a registered SQLite VFS to open the file through; empty means the default.
    /// Tests register a fault-injecting one.
    std::string vfs;
    /// Pages in the write-ahead log after which the background connection checkpoints.
    int checkpointPages = 256;
};

/// One open key-value store: string keys to int32, float or string values.
///
/// Reads come from an in-memory mirror loaded at open and kept in step with every write, so a
/// read never touches the disk. Every write is committed at once (SQLite, WAL, synchronous
/// NORMAL): once a setter has returned, the value survives a kill of the process. WAL
/// checkpoints run on a background connection, never on the caller's thread.
///
/// A damaged or foreign file is moved aside as "<name>.corrupt-<timestamp>" with one error
/// line naming both paths, and the store starts fresh. A failed write is logged once; the value
/// stays in the mirror and is written again with the next write that succeeds.
///
/// A store is used from one thread, the game's main thread.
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
    /// True when nothing is left to commit. A store that commits inside every set is always done.
    virtual bool Flush(std::chrono::milliseconds budget) {
        (void)budget;
        return true;
    }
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
    /// Makes the accepted writes durable, waiting at most `budget`; the game calls it at the
    /// moments a player would hate to lose (a quest's end, a purchase, a claimed reward).
    static bool Flush(std::chrono::milliseconds budget = std::chrono::milliseconds(50));
};

/// The directory for the game's saved data: `override` when given, else
/// $XDG_DATA_HOME/dino-island, else ~/.local/share/dino-island.
std::filesystem::path DataDirectory(const std::filesystem::path& override = {});

/// The store's file name inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

}  // namespace engine
