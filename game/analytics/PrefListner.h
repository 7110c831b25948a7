#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/NativeBridge.h"

namespace game {

/// The bridge to the maker's native library: it sends the device statistics once per install,
/// reports every scene load, and forwards the library's handler set-up and wait time. "On
/// Android" means a native bridge is installed (`sdk::NativeBridge::Installed()`); without one
/// every native step is skipped. Static state, made on the first operation of the run.
class PrefListner {
public:
    static constexpr std::string_view kInitializerClass = "com.corvane.ZarvoInitializer";
    /// The once-only flag in the library's preference store.
    static constexpr std::string_view kSavedStatisticsKey = "isSavedStatistis";

    static std::string appId;
    static sdk::JavaObject zarvoInitializer;

    static void StartListening();
    static void SaveStatistics();
    static void SetHandler();
    static void UpdateWaitTime(std::int64_t waitTime);
    static void OnLevelFinishedLoading(std::string_view scene);
    static void HandleLogEntry(std::string_view logEntry, std::string_view stackTrace,
                               engine::LogLevel logType);
    static std::string GetStatistics();
    static std::string getLoadedLevel();
    static std::string getUnlockedLevels();
    static void TestSleep();
    static void InfiniteLoop();
    static void DeadLock();
    static void Crash();
    static void CrashCatch();
    /// The in-game test operations: two do nothing, two throw a plain error.
    static void TestNothing();
    static void TestNothingEither();
    static void TestThrow();
    static void TestThrowCaught();

    /// The id the statistics carry for the device: random, made once per install and kept
    /// in the saved game; never a hardware id.
    static std::string DeviceInstallId();
    /// Forgets the run's static state and stops listening, as a new run of the app starts
    /// afresh (tests run many in one process).
    static void Reset();

private:
    static void EnsureInitialized();
    /// The bridge, when one is installed and the player has accepted.
    static sdk::NativeBridge* Bridge();
    static void CallInitializer(std::string_view method, const std::vector<sdk::JavaValue>& args);
    static void CallWithActivity(std::string_view method);
};

}  // namespace game
