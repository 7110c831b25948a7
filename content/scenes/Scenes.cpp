#include "content/scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Graphics.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

// Each scene is drawn at the quality the player saved, read as it starts; a fresh install's 0
// is the lowest, which every phone can carry.
template <void (*Build)()>
void AtSavedQuality() {
    engine::Graphics::SetQuality(GlobalData::qualityLevel());
    Build();
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register("Consent", AtSavedQuality<BuildConsent>);
    engine::SceneManager::Register("Splash", AtSavedQuality<BuildSplash>);
    engine::SceneManager::Register("Menu", AtSavedQuality<BuildMenu>);
    engine::SceneManager::Register("Intro", AtSavedQuality<BuildIntro>);
    engine::SceneManager::Register("MainScene art", AtSavedQuality<BuildGameScene>);
}

}  // namespace game
