#include "engine/core/Log.h"
#include "engine/store/MemoryPrefsStore.h"
#include "engine/store/PrefsWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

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

    explicit operator bool() const { return kind != None; }
};

// Every statement run at open is a constant one written against our own schema, so a plain
// SQLITE_ERROR there ("no such table") means the schema is not ours.
Problem FromCode(sqlite3* db, int rc, std::string_view doing) {
    const int primary = rc & 0xff;
    const bool damage = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                        primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
    return {damage ? Problem::Damage : Problem::Failure,
            std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

Problem OpenDb(const fs::path& path, int flags, const std::string& vfs, Db& db) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                        vfs.empty() ? nullptr : vfs.c_str());
    db.reset(raw);  // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK)
        return {Problem::Failure, "cannot open: " + std::string(sqlite3_errstr(rc))};
    return {};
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

/// The file store: the memory store's mirror serves reads, and each change goes to the writer
/// thread's queue. Everything that touches the connection after the open runs on that thread:
/// the batches, the checkpoints between them, and the reports of failed and working writes.
class SqlitePrefsStore final : public MemoryPrefsStore, private BatchSink {
public:
    SqlitePrefsStore(fs::path path, const PrefsOptions& options)
        : MemoryPrefsStore(std::move(path)), options_(options) {
        options_.checkpointPages = std::max(options_.checkpointPages, 1);
    }

    // The writer's last attempt runs while the statements and the connection still exist.
    ~SqlitePrefsStore() override { writer_.reset(); }

    /// Opens the file, checks that it is a whole store of ours and loads the mirror. Until all
    /// of that has passed, nothing is written to the file, so damage goes aside with the bytes
    /// it had. Starts the writer thread once the file is ready.
    Problem Attach();

    bool Flush(std::chrono::milliseconds budget) override { return writer_->Flush(budget); }
    PrefsBacklog Backlog() const override { return writer_->Backlog(); }

private:
    void Persist(const std::string& key, const PrefValue& value) override;
    void PersistDeleteAll() override;

    // The writer thread's side.
    bool Commit(const WriteBatch& batch, std::string& error) override;
    void BetweenBatches() override;
    static int OnCommit(void* self, sqlite3*, const char*, int logPages);

    Problem CheckMarker();
    Problem Load();
    bool Step(sqlite3_stmt* stmt);
    bool Write(const std::string& key, const PrefValue& value);
    void Report(bool written);

    PrefsOptions options_;
    Db db_;
    Stmt upsert_, deleteAll_, begin_, commit_, rollback_;
    // The writer thread's own.
    bool failing_ = false;
    bool checkpointFailing_ = false;
    int logPages_ = 0;      // pages in the log after the last commit
    int checkpointed_ = 0;  // of those, copied back by the last checkpoint
    std::string error_;
    std::unique_ptr<PrefsWriter> writer_;
};

Problem SqlitePrefsStore::Attach() {
    std::error_code ignored;
    if (fs::is_regular_file(Path(), ignored) && fs::file_size(Path(), ignored) == 0) {
        return {Problem::Damage, "the file is empty"};
    }
    if (auto problem = OpenDb(Path(), SQLITE_OPEN_READWRITE, options_.vfs, db_)) return problem;
    sqlite3* db = db_.get();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto problem = CheckMarker()) return problem;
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
    if (auto problem = Load()) return problem;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    if (auto problem = Query(db, "PRAGMA journal_mode = WAL", mode)) return problem;
    if (mode != "wal")
        return {Problem::Failure, "cannot use a write-ahead log (mode " + mode + ")"};
    // SQLite's own checkpoint would run inside a commit; the writer runs its own between
    // batches instead, paced by the pages the commits add.
    if (auto problem = Exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0")) {
        return problem;
    }
    sqlite3_wal_hook(db, &SqlitePrefsStore::OnCommit, this);
    writer_ = std::make_unique<PrefsWriter>(static_cast<BatchSink&>(*this));
    return {};
}

