#pragma once

namespace game {

/// Registers the builder of every scene under its name.
void RegisterScenes();

void BuildConsent();
void BuildSplash();
void BuildMenu();
void BuildIntro();
void BuildGameScene();

}  // namespace game
