#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
    return R"(usage: dino-island [options]
       dino-island prefs list | get KEY | set KEY int|float|string VALUE | reset
       dino-island validate [DIR]

options:
  --help             show this text
  --headless         run without a window
  --data-dir DIR     keep the saved game in DIR (default: $XDG_DATA_HOME/dino-island,
                     else ~/.local/share/dino-island)
  --scene NAME       start at scene NAME instead of "Splash"
  --seconds S        run S seconds at 60 frames a second, then quit
  --frames N         run N frames, then quit
  --seed N           seed the game's random numbers (default 1)
  --script FILE      run a QA console script headless; exit 0 when every expect held,
                     1 when one failed, 2 for a bad line

validate checks the game's data files (roster, enemies, quests) in DIR, by default the
shipped assets/data, and prints a summary (exit 0) or the first problem (exit 1).
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (arg == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(text) || !ParseNumber(text, seconds) || !std::isfinite(seconds) ||
                seconds < 0) {
                return fail("--seconds needs a number of seconds, 0 or more, not \"" + text + "\"");
            }
            o.seconds = seconds;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0) {
                return fail("--frames needs a whole number, 0 or more, not \"" + text + "\"");
            }
            o.frames = frames;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                return fail("--seed needs a whole number, not \"" + text + "\"");
            }
            o.seed = seed;
        } else if (arg.starts_with("-") && o.command.empty()) {
            return fail("unknown option \"" + arg + "\"");
        } else if (o.command.empty() && arg != "prefs" && arg != "validate") {
            return fail("unknown command \"" + arg + "\"");
        } else {
            o.command.push_back(arg);
        }
    }
    if (o.command.size() > 2 && o.command[0] == "validate") {
        return fail("validate takes one data directory at most, not \"" + o.command[2] + "\"");
    }
    if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
    if (!o.script.empty() && (o.seconds || o.frames)) {
        return fail("--script sets its own length; drop --seconds and --frames");
    }
    return result;
}

}  // namespace app
