// What the store costs the frame thread, what it commits, and whether a write ever stalls the
// caller.
//
// The store: a set puts the value in the mirror and queues it; the store's writer thread commits
// the queue in batches, one transaction each, and checkpoints the log between batches. A flush
// waits until the writer has committed everything set before it.
//
// The bare baseline is what a user of SQLite would write: one connection with the store's table
// and pragmas (WAL, synchronous NORMAL), a prepared upsert run in autocommit, so each write is
// its own transaction, and SQLite's default checkpoints, which run inside the commit that
// crosses 1000 pages of log, on the caller's thread.
#include "engine/store/Prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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

/// The bare baseline: a prepared upsert and select on a plain connection, SQLite's defaults
/// apart from the store's pragmas.
class BareSqlite {
public:
    explicit BareSqlite(const fs::path& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                     "WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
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
    explicit InstalledPrefs(engine::PrefsOptions options = {}) {
        engine::Prefs::Install(engine::PrefsStore::OpenFile(dir.File(), options));
    }
    ~InstalledPrefs() { engine::Prefs::Install(nullptr); }
};

/// Longer than any commit here takes: a flush returns as soon as the writer has caught up.
constexpr auto kCatchUp = std::chrono::seconds(60);

/// The frame thread's cost of a set: into the mirror and onto the queue.
void BM_PrefsSetInt(benchmark::State& state) {
    InstalledPrefs prefs;
    int i = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt(Keys()[i & 15], i);
        ++i;
    }
    engine::Prefs::Flush(kCatchUp);  // outside the timed loop: the store closes caught up
}
BENCHMARK(BM_PrefsSetInt);

/// One committed write on the bare baseline.
void BM_SqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File());
    int i = 0;
    for (auto _ : state) {
        sqlite.SetInt(Keys()[i & 15], i);
        ++i;
    }
}
BENCHMARK(BM_SqliteUpsert);

void BM_PrefsGetInt(benchmark::State& state) {
    InstalledPrefs prefs;
    for (int i = 0; i < 16; ++i) engine::Prefs::SetInt(Keys()[i], i);
    engine::Prefs::Flush(kCatchUp);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt(Keys()[i++ & 15], -1));
}
BENCHMARK(BM_PrefsGetInt);

void BM_SqliteSelect(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File());
    for (int i = 0; i < 16; ++i) sqlite.SetInt(Keys()[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sqlite.GetInt(Keys()[i++ & 15], -1));
}
BENCHMARK(BM_SqliteSelect);

/// Mean time per call of `op(i)` over `calls` calls, plus `after()`, in nanoseconds.
template <class Op, class After>
double NanosPerCall(int calls, Op op, After after) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) op(i);
    after();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}
template <class Op>
double NanosPerCall(int calls, Op op) {
    return NanosPerCall(calls, op, [] {});
}

/// The loops side by side in one run, interleaved in rounds so that drift hits all alike.
/// Committed throughput: the store's sets followed by a flush, so that the time covers the
/// commits, against the same number of upserts on the bare baseline.
void BM_RatioVsSqlite(benchmark::State& state) {
    constexpr int kRounds = 5, kSets = 4000, kGets = 200000;
    double prefsCommitted = 0, prefsAccepted = 0, sqliteSet = 0, prefsGet = 0, sqliteGet = 0;
    for (auto _ : state) {
        InstalledPrefs prefs;
        BenchDir dir;
        BareSqlite sqlite(dir.File());
        auto set = [](int i) { engine::Prefs::SetInt(Keys()[i & 15], i); };
        for (int round = 0; round < kRounds; ++round) {
            prefsCommitted += NanosPerCall(kSets, set, [] { engine::Prefs::Flush(kCatchUp); });
            sqliteSet += NanosPerCall(kSets, [&](int i) { sqlite.SetInt(Keys()[i & 15], i); });
            prefsAccepted += NanosPerCall(kSets, set);
            engine::Prefs::Flush(kCatchUp);
            prefsGet += NanosPerCall(kGets, [](int i) {
                benchmark::DoNotOptimize(engine::Prefs::GetInt(Keys()[i & 15], -1));
            });
            sqliteGet += NanosPerCall(
                kGets, [&](int i) { benchmark::DoNotOptimize(sqlite.GetInt(Keys()[i & 15], -1)); });
        }
    }
    const double runs = double(kRounds) * double(state.iterations());
    state.counters["prefs_committed_us"] = prefsCommitted / runs / 1000;
    state.counters["sqlite_set_us"] = sqliteSet / runs / 1000;
    state.counters["committed_ratio_vs_sqlite"] = prefsCommitted / sqliteSet;
    state.counters["prefs_accept_us"] = prefsAccepted / runs / 1000;
    state.counters["prefs_get_ns"] = prefsGet / runs;
    state.counters["sqlite_get_ns"] = sqliteGet / runs;
    state.counters["get_ratio_vs_sqlite"] = prefsGet / sqliteGet;
}
BENCHMARK(BM_RatioVsSqlite)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Context switches of the calling thread so far.
struct Switches {
    long waits;        // voluntary: the thread waited, for a lock or a sleep
    long preemptions;  // involuntary: the system gave its processor to another thread
};
Switches SwitchesSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}
long VoluntarySwitches() {
    return SwitchesSoFar().waits;
}

