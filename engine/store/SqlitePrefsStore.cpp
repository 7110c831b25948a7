#include "engine/core/Log.h"
#include "engine/store/MemoryPrefsStore.h"
#include "engine/store/PrefsWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// "DINO" in the header's application-id field, plus the schema row in `meta`: together they tell
// our file from an emptied or foreign one.
constexpr std::int32_t kApplicationId = 0x44494E4F;
constexpr int kSchemaVersion = 1;

// The stored type code is the variant index.
static_assert(
    std::is_same_v<std::variant_alternative_t<int(PrefType::Int), PrefValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<int(PrefType::Float), PrefValue>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<int(PrefType::String), PrefValue>, std::string>);

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

/// What keeps a file from serving: damage (the file goes aside and a fresh one replaces it) or
/// a failure that says nothing about the file (it stays untouched and the session runs in memory).
struct Problem {
    enum Kind { None, Damage, Failure };
    Kind kind = None;
    std::string reason;
    /// A failure that may pass by itself (an I/O error, a busy lock), worth another try soon.
    bool transient = false;

    explicit operator bool() const { return kind != None; }
};

bool IsTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
           primary == SQLITE_PROTOCOL;
}

// Every statement run at open is a constant one written against our own schema, so a plain
// SQLITE_ERROR there ("no such table") means the schema is not ours.
Problem FromCode(sqlite3* db, int rc, std::string_view doing) {
    const int primary = rc & 0xff;
    const bool damage = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                        primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
    return {damage ? Problem::Damage : Problem::Failure,
            std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
            IsTransient(rc)};
}

/// The same, for a statement that runs once the file has proved to be ours: no error of it
/// says anything about the file's bytes.
Problem AsFailure(Problem problem) {
    if (problem.kind == Problem::Damage) problem.kind = Problem::Failure;
    return problem;
}

Problem OpenDb(const fs::path& path, int flags, const std::string& vfs, Db& db) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                        vfs.empty() ? nullptr : vfs.c_str());
    db.reset(raw);  // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK)
        return {Problem::Failure, "cannot open: " + std::string(sqlite3_errstr(rc)),
                IsTransient(rc)};
    return {};
}

/// `path` as a URI, for the open parameters only a URI can carry.
std::string FileUri(const fs::path& path, std::string_view parameters) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri.append("?").append(parameters);
}

Problem Exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Problem{} : FromCode(db, rc, sql);
}

/// Runs a constant statement to the end; `first` gets the first column of the first row.
Problem Query(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    first.clear();
    for (bool firstRow = true; rc == SQLITE_OK || rc == SQLITE_ROW; firstRow = false) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW && firstRow) {
            if (const auto* text = sqlite3_column_text(raw, 0))
                first = reinterpret_cast<const char*>(text);
        }
    }
    return rc == SQLITE_DONE ? Problem{} : FromCode(db, rc, sql);
}

Problem Prepare(sqlite3* db, const char* sql, Stmt& stmt) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt.reset(raw);
    return rc == SQLITE_OK ? Problem{} : FromCode(db, rc, sql);
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

/// A row's value, or nothing when its type code and its storage disagree.
std::optional<PrefValue> ColumnValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    const int storage = sqlite3_column_type(stmt, valueColumn);
    switch (sqlite3_column_int(stmt, typeColumn)) {
        case int(PrefType::Int): {
            const sqlite3_int64 value = sqlite3_column_int64(stmt, valueColumn);
            if (storage == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                return PrefValue(std::int32_t(value));
            }
            break;
        }
        case int(PrefType::Float):
            if (storage == SQLITE_FLOAT)
                return PrefValue(float(sqlite3_column_double(stmt, valueColumn)));
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            break;
        case int(PrefType::String):
            if (storage == SQLITE_TEXT) return PrefValue(ColumnString(stmt, valueColumn));
            break;
    }
    return std::nullopt;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

/// Drops the files SQLite keeps beside a database, so none is applied to a new file there.
void RemoveSidecars(const fs::path& path) {
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(WithSuffix(path, suffix), ignored);
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Moves a damaged file to "<name>.corrupt-<timestamp>", with its logs, which belong to it: a
/// copy that someone opens later is then whole.
Problem MoveAside(const fs::path& path, fs::path& aside) {
    const std::string base = ".corrupt-" + UtcStamp();
    aside = WithSuffix(path, base);
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = WithSuffix(path, base + "-" + std::to_string(n));
    }
    std::error_code error;
    fs::rename(path, aside, error);
    if (error)
        return {Problem::Failure,
                "cannot move it aside to " + aside.string() + ": " + error.message()};
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path log = WithSuffix(path, suffix);
        std::error_code ignored;
        if (Exists(log) && fs::file_size(log, ignored) > 0)
            fs::rename(log, WithSuffix(aside, suffix), ignored);
    }
    RemoveSidecars(path);
    return {};
}

