#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace game {

/// A HUD picture the content draws itself, by the name scene code and game logic look it up.
struct IconName {
    const char* name;
    /// Width and height in pixels.
    int size;
};

/// Every icon the content draws.
std::span<const IconName> IconNames();

/// Draws the icon named `name` at its native size; nullptr for a name that is not an icon.
/// The same name always gives the same pixels.
std::shared_ptr<const engine::Sprite> DrawIcon(std::string_view name);

/// Draws every icon and registers it under its name, replacing any flat stand-in.
void RegisterIcons();

}  // namespace game
