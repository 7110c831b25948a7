#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/jni/JniBridge.h"

namespace jnitest {

/// The directory the player's activity hands to the native side: DINO_INSTALL_DIR when the
/// test plays one start of an install, else a fresh one for this process.
inline const std::filesystem::path& FilesDir() {
    static const std::filesystem::path dir = [] {
        if (const char* install = std::getenv("DINO_INSTALL_DIR")) {
            std::filesystem::create_directories(install);
            return std::filesystem::path(install);
        }
        auto fresh =
            std::filesystem::temp_directory_path() / ("dino-jni-" + std::to_string(::getpid()));
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
        return fresh;
    }();
    return dir;
}

/// The process's bridge over its one Java VM, started on first use.
inline std::shared_ptr<sdk::JniBridge> Bridge() {
    static std::shared_ptr<sdk::JniBridge> bridge = [] {
        std::string error;
        auto started = sdk::JniBridge::Start(
            {.classPath = DINO_NATIVE_CLASS_PATH, .filesDir = FilesDir().string(), .vmOptions = {}},
            error);
        EXPECT_NE(started, nullptr) << error;
        return started;
    }();
    return bridge;
}

/// What the Java library received in this process, one call a line.
inline std::vector<std::string> ReceivedCalls() {
    auto joined =
        Bridge()->CallStatic("com.corvane.ReceivedCalls", "joined", sdk::JavaReturn::String, {});
    std::vector<std::string> calls;
    std::istringstream text(std::get<std::string>(joined));
    for (std::string line; std::getline(text, line);) calls.push_back(line);
    return calls;
}

inline int Received(const std::string& method) {
    return std::get<std::int32_t>(
        Bridge()->CallStatic("com.corvane.ReceivedCalls", "count", sdk::JavaReturn::Int, {method}));
}

}  // namespace jnitest