/// Builds an empty store beside `path` and renames it into place, so that a kill during a first
/// run leaves no file or a whole one. A file without the marker is then always damage.
Problem CreateFresh(const fs::path& path, const std::string& vfs) {
    const fs::path draft = WithSuffix(path, ".new");
    std::error_code ignored;
    fs::remove(draft, ignored);
    RemoveSidecars(draft);
    RemoveSidecars(path);
    {
        Db db;
        if (auto problem = OpenDb(draft, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, db))
            return problem;
        const std::string schema =
            "BEGIN;"
            "PRAGMA application_id = " +
            std::to_string(kApplicationId) +
            ";"
            "CREATE TABLE meta (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
            "INSERT INTO meta VALUES ('schema', " +
            std::to_string(kSchemaVersion) +
            ");"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID;"
            "COMMIT;";
        if (auto problem = Exec(db.get(), schema)) return {Problem::Failure, problem.reason};
    }
    std::error_code error;
    fs::rename(draft, path, error);
    if (error) return {Problem::Failure, "cannot create the file: " + error.message()};
    return {};
}

/// Anything but a regular file (or a link to one) where the store belongs is damage: a first
/// run would otherwise replace a dangling link, and SQLite cannot use a directory or a pipe.
Problem CheckKind(const fs::path& path) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    if (error || !fs::exists(link)) return {};
    const fs::file_status target = fs::status(path, error);
    if (!fs::exists(target)) return {Problem::Damage, "a link to nothing"};
    if (!fs::is_regular_file(target)) return {Problem::Damage, "not a regular file"};
    return {};
}

