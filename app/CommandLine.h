#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for. Parsing checks the words; whether a scene or a file exists
/// is checked when the app starts.
struct Options {
    bool help = false;
    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::optional<double> seconds;
    std::optional<int> frames;
    std::uint64_t seed = 1;
    std::string script;
    /// The subcommand and its words, e.g. {"prefs", "get", "QuestId"}; empty to play.
    std::vector<std::string> command;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the words made sense
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