/// Times each of 100,000 sets on its own, in frames of `perFrame` sets a millisecond apart as a
/// game makes them, and reports the median, p99, p99.9 and max in microseconds. `lock_waits`
/// counts the times the thread gave up the processor other than to sleep between frames: a set
/// that waited for the writer's lock. `preemptions` counts the times the system took the
/// processor away; on a busy machine each can make one timed call last a scheduler tick, in any
/// code timed this way, as BM_ClockFloorLatency shows on its own.
template <class Set>
void ReportSetLatency(benchmark::State& state, int perFrame, Set set) {
    constexpr int kSets = 100000;
    std::vector<double> micros;
    micros.reserve(kSets);
    long waits = 0, preemptions = 0;
    for (auto _ : state) {
        const long before = VoluntarySwitches();
        const long preemptedBefore = SwitchesSoFar().preemptions;
        long sleeps = 0;
        for (int i = 0; i < kSets; ++i) {
            const auto start = Clock::now();
            set(i);
            micros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if ((i + 1) % perFrame == 0 && i + 1 < kSets) {
                const long beforeSleep = VoluntarySwitches();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sleeps += VoluntarySwitches() - beforeSleep;
            }
        }
        waits += VoluntarySwitches() - before - sleeps;
        preemptions += SwitchesSoFar().preemptions - preemptedBefore;
    }
    std::ranges::sort(micros);
    auto at = [&](double fraction) {
        return micros[std::size_t(double(micros.size()) * fraction)];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        double(std::ranges::count_if(micros, [](double us) { return us > 1000.0; }));
    state.counters["lock_waits"] = double(waits);
    state.counters["preemptions"] = double(preemptions);
}

/// The machine's floor for the latency figures: the same timed loop around a few additions. On
/// a busy machine its max is a preemption by the system, which hits any code timed this way.
void BM_ClockFloorLatency(benchmark::State& state) {
    int sum = 0;
    ReportSetLatency(state, int(state.range(0)),
                     [&](int i) { benchmark::DoNotOptimize(sum += i); });
}
BENCHMARK(BM_ClockFloorLatency)
    ->ArgName("per_frame")
    ->Arg(100)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// The frame thread's write latency while the writer commits and checkpoints: the threshold of
/// 8 pages makes it checkpoint every few batches all through the run.
void BM_PrefsSetLatency(benchmark::State& state) {
    InstalledPrefs prefs({.vfs = {}, .checkpointPages = 8});
    ReportSetLatency(state, int(state.range(0)),
                     [](int i) { engine::Prefs::SetInt(Keys()[i & 15], i); });
    engine::Prefs::Flush(kCatchUp);
}
BENCHMARK(BM_PrefsSetLatency)
    ->ArgName("per_frame")
    ->Arg(100)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// The same on the bare baseline, whose checkpoints run inside a caller's commit.
void BM_SqliteUpsertLatency(benchmark::State& state) {
    BenchDir dir;
    BareSqlite sqlite(dir.File());
    ReportSetLatency(state, int(state.range(0)), [&](int i) { sqlite.SetInt(Keys()[i & 15], i); });
}
BENCHMARK(BM_SqliteUpsertLatency)
    ->ArgName("per_frame")
    ->Arg(100)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