std::string KeyList(std::vector<std::string> keys) {
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "\"" : ", \"") + key + "\"";
    return text;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a)) {
        return std::memcmp(real, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

/// The file store: the memory store's mirror serves reads, and each change goes to the writer
/// thread's queue. Everything that touches the connection after the start runs on that thread:
/// the batches, the checkpoints between them, a later open of a file that could not be opened
/// for writing at start, and the reports of failed and working writes.
class SqlitePrefsStore final : public MemoryPrefsStore, private BatchSink {
public:
    SqlitePrefsStore(fs::path path, const PrefsOptions& options)
        : MemoryPrefsStore(std::move(path)), options_(options) {
        options_.checkpointPages = std::max(options_.checkpointPages, 1);
    }

    // The writer's last attempt runs while the statements and the connection still exist.
    ~SqlitePrefsStore() override { writer_.reset(); }

    /// Opens the file for writing, checks that it is a whole store of ours and loads the
    /// mirror. Until all of that has passed, nothing is written to the file, so damage goes
    /// aside with the bytes it had.
    Problem Attach() { return Connect(&mirror_); }
    /// Loads the mirror from the file opened for reading only; the writer opens it for writing
    /// once it can.
    Problem LoadReadOnly();
    /// Starts the writer. `unread`: the file could not be read, so the mirror holds only the
    /// session's own values until the writer has read the file.
    void Start(bool unread);

    bool Flush(std::chrono::milliseconds budget) override {
        const auto deadline = std::chrono::steady_clock::now() + budget;
        Adopt();
        if (writer_->Flush(budget)) return true;
        // The attempt may have found the file readable again: its values come in, and the
        // writes go out with the rest of the budget.
        if (!unread_ || !adoptReady_.load(std::memory_order_acquire)) return false;
        Adopt();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        return writer_->Flush(std::max(left, std::chrono::milliseconds(0)));
    }
    PrefsBacklog Backlog() const override {
        PrefsBacklog backlog = writer_->Backlog();
        backlog.unread = unread_;
        return backlog;
    }

private:
    void Persist(const std::string& key, const PrefValue& value) override;
    void PersistDeleteAll() override;
    /// Takes the values that the writer read from a file unread at start, once it has: the
    /// file's win, and the session's stay only for keys the file lacks.
    void Adopt();

    // The writer thread's side.
    bool Commit(const WriteBatch& batch, std::string& error) override;
    void BetweenBatches(bool idle) override;
    bool Pending() const override { return !db_ || awaitingAdoption_; }
    void Lost(const WriteBatch& batch) override;
    static int OnCommit(void* self, sqlite3*, const char*, int logPages);
    /// Opens the file for writing from the writer thread, creating it when missing and moving
    /// it aside when damaged.
    Problem Reopen();
    bool CommitOnce(const WriteBatch& batch);
    bool Checkpoint(int mode);

    /// Opens the file for writing; `into`, when given, gets its entries.
    Problem Connect(PrefsMirror* into);
    void Disconnect();
    Problem CheckMarker(sqlite3* db);
    Problem Load(sqlite3* db, PrefsMirror& into);
    bool Step(sqlite3_stmt* stmt);
    bool Write(const std::string& key, const PrefValue& value);
    void Report(bool written);

    PrefsOptions options_;
    Db db_;
    Stmt upsert_, deleteAll_, begin_, commit_, rollback_;

    // The main thread's own: true until the file's values are in the mirror.
    bool unread_ = false;

    // Handed from the writer to the main thread: the entries of a file read late.
    std::mutex adoptMutex_;
    PrefsMirror adoptable_;
    std::atomic<bool> adoptReady_{false};

    // The writer thread's own.
    bool failing_ = false;
    bool checkpointFailing_ = false;
    // The file was read late; writes made before the main thread took its values (the batch's
    // Adopt mark) yield to the file's for the keys in `fileKeys_`.
    bool readLate_ = false;
    bool awaitingAdoption_ = false;
    std::vector<std::string> fileKeys_;
    int lastCode_ = SQLITE_OK;
    int logPages_ = 0;      // pages in the log after the last commit
    int checkpointed_ = 0;  // of those, copied back by the last checkpoint
    std::string error_;
    std::unique_ptr<PrefsWriter> writer_;
};

Problem SqlitePrefsStore::Connect(PrefsMirror* into) {
    if (auto problem = CheckKind(Path())) return problem;
    std::error_code ignored;
    if (fs::is_regular_file(Path(), ignored) && fs::file_size(Path(), ignored) == 0) {
        return {Problem::Damage, "the file is empty"};
    }
    if (auto problem = OpenDb(Path(), SQLITE_OPEN_READWRITE, options_.vfs, db_)) return problem;
    sqlite3* db = db_.get();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto problem = CheckMarker(db)) return problem;
    const std::pair<Stmt*, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (auto problem = Prepare(db, sql, *stmt)) return problem;
    }
    if (into) {
        PrefsMirror entries;
        if (auto problem = Load(db, entries)) return problem;
        *into = std::move(entries);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    if (auto problem = Query(db, "PRAGMA journal_mode = WAL", mode)) return AsFailure(problem);
    if (mode != "wal")
        return {Problem::Failure, "cannot use a write-ahead log (mode " + mode + ")"};
    // SQLite's own checkpoint would run inside a commit; the writer runs its own between
    // batches instead, paced by the pages the commits add. Once a checkpoint has let the log
    // start over, the limit cuts the file back, so a burst does not leave it large on a small
    // disk.
    const std::string pragmas =
        "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
        "PRAGMA journal_size_limit = " +
        std::to_string(std::int64_t(options_.checkpointPages) * 4096);
    if (auto problem = Exec(db, pragmas)) return AsFailure(problem);
    sqlite3_wal_hook(db, &SqlitePrefsStore::OnCommit, this);
    return {};
}

void SqlitePrefsStore::Disconnect() {
    for (Stmt* stmt : {&upsert_, &deleteAll_, &begin_, &commit_, &rollback_}) stmt->reset();
    db_.reset();
}

Problem SqlitePrefsStore::LoadReadOnly() {
    if (auto problem = CheckKind(Path())) return problem;
    const auto readWith = [&](std::string_view parameters) -> Problem {
        Db db;
        if (auto problem = OpenDb(FileUri(Path(), parameters),
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options_.vfs, db)) {
            return problem;
        }
        if (auto problem = CheckMarker(db.get())) return problem;
        PrefsMirror entries;
        if (auto problem = Load(db.get(), entries)) return problem;
        mirror_ = std::move(entries);
        return {};
    };
    Problem problem = readWith("mode=ro");
    // A write-ahead log needs its index file beside the store, which a read-only directory
    // cannot hold. Without a log to apply the file alone is the whole store, and SQLite reads it
    // as it is when told that nothing changes it.
    std::error_code ignored;
    const fs::path log = WithSuffix(Path(), "-wal");
    if (problem.kind == Problem::Failure && (!Exists(log) || fs::file_size(log, ignored) == 0)) {
        if (!readWith("mode=ro&immutable=1")) return {};
    }
    return problem;
}

void SqlitePrefsStore::Start(bool unread) {
    unread_ = unread;
    readLate_ = unread;
    // The open has said why the file cannot be written; the writer speaks again when it can.
    failing_ = !db_;
    writer_ = std::make_unique<PrefsWriter>(static_cast<BatchSink&>(*this), options_.retry);
}

Problem SqlitePrefsStore::CheckMarker(sqlite3* db) {
    std::string text;
    if (auto problem = Query(db, "PRAGMA application_id", text)) return problem;
    if (text != std::to_string(kApplicationId)) {
        return {Problem::Damage, "no store marker, application id " + text};
    }
    if (auto problem = Query(db, "PRAGMA quick_check", text)) return problem;
    if (text != "ok") return {Problem::Damage, "quick_check: " + text};
    if (auto problem = Query(db, "SELECT value FROM meta WHERE key = 'schema'", text))
        return problem;
    if (text != std::to_string(kSchemaVersion)) {
        return {Problem::Damage,
                text.empty() ? "no schema version" : "unknown schema version " + text};
    }
    return {};
}

Problem SqlitePrefsStore::Load(sqlite3* db, PrefsMirror& into) {
    Stmt select;
    if (auto problem = Prepare(db, "SELECT key, type, value FROM prefs", select)) return problem;
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (auto value = ColumnValue(select.get(), 1, 2)) {
            into.emplace(ColumnString(select.get(), 0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return FromCode(db, rc, "reading the entries");
    if (skipped > 0) {
        Log::Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                     Path().string());
    }
    return {};
}

void SqlitePrefsStore::Persist(const std::string& key, const PrefValue& value) {
    writer_->Push({QueuedWrite::Kind::Set, key, value});
    Adopt();
}

void SqlitePrefsStore::PersistDeleteAll() {
    writer_->Push({QueuedWrite::Kind::DeleteAll, {}, {}});
    Adopt();
}

void SqlitePrefsStore::Adopt() {
    if (!unread_ || !adoptReady_.load(std::memory_order_acquire)) return;
    PrefsMirror file;
    {
        std::lock_guard lock(adoptMutex_);
        file = std::move(adoptable_);
    }
    std::vector<std::string> dropped;
    for (const auto& [key, value] : file) {
        auto it = mirror_.find(key);
        if (it != mirror_.end() && !SameValue(it->second, value)) dropped.push_back(key);
    }
    for (auto& [key, value] : file) mirror_.insert_or_assign(key, std::move(value));
    unread_ = false;
    writer_->Push({QueuedWrite::Kind::Adopt, {}, {}});
    if (dropped.empty()) {
        Log::Info("prefs: " + Path().string() + " can be read again; its progress is back");
    } else {
        Log::Alert("prefs: " + Path().string() +
                   " can be read again; its progress is back, and this session's changes to " +
                   KeyList(std::move(dropped)) + " give way to the values it holds");
    }
}

bool SqlitePrefsStore::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    lastCode_ = rc;
    error_ = sqlite3_errmsg(db_.get());
    return false;
}

bool SqlitePrefsStore::Write(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* stmt = upsert_.get();
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, int(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, 3, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 3, text.data(), int(text.size()), SQLITE_STATIC);
    }
    return Step(stmt);
}

Problem SqlitePrefsStore::Reopen() {
    Problem problem;
    if (!Exists(Path()) && !CheckKind(Path())) {
        std::error_code ignored;
        fs::create_directories(Path().parent_path(), ignored);
        problem = CreateFresh(Path(), options_.vfs);
    }
    if (!problem) problem = Connect(readLate_ ? &adoptable_ : nullptr);
    if (problem.kind == Problem::Damage) {
        Disconnect();
        const std::string damage = problem.reason;
        fs::path aside;
        if ((problem = MoveAside(Path(), aside))) {
            problem.reason = "damaged: " + damage + "; " + problem.reason;
        } else {
            Log::Alert("prefs: " + Path().string() + " is damaged (" + damage + "); moved it to " +
                       aside.string() + " and started a fresh store");
            problem = CreateFresh(Path(), options_.vfs);
            if (!problem) problem = Connect(readLate_ ? &adoptable_ : nullptr);
        }
    }
    if (problem) {
        Disconnect();
        std::lock_guard lock(adoptMutex_);
        adoptable_.clear();
        return problem;
    }
    if (readLate_) {
        // The main thread is the only reader of the mirror: it takes these values at its next
        // write or flush, and marks the moment in the queue.
        fileKeys_.clear();
        {
            std::lock_guard lock(adoptMutex_);
            for (const auto& entry : adoptable_) fileKeys_.push_back(entry.first);
        }
        readLate_ = false;
        awaitingAdoption_ = true;
        adoptReady_.store(true, std::memory_order_release);
    }
    return {};
}

bool SqlitePrefsStore::Commit(const WriteBatch& batch, std::string& error) {
    if (!db_) {
        if (Problem problem = Reopen()) {
            error_ = problem.reason;
            Report(false);
            error = error_;
            return false;
        }
    }
    if (awaitingAdoption_ && std::ranges::none_of(batch, [](const QueuedWrite& write) {
            return write.kind == QueuedWrite::Kind::Adopt;
        })) {
        // Not a failure: the file is there, and the game has yet to take its values.
        error = "waiting for the game to take the file's values";
        return false;
    }
    bool written = CommitOnce(batch);
    // A full disk may only be full of our own log: a truncating checkpoint gives its space back.
    if (!written && (lastCode_ & 0xff) == SQLITE_FULL && Checkpoint(SQLITE_CHECKPOINT_TRUNCATE)) {
        written = CommitOnce(batch);
    }
    if (written && awaitingAdoption_) {
        awaitingAdoption_ = false;
        fileKeys_.clear();
    }
    Report(written);
    if (!written) error = error_;
    return written;
}

bool SqlitePrefsStore::CommitOnce(const WriteBatch& batch) {
    // Writes made before the game took a late-read file's values were made on defaults: they
    // stand only for keys the file lacks.
    bool beforeAdoption = awaitingAdoption_;
    const auto yields = [&](const QueuedWrite& write) {
        if (write.kind == QueuedWrite::Kind::Adopt) {
            beforeAdoption = false;
            return true;
        }
        if (!beforeAdoption) return false;
        return write.kind == QueuedWrite::Kind::DeleteAll ||
               std::ranges::binary_search(fileKeys_, write.key);
    };
    bool written = Step(begin_.get());
    for (auto write = batch.begin(); written && write != batch.end(); ++write) {
        if (yields(*write)) continue;
        written = write->kind == QueuedWrite::Kind::DeleteAll ? Step(deleteAll_.get())
                                                              : Write(write->key, write->value);
    }
    written = written && Step(commit_.get());
    if (!written && !sqlite3_get_autocommit(db_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    return written;
}

// Runs inside each commit, so it only notes the log's length for BetweenBatches.
int SqlitePrefsStore::OnCommit(void* self, sqlite3*, const char*, int logPages) {
    static_cast<SqlitePrefsStore*>(self)->logPages_ = logPages;
    return SQLITE_OK;
}

bool SqlitePrefsStore::Checkpoint(int mode) {
    int logPages = 0, checkpointed = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, &logPages, &checkpointed);
    if (rc == SQLITE_OK) {
        logPages_ = logPages;
        checkpointed_ = checkpointed;
    }
    // A checkpoint that fails loses nothing (the log keeps every commit), so a warning once per
    // run of failures is enough.
    const bool failed = rc != SQLITE_OK && rc != SQLITE_BUSY;
    if (failed && !checkpointFailing_) {
        Log::Warning("prefs: checkpoint of " + Path().string() + " failed (" +
                     sqlite3_errmsg(db_.get()) + "); the log keeps growing until one works");
    }
    checkpointFailing_ = failed;
    return rc == SQLITE_OK;
}

void SqlitePrefsStore::BetweenBatches(bool idle) {
    // Paced by the pages added since the last checkpoint, not by the log's length: in a long
    // burst the log only restarts between checkpoints, and checkpointing after every batch would
    // spend the disk on copies that the next batch makes stale. A count below the last one
    // means the log has restarted since. (A checkpoint at every idle moment would hold back the
    // next write's flush by a sync of the file, past the 50 ms of a purchase on a busy disk.)
    (void)idle;
    const int added = logPages_ >= checkpointed_ ? logPages_ - checkpointed_ : logPages_;
    if (added >= options_.checkpointPages) Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

void SqlitePrefsStore::Lost(const WriteBatch& batch) {
    std::vector<std::string> keys;
    bool all = false;
    for (const auto& write : batch) {
        if (write.kind == QueuedWrite::Kind::Set) keys.push_back(write.key);
        all = all || write.kind == QueuedWrite::Kind::DeleteAll;
    }
    if (keys.empty() && !all) return;
    std::string what = KeyList(std::move(keys));
    if (all) what = "the removal of every key" + (what.empty() ? "" : ", then " + what);
    Log::Alert("prefs: closing without saving " + what + " to " + Path().string() + " (" +
               (error_.empty() ? "the file could not be written" : error_) + ")");
}

void SqlitePrefsStore::Report(bool written) {
    if (written == !failing_) return;
    failing_ = !written;
    if (failing_) {
        Log::Alert("prefs: cannot write to " + Path().string() + " (" + error_ +
                   "); the changes are kept in memory, in order, and tried again until the file "
                   "takes them");
    } else {
        Log::Info("prefs: writing to " + Path().string() + " works again; held changes are stored");
    }
}

/// Moves a damaged file aside, with its one line, and makes a fresh one in its place.
Problem Replace(const fs::path& path, const std::string& vfs, const std::string& damage) {
    fs::path aside;
    if (Problem problem = MoveAside(path, aside)) {
        problem.reason = "damaged: " + damage + "; " + problem.reason;
        return problem;
    }
    Log::Alert("prefs: " + path.string() + " is damaged (" + damage + "); moved it to " +
               aside.string() + " and started a fresh store");
    return CreateFresh(path, vfs);
}

/// One try at the file: a store that reads it, for writing or else for reading only, or null
/// with `problem` saying why not. Damage goes aside for a fresh file. A failure that may pass
/// (a busy lock, an I/O error) gets the read-only fallback only on the `last` try.
std::unique_ptr<SqlitePrefsStore> TryOpen(const fs::path& path, const PrefsOptions& options,
                                          bool last, Problem& problem) {
    problem = CheckKind(path);
    if (!problem && !Exists(path)) problem = CreateFresh(path, options.vfs);
    if (!problem) {
        auto store = std::make_unique<SqlitePrefsStore>(path, options);
        problem = store->Attach();
        if (!problem) {
            store->Start(false);
            return store;
        }
    }
    if (problem.kind == Problem::Failure && (last || !problem.transient) && Exists(path)) {
        // A file that cannot be written may still be read: the player keeps their progress,
        // and the writes queue until the file takes them.
        auto store = std::make_unique<SqlitePrefsStore>(path, options);
        const Problem reading = store->LoadReadOnly();
        if (!reading) {
            Log::Alert("prefs: cannot write to " + path.string() + " (" + problem.reason +
                       "); its progress is loaded, and changes are kept until it takes them");
            store->Start(false);
            return store;
        }
        if (reading.kind == Problem::Damage) problem = reading;
        problem.transient = problem.transient || reading.transient;
    }
    if (problem.kind == Problem::Damage) {
        const std::string damage = problem.reason;
        if ((problem = Replace(path, options.vfs, damage))) return nullptr;
        auto store = std::make_unique<SqlitePrefsStore>(path, options);
        problem = store->Attach();
        if (!problem) {
            store->Start(false);
            return store;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& path,
                                                 const PrefsOptions& options) {
    using Clock = std::chrono::steady_clock;
    const fs::path directory = path.parent_path();
    std::error_code error;
    if (!directory.empty()) fs::create_directories(directory, error);
    Problem problem;
    if (error) {
        problem = {Problem::Failure,
                   "cannot create the directory " + directory.string() + ": " + error.message()};
    } else {
        const auto start = Clock::now();
        bool told = false;
        for (;;) {
            const bool last = Clock::now() - start >= options.openRetry;
            if (auto store = TryOpen(path, options, last, problem)) return store;
            const auto waited = Clock::now() - start;
            if (!problem.transient || last) break;
            if (!told && waited >= options.slowOpen && options.onSlowOpen) {
                told = true;
                options.onSlowOpen();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    Log::Alert("prefs: cannot read " + path.string() + " (" + problem.reason +
               "); this session plays on without it and tries it again every few seconds; once "
               "it can be read, the progress it holds wins");
    auto store = std::make_unique<SqlitePrefsStore>(path, options);
    store->Start(true);
    return store;
}

}  // namespace engine
