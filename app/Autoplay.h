#pragma once

#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

struct Options;

/// Lets the autopilot play `options.autoplay` quests in the game scene from the current save,
/// printing a line per quest and a summary, and writing the balance report (--report) and the
/// event log (--events) when asked. The engine must be at the game scene. Returns 0 when every
/// quest was won, 1 otherwise.
int RunAutoplay(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err);

/// The game scene the autopilot plays in.
inline constexpr const char* kAutoplayScene = "MainScene art";

}  // namespace app
