/*
 * Turns each message into one prefixed line on standard error and hands the unprefixed text to the
 * registered listeners. Info, Warning and Error pass through Write, which tests the enabled flag;
 * Alert goes straight to Emit and so ignores it. One LogState serves all threads: its mutex guards
 * the listener list and the id counter, while the two flags are atomics read without it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Log::Listener>> listeners;
    std::size_t nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
};

LogState& State() {
    static LogState state;
    return state;
}

// Kept per thread, so a listener busy on one thread does not stop lines from other threads being
// delivered.
thread_local bool insideListener = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

void Emit(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.echo) {
        // Joined first, newline included, so a single fwrite carries the whole line.
        std::string line = std::string(Prefix(level)).append(message).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Tested after the echo: a line logged by a listener is still printed.
    if (insideListener) return;
    // Copy so a listener may add or remove listeners without holding the lock.
    std::vector<std::pair<std::size_t, Log::Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        // A listener removed after this copy is still called for the current line.
        listeners = state.listeners;
    }
    insideListener = true;
    for (auto& [id, listener] : listeners) listener(level, message);
    insideListener = false;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Alert(std::string_view message) {
    Emit(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (State().enabled) Emit(level, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}

std::size_t Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids are not reused after removal, so an old id cannot remove a later listener.
    std::size_t id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::size_t id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
