#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's log: plain text lines, safe to call from any thread.
/// Output goes to standard error and to listeners, unless switched off.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// An error the player must hear of (a save that did not land): written, and told to the
    /// listeners, even while the log is switched off, which silences only the game's chatter.
    static void Alert(std::string_view message);

    /// The global switch: while off, nothing is written and no listener is told.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    /// A listener is told of every line written while the log is on. A line that a listener
    /// itself logs is not handed back to listeners, so a listener can never loop on itself.
    static std::size_t AddListener(Listener listener);
    static void RemoveListener(std::size_t id);

    /// Whether lines are also printed to standard error (tests silence them).
    static void SetEcho(bool echo);
};

}  // namespace engine
