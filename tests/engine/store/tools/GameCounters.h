#pragma once

#include "engine/store/Prefs.h"

#include <algorithm>
#include <string>

namespace engine::store_test {

/// Progress the kill test's writer keeps, one counter per key, each stored as its own kind.
struct Counter {
    const char* key;
    PrefType kind;
};

inline constexpr Counter kCounters[] = {
    {"coins", PrefType::Int},      {"runs", PrefType::Int},        {"eggs", PrefType::Int},
    {"distance", PrefType::Float}, {"lastDino", PrefType::String},
};

/// Stores count `n` as the game would: n itself, n quarter metres, or "dino-<n>".
inline void SetCount(PrefsStore& store, const Counter& counter, int n) {
    switch (counter.kind) {
        case PrefType::Int:
            store.SetInt(counter.key, n);
            break;
        case PrefType::Float:
            store.SetFloat(counter.key, float(n) * 0.25f);
            break;
        case PrefType::String:
            store.SetString(counter.key, "dino-" + std::to_string(n));
            break;
    }
}

/// The stored count; 0 when absent, -1 when the key holds anything SetCount cannot have written.
inline int Count(const PrefsStore& store, const Counter& counter) {
    if (!store.HasKey(counter.key)) return 0;
    switch (counter.kind) {
        case PrefType::Int:
            return store.GetInt(counter.key, -1);
        case PrefType::Float: {
            const float quarters = store.GetFloat(counter.key, -1.0f) * 4.0f;
            return quarters == float(int(quarters)) ? int(quarters) : -1;
        }
        case PrefType::String: {
            const std::string text = store.GetString(counter.key, "");
            const std::string digits = text.starts_with("dino-") ? text.substr(5) : "";
            const bool number = !digits.empty() && std::ranges::all_of(digits, [](char c) {
                return c >= '0' && c <= '9';
            });
            return number ? std::stoi(digits) : -1;
        }
    }
    return -1;
}

}  // namespace engine::store_test