Problem SqlitePrefsStore::CheckMarker() {
    sqlite3* db = db_.get();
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

Problem SqlitePrefsStore::Load() {
    Stmt select;
    if (auto problem = Prepare(db_.get(), "SELECT key, type, value FROM prefs", select))
        return problem;
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (auto value = ColumnValue(select.get(), 1, 2)) {
            mirror_.emplace(ColumnString(select.get(), 0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return FromCode(db_.get(), rc, "reading the entries");
    if (skipped > 0) {
        Log::Warning("prefs: skipped " + std::to_string(skipped) + " unreadable entries in " +
                     Path().string());
    }
    return {};
}

void SqlitePrefsStore::Persist(const std::string& key, const PrefValue& value) {
    writer_->Push({QueuedWrite::Kind::Set, key, value});
}

void SqlitePrefsStore::PersistDeleteAll() {
    writer_->Push({QueuedWrite::Kind::DeleteAll, {}, {}});
}

bool SqlitePrefsStore::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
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

bool SqlitePrefsStore::Commit(const WriteBatch& batch, std::string& error) {
    bool written = Step(begin_.get());
    for (auto write = batch.begin(); written && write != batch.end(); ++write) {
        written = write->kind == QueuedWrite::Kind::DeleteAll ? Step(deleteAll_.get())
                                                              : Write(write->key, write->value);
    }
    written = written && Step(commit_.get());
    if (!written && !sqlite3_get_autocommit(db_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    Report(written);
    if (!written) error = error_;
    return written;
}

// Runs inside each commit, so it only notes the log's length for BetweenBatches.
int SqlitePrefsStore::OnCommit(void* self, sqlite3*, const char*, int logPages) {
    static_cast<SqlitePrefsStore*>(self)->logPages_ = logPages;
    return SQLITE_OK;
}

void SqlitePrefsStore::BetweenBatches() {
    // Paced by the pages added since the last checkpoint, not by the log's length: in a long
    // burst the log only restarts between checkpoints, and checkpointing after every batch would
    // spend the disk on copies that the next batch makes stale. A count below the last one
    // means the log has restarted since.
    const int added = logPages_ >= checkpointed_ ? logPages_ - checkpointed_ : logPages_;
    if (added < options_.checkpointPages) return;
    int logPages = 0, checkpointed = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &logPages, &checkpointed);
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
}

void SqlitePrefsStore::Report(bool written) {
    if (written == !failing_) return;
    failing_ = !written;
    if (failing_) {
        Log::Error("prefs: cannot write to " + Path().string() + " (" + error_ +
                   "); the changes are kept in memory, in order, and written with the next "
                   "write or flush that works");
    } else {
        Log::Info("prefs: writing to " + Path().string() + " works again; held changes are stored");
    }
}

/// Opens the store at `path`, replacing a damaged file by a fresh one; null on failure.
std::unique_ptr<PrefsStore> OpenStore(const fs::path& path, const PrefsOptions& options,
                                      Problem& problem) {
    if (!Exists(path) && (problem = CreateFresh(path, options.vfs))) return nullptr;
    auto store = std::make_unique<SqlitePrefsStore>(path, options);
    problem = store->Attach();
    if (problem.kind == Problem::Damage) {
        store.reset();
        const std::string damage = problem.reason;
        fs::path aside;
        if ((problem = MoveAside(path, aside))) {
            problem.reason = "damaged: " + damage + "; " + problem.reason;
            return nullptr;
        }
        Log::Error("prefs: " + path.string() + " is damaged (" + damage + "); moved it to " +
                   aside.string() + " and started a fresh store");
        if ((problem = CreateFresh(path, options.vfs))) return nullptr;
        store = std::make_unique<SqlitePrefsStore>(path, options);
        problem = store->Attach();
    }
    if (problem) return nullptr;
    return store;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& path,
                                                 const PrefsOptions& options) {
    const fs::path directory = path.parent_path();
    std::error_code error;
    if (!directory.empty()) fs::create_directories(directory, error);
    if (error) {
        Log::Error("prefs: cannot create the directory " + directory.string() + " (" +
                   error.message() + "); preferences stay in memory for this session");
        return OpenInMemory();
    }
    Problem problem;
    if (auto store = OpenStore(path, options, problem)) return store;
    Log::Error("prefs: cannot use " + path.string() + " (" + problem.reason +
               "); preferences stay in memory for this session");
    return OpenInMemory();
}

}  // namespace engine
