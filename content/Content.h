#pragma once

#include <string_view>

#include "content/scenes/Survivors.h"

namespace game {

struct GameData;

/// The scene the app starts at: the consent gate. It makes no survivors.
inline constexpr std::string_view kStartScene = "Consent";
/// The scene past the gate that makes the survivors.
inline constexpr std::string_view kSplashScene = "Splash";

/// Registers every scene builder and resource of the game, and the wordings of the texts code
/// writes, made from the shipped data (`GameData::Get()`). Safe to call more than once.
void RegisterContent();
/// The same from the given data, which is copied: tests bring small hand-made data.
void RegisterContent(const GameData& data);

/// Readies a jump straight to `scene`, as the development paths (`--scene`, the console's
/// `scene`) make one. Past the consent gate, a missing "UserConsent" is stored as 1, standing
/// for the accept that was skipped; past the splash, the survivors it would have made are made
/// if they are missing.
void PassGateTo(std::string_view scene);

/// Starts the game at `scene`, past the gate as `PassGateTo` says. Returns false (after logging
/// why) for an unknown scene.
bool StartAt(std::string_view scene);

}  // namespace game
