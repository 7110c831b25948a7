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
    /// Settings of the simulated ad services, in the words of `SimulationSettings::Apply`;
    /// each --ads appends to the last, so a later word wins.
    std::string ads;
    /// Whether the analytics and attribution stand-ins run (--services off silences them, for
    /// benchmarks).
    bool services = true;
    /// Runs the device-statistics bridge over a Java VM with the game's Java library
    /// (--bridge jni); without it the game runs as off the phone, and the bridge is skipped.
    bool jniBridge = false;
    /// Keeps the engine's log on for the whole run (the ad manager switches it off otherwise).
    bool logAlways = false;
    /// Where to write a picture of the last frame, drawn offscreen with the GL renderer.
    std::string screenshot;
    /// The frame in pixels (--size WxH); 0 keeps the screen's.
    int width = 0;
    int height = 0;
    /// Opens the window fullscreen.
    bool fullscreen = false;
    /// The interface language (0..18) saved for this run, as the settings panel saves it.
    std::optional<int> language;
    /// Quests the autopilot plays from the current save (--autoplay N); 0 plays as usual.
    int autoplay = 0;
    /// Where the autopilot writes its balance report (Markdown).
    std::string report;
    /// With --autoplay: seeds random extra key presses and short app pauses between the
    /// autopilot's own input (--jostle SEED), for the soak.
    std::optional<std::uint64_t> jostle;
    /// Where the autopilot writes its event log, for the golden campaign.
    std::string events;
    /// Where the autopilot writes what it pressed, as a QA script.
    std::string record;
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
