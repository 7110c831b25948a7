#pragma once

#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

struct Options;

/// Lets the autopilot play `options.autoplay` quests from the current save, printing a line per
/// quest and a summary, and writing the balance report (--report), the event log (--events)
/// and the recording (--record) when asked. Started at the game scene it plays quests only;
/// started anywhere else (the app's first scene, as a player starts) it takes the whole way
/// through the menu between quests. Returns 0 when every quest was won, 1 otherwise.
int RunAutoplay(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err);

/// The game scene, where the autopilot plays quests only when it starts there.
inline constexpr const char* kAutoplayScene = "MainScene art";

}  // namespace app
