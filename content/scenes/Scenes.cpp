#include "content/scenes/Scenes.h"

#include "engine/core/SceneManager.h"

namespace game {

void RegisterScenes() {
    engine::SceneManager::Register("Splash", BuildSplash);
    engine::SceneManager::Register("Menu", BuildMenu);
    engine::SceneManager::Register("MainScene art", BuildGameScene);
}

}  // namespace game
