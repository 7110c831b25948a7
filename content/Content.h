#pragma once

#include <string_view>

#include "content/scenes/Survivors.h"

namespace game {

struct GameData;

/// The scene the app starts at; it instantiates the survivors.
inline constexpr std::string_view kStartScene = "Splash";

/// Registers every scene builder and resource of the game, and the wordings of the texts code
/// writes, made from the shipped data (`GameData::Get()`). Safe to call more than once.
void RegisterContent();
/// The same from the given data, which is copied: tests bring small hand-made data.
void RegisterContent(const GameData& data);

/// Starts the game at `scene`. Away from the start scene, the survivors the start scene would
/// have made are made first. Returns false (after logging why) for an unknown scene.
bool StartAt(std::string_view scene);

}  // namespace game
