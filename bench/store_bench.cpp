// What the store costs per call over bare SQLite, and whether a write ever stalls the caller.
//
// The floor is a bare connection with the store's table and pragmas (WAL, synchronous NORMAL,
// no automatic checkpoint). A second floor keeps SQLite's automatic checkpoint, which runs on
// the caller's thread, where the store runs its checkpoints on a background connection.

#include "engine/store/Prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A fresh directory under the system's temporary one, removed with its contents.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "dino-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path File() const { return path_ / "prefs.sqlite"; }

private:
    fs::path path_;
};

/// A game writes a handful of keys over and over.
const std::array<std::string, 16>& Keys() {
    static const auto keys = [] {
        std::array<std::string, 16> made;
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = "progress.key." + std::to_string(i);
        return made;
    }();
    return keys;
}

enum class Checkpoints { None, OnCaller };

/// The floor: what a prepared upsert and select cost on a bare connection.
class BareSqlite {
public:
    BareSqlite(const fs::path& path, Checkpoints checkpoints) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        if (checkpoints == Checkpoints::None) {
            sqlite3_exec(db_, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(
            db_,
            "INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2) ON CONFLICT (key) "
            "DO UPDATE SET type = excluded.type, value = excluded.value",
            -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select_,
                           nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }

    void SetInt(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

    int GetInt(const std::string& key, int defaultValue) {
        sqlite3_bind_text(select_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int value = defaultValue;
        if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == 0) {
            value = sqlite3_column_int(select_, 1);
        }
        sqlite3_reset(select_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

/// Installs a file store in a fresh directory for one benchmark run.
struct InstalledPrefs {
    BenchDir dir;
    InstalledPrefs() { engine::Prefs::Install(engine::PrefsStore::OpenFile(dir.File())); }
    ~InstalledPrefs() { engine::Prefs::Install(nullptr); }
};

void BM_PrefsSetInt(benchmark::State& state) {
    InstalledPrefs prefs;
    int i = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt(Keys()[i & 15], i);
        ++i;
    }
}
BENCHMARK(BM_PrefsSetInt);

void BM_SqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File(), Checkpoints(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        sqlite.SetInt(Keys()[i & 15], i);
        ++i;
    }
}
BENCHMARK(BM_SqliteUpsert)->ArgName("autocheckpoint")->Arg(0)->Arg(1);

void BM_PrefsGetInt(benchmark::State& state) {
    InstalledPrefs prefs;
    for (int i = 0; i < 16; ++i) engine::Prefs::SetInt(Keys()[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(Keys()[i++ & 15], -1));
}
BENCHMARK(BM_PrefsGetInt);

void BM_SqliteSelect(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File(), Checkpoints::None);
    for (int i = 0; i < 16; ++i) sqlite.SetInt(Keys()[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sqlite.GetInt(Keys()[i++ & 15], -1));
}
BENCHMARK(BM_SqliteSelect);

/// Mean time per call of `op(i)` over `calls` calls, in nanoseconds.
template <class Op>
double NanosPerCall(int calls, Op op) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) op(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

/// The loops side by side in one run, interleaved in rounds so that drift hits all alike.
void BM_RatioVsSqlite(benchmark::State& state) {
    constexpr int kRounds = 5, kSets = 4000, kGets = 200000;
    double prefsSet = 0, sqliteSet = 0, autoSet = 0, prefsGet = 0, sqliteGet = 0;
    for (auto _ : state) {
        InstalledPrefs prefs;
        BenchDir dir, autoDir;
        BareSqlite sqlite(dir.File(), Checkpoints::None);
        BareSqlite autoSqlite(autoDir.File(), Checkpoints::OnCaller);
        for (int round = 0; round < kRounds; ++round) {
            prefsSet +=
                NanosPerCall(kSets, [](int i) { engine::Prefs::SetInt(Keys()[i & 15], i); });
            sqliteSet += NanosPerCall(kSets, [&](int i) { sqlite.SetInt(Keys()[i & 15], i); });
            autoSet += NanosPerCall(kSets, [&](int i) { autoSqlite.SetInt(Keys()[i & 15], i); });
            prefsGet += NanosPerCall(kGets, [](int i) {
                benchmark::DoNotOptimize(engine::Prefs::GetInt(Keys()[i & 15], -1));
            });
            sqliteGet += NanosPerCall(
                kGets, [&](int i) { benchmark::DoNotOptimize(sqlite.GetInt(Keys()[i & 15], -1)); });
        }
    }
    const double runs = double(kRounds) * double(state.iterations());
    state.counters["prefs_set_us"] = prefsSet / runs / 1000;
    state.counters["sqlite_set_us"] = sqliteSet / runs / 1000;
    state.counters["sqlite_autocheckpoint_set_us"] = autoSet / runs / 1000;
    state.counters["set_ratio_vs_sqlite"] = prefsSet / sqliteSet;
    state.counters["set_ratio_vs_sqlite_autocheckpoint"] = prefsSet / autoSet;
    state.counters["prefs_get_ns"] = prefsGet / runs;
    state.counters["sqlite_get_ns"] = sqliteGet / runs;
    state.counters["get_ratio_vs_sqlite"] = prefsGet / sqliteGet;
}
BENCHMARK(BM_RatioVsSqlite)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Times each of 10,000 sets on its own and reports the median, p99 and max in microseconds.
template <class Set>
void ReportSetLatency(benchmark::State& state, Set set) {
    constexpr int kSets = 10000;
    std::vector<double> micros;
    micros.reserve(kSets);
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            const auto start = Clock::now();
            set(i);
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    std::ranges::sort(micros);
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void BM_PrefsSetLatency(benchmark::State& state) {
    InstalledPrefs prefs;
    ReportSetLatency(state, [](int i) { engine::Prefs::SetInt(Keys()[i & 15], i); });
}
BENCHMARK(BM_PrefsSetLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SqliteUpsertLatency(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File(), Checkpoints(state.range(0)));
    ReportSetLatency(state, [&](int i) { sqlite.SetInt(Keys()[i & 15], i); });
}
BENCHMARK(BM_SqliteUpsertLatency)
    ->ArgName("autocheckpoint")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
