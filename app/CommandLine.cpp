/*
 * Turns the program's arguments into one set of options, or into a message about the first problem
 * found, and holds the help text. A single pass from left to right reads each option and checks
 * its own value. Rules that involve two options wait until the pass is over, so the order in which
 * they are typed does not matter. Nothing is opened or started here; the result only describes
 * what was asked for.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/console/ConsoleSupport.h"
#include "sdk/sim/SimulationSettings.h"

namespace app {
namespace {

// The interface languages are numbered 0..18.
constexpr int kLastLanguage = 18;

// Accepts the text only if all of it is one number that fits the type. "12" passes; "", " 12",
// "+12" and "12x" fail, and so does "-1" for an unsigned type. After "12x" the value already holds
// 12, so callers must not use it when this returns false.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The limits and defaults in this text are typed by hand, such as the languages 0..18, so a change
// to a check or a default has to be made here too.
std::string UsageText() {
    return R"(usage: dino-island [options]
       dino-island prefs list | get KEY | set KEY int|float|string VALUE | reset
       dino-island validate [DIR]

options:
  --help             show this text
  --headless         run without a window
  --data-dir DIR     keep the saved game in DIR (default: $XDG_DATA_HOME/dino-island,
                     else ~/.local/share/dino-island)
  --scene NAME       start at scene NAME instead of "Consent"
  --seconds S        run S seconds at 60 frames a second, then quit
  --frames N         run N frames, then quit
  --seed N           seed the game's random numbers (default 1) and the simulated ad services
  --ads SETTINGS     how the simulated ad services answer, such as
                     "fill=0.3,latency=1.5,interstitial.error=2,throw=show.appOpen"
                     (default: every format fills at once)
  --log-always       keep the log on; the ad manager otherwise switches it off at start
  --services on|off  off: no analytics or attribution stand-in runs, nothing is written to
                     analytics.jsonl or attribution.jsonl (for benchmarks); default on
  --bridge jni|none  jni: run the device-statistics bridge over a Java VM with the game's
                     Java library, as on the phone; default none, as off the phone
  --script FILE      run a QA console script headless; exit 0 when every expect held,
                     1 when one failed, 2 for a bad line
  --screenshot FILE  run headless with the GL renderer drawing offscreen, then write the
                     last frame to FILE as PNG
  --size WxH         the frame's size in pixels: the window's, or --screenshot's
                     (default 1920x1080)
  --fullscreen       open the window fullscreen (F11 toggles it while playing)
  --language N       play in interface language N (0..18), saved as the settings panel does
  --autoplay N       let the autopilot play N quests from the current save, printing a line
                     per quest and a summary; exit 0 when every one was won
  --report FILE      with --autoplay: write a balance report of every quest to FILE
  --record FILE      with --autoplay: write every stick move and tap it gave as a QA script
  --jostle SEED      with --autoplay: now and then press a key the autopilot would not and
                     send the app to the background for a moment, seeded by SEED
  --events FILE      with --autoplay: write the event log of the run to FILE (quests, kills,
                     rewards, saved keys that changed), free of times and paths of the machine

validate checks the game's data files (roster, enemies, quests) in DIR, by default the
shipped assets/data, and prints a summary (exit 0) or the first problem (exit 1).
)";
}

// Expects the arguments without the program's name, which would be refused as an unknown command.
// When an error is set, the options hold whatever was read before it and should not be used.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves the loop past it, or returns false at the end of the
        // list. It takes the argument even when it begins with a dash, so "--frames -1" reaches
        // the range check and gets its message rather than being read as an unknown option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // New and empty for each argument, so a message about a missing value quotes "" and not an
        // earlier option's text.
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            // An empty argument is refused just like a missing one. Given twice, the later value
            // wins, as with most options here.
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (arg == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (arg == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return fail("--screenshot needs a file");
        } else if (arg == "--size") {
            std::size_t x = std::string::npos;
            // Each step runs only if the one before it held, so the text is split only once an x
            // was found. "1280x720" splits at position 4 into 1280 and 720; "1280x720x2" fails
            // because "720x2" is not a number. Each side must be from 1 to 16384.
            bool ok = value(text) && (x = text.find('x')) != std::string::npos &&
                      ParseNumber(text.substr(0, x), o.width) &&
                      ParseNumber(text.substr(x + 1), o.height) && o.width > 0 && o.height > 0 &&
                      o.width <= 16384 && o.height <= 16384;
            if (!ok)
                return fail("--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not \"" + text +
                            "\"");
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--language") {
            int language = -1;
            if (!value(text) || !ParseNumber(text, language) || language < 0 ||
                language > kLastLanguage) {
                return fail("--language needs a language number from 0 to " +
                            std::to_string(kLastLanguage) + ", not \"" + text + "\"");
            }
            o.language = language;
        } else if (arg == "--autoplay") {
            // Zero is refused because the checks after the loop read it as "no autoplay asked
            // for".
            if (!value(text) || !ParseNumber(text, o.autoplay) || o.autoplay < 1) {
                return fail("--autoplay needs a number of quests, 1 or more, not \"" + text + "\"");
            }
        } else if (arg == "--report") {
            if (!value(o.report) || o.report.empty()) return fail("--report needs a file");
        } else if (arg == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file");
        } else if (arg == "--events") {
            if (!value(o.events) || o.events.empty()) return fail("--events needs a file");
        } else if (arg == "--jostle") {
            // Parsed into a local first, so the option is set only by a good value. Seed 0 is
            // valid, as being set is what switches the jostling on.
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                return fail("--jostle needs a whole number, not \"" + text + "\"");
            }
            o.jostle = seed;
        } else if (arg == "--seconds") {
            double seconds = 0;
            // The parser also reads "inf" and "nan" as numbers. Every comparison with nan is
            // false, so it would slip through both range tests without the finite check.
            if (!value(text) || !ParseNumber(text, seconds) || !std::isfinite(seconds) ||
                seconds < 0 || seconds > kLongestRunSeconds) {
                return fail("--seconds needs a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kLongestRunSeconds)) + ", not \"" +
                            text + "\"");
            }
            o.seconds = seconds;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0 ||
                frames > kLongestRunFrames) {
                return fail("--frames needs a whole number from 0 to " +
                            std::to_string(kLongestRunFrames) + ", not \"" + text + "\"");
            }
            o.frames = frames;
        } else if (arg == "--ads") {
            if (!value(text)) return fail("--ads needs settings, such as \"fill=0.5,latency=2\"");
            // Repeated --ads options add up: "fill=0.5" and then "latency=2" become
            // "fill=0.5,latency=2". The joined text is tried on a throwaway settings object and
            // kept only if that reports no problem, so a mistake is reported here and not once the
            // game runs.
            std::string combined = o.ads.empty() ? text : o.ads + "," + text;
            sdk::SimulationSettings check;
            if (auto problem = check.Apply(combined)) return fail("--ads: " + *problem);
            o.ads = std::move(combined);
        } else if (arg == "--services") {
            if (!value(text) || (text != "on" && text != "off")) {
                return fail("--services needs on or off, not \"" + text + "\"");
            }
            // Only "on" and "off" get this far, so anything but "on" means off.
            o.services = text == "on";
        } else if (arg == "--bridge") {
            if (!value(text) || (text != "jni" && text != "none")) {
                return fail("--bridge needs jni or none, not \"" + text + "\"");
            }
            o.jniBridge = text == "jni";
        } else if (arg == "--log-always") {
            o.logAlways = true;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                return fail("--seed needs a whole number, not \"" + text + "\"");
            }
            o.seed = seed;
        } else if (arg.starts_with("-") && o.command.empty()) {
            // A dash is an error only before a command. After one, an unrecognised word belongs to
            // the command, so "prefs set KEY int -5" keeps its "-5". Options known above are still
            // read as options there, because their branches come first.
            return fail("unknown option \"" + arg + "\"");
        } else if (o.command.empty() && arg != "prefs" && arg != "validate") {
            // The first bare word must be one of the two commands. Adding a command means adding
            // its name here, or it is refused before it can run.
            return fail("unknown command \"" + arg + "\"");
        } else {
            // Collects the command's name and then its arguments in order. Those of prefs are not
            // checked in this function.
            o.command.push_back(arg);
        }
    }
    // The name itself counts, so two entries are the command with its directory. For "validate a
    // b" the message names "b", the first word too many.
    if (o.command.size() > 2 && o.command[0] == "validate") {
        return fail("validate takes one data directory at most, not \"" + o.command[2] + "\"");
    }
    // From here on the checks compare options with each other, which is possible only once all of
    // them have been read.
    if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
    if (!o.script.empty() && !o.screenshot.empty()) {
        return fail(
            "--script and --screenshot cannot be used together; a script takes its own with "
            "\"screenshot FILE\"");
    }
    if (!o.report.empty() && o.autoplay == 0) return fail("--report needs --autoplay");
    if (!o.events.empty() && o.autoplay == 0) return fail("--events needs --autoplay");
    if (!o.record.empty() && o.autoplay == 0) return fail("--record needs --autoplay");
    if (o.jostle && o.autoplay == 0) return fail("--jostle needs --autoplay");
    // The number of quests decides when an autoplay run ends, so options that set a length or an
    // end of their own would conflict with it.
    if (o.autoplay > 0 && (!o.script.empty() || !o.screenshot.empty() || o.seconds || o.frames)) {
        return fail(
            "--autoplay plays until its quests are done; drop --script, --screenshot, --seconds "
            "and --frames");
    }
    if (!o.script.empty() && (o.seconds || o.frames)) {
        return fail("--script sets its own length; drop --seconds and --frames");
    }
    // Reached only when no check failed, so the error was never set.
    return result;
}

}  // namespace app
