#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// What a command did: carried on, failed an expectation (the run ends with 1), or met an
/// error it could not carry on from (the run ends with 2).
struct Outcome {
    enum class Kind { Ok, ExpectFailed, Error };
    Kind kind = Kind::Ok;
    std::string message;

    static Outcome Ok() { return {}; }
    static Outcome ExpectFailed(std::string message) {
        return {Kind::ExpectFailed, std::move(message)};
    }
    static Outcome Error(std::string message) { return {Kind::Error, std::move(message)}; }
};

/// One console command: its name (one or more words, "expect prefs"), the words it takes after
/// the name, and what it does on the running engine.
struct Command {
    using Args = std::vector<std::string>;
    std::string name;
    std::string usage;  // the arguments, e.g. "KEY == VALUE"
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    /// Checks the words before anything runs; returns an error message, or empty.
    std::function<std::string(const Args&)> check;
    std::function<Outcome(const Args&, std::ostream& out)> run;
};

/// Every command the console knows. Later features add theirs to this one table.
const std::vector<Command>& ConsoleCommands();

/// Splits a line into words: double quotes keep spaces (with \" and \\ inside), and # outside
/// quotes starts a comment. Returns false with `error` set for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

/// Runs a script on the current engine, one command a line. The whole script is checked first,
/// so a bad line stops it before anything runs. Returns 0 when every command went through,
/// 1 when an expectation failed, 2 for a bad line. Messages name `scriptName` and the line.
int RunScript(std::string_view scriptName, std::string_view text, std::ostream& out,
              std::ostream& err);

}  // namespace app
