#pragma once

#include <string>

namespace engine {
class Object;
class Text;
}  // namespace engine

/// How the autopilot reads the screen and touches it, in whichever scene it is: by the paths
/// the scene builders give their objects, and only where a finger could reach.
namespace app::on_screen {

/// The object at `path` when it is there and shows; null otherwise.
engine::Object* Showing(const std::string& path);
bool Shows(const std::string& path);
/// A tap on the control at `path`: false when it is absent or a finger could not reach it.
bool Tap(const std::string& path);
/// The first number written in a text, as a player reads "x3" or "1200"; 0 without one.
int Number(const std::string& text);
/// The text of the first text at or below `path`, or "" when there is none.
std::string TextAt(const std::string& path);

}  // namespace app::on_screen
