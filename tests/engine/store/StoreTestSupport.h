#pragma once

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace engine::store_test {

namespace fs = std::filesystem;

/// A flush budget that no working disk needs: a flush returns as soon as its attempt ends, so
/// this only bounds a test that would otherwise hang.
inline constexpr std::chrono::seconds kFlushWait{30};

/// A fresh directory under the system's temporary one, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "dino-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

private:
    fs::path path_;
};

/// Collects what is logged while it lives, with the echo to stderr off.
class LogCapture {
public:
    LogCapture() {
        Log::SetEcho(false);
        id_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::size_t id_ = 0;
};

inline fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

/// Runs `sql` on a plain connection of its own; the first column of the first row, or the error.
inline std::string QueryFile(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = "cannot open";
    } else {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else if (rc != SQLITE_DONE) {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

/// Writes an entry with the setter of its kind.
inline void Set(PrefsStore& store, const PrefEntry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        store.SetInt(entry.key, *number);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        store.SetFloat(entry.key, *real);
    } else {
        store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

/// Exact equality: kinds match, and floats match bit for bit (so -0 is not 0 and NaN is NaN).
inline bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* real = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*real) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

/// The stored value of `key` as List() shows it, or nothing.
inline std::optional<PrefValue> Stored(const PrefsStore& store, std::string_view key) {
    for (auto& entry : store.List()) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

/// The copies of damaged files moved aside in `dir`.
inline int AsideCount(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        count += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    return count;
}

}  // namespace engine::store_test
