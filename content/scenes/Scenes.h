#pragma once

namespace game {

/// Registers the builder of every scene under its name.
void RegisterScenes();

void BuildSplash();
void BuildMenu();
void BuildGameScene();

}  // namespace game
