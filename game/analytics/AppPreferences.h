#pragma once

#include <string>
#include <string_view>

#include "sdk/NativeBridge.h"

namespace game {

/// A static key-value front over the native library's own preference store (not the game's
/// saved data). Without a native bridge there is no store: reads give their default and writes
/// are dropped.
class AppPreferences {
public:
    static constexpr std::string_view kStoreClass = "com.corvane.pref.AppPreferences";

    static sdk::JavaObject appPreferences;

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    /// Forgets the store, as a new run starts afresh.
    static void Reset();

private:
    static sdk::NativeBridge* Store();
    static sdk::JavaValue Call(std::string_view method, sdk::JavaReturn result,
                               const std::vector<sdk::JavaValue>& args);
};

}  // namespace game
