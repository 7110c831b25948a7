/*
 * Fills the engine's and the game's registries from one set of game data, then starts play at a
 * named scene. Registration must come first, since StartAt looks up both the scene and the
 * survivors prefab by name.
 */
#include "content/Content.h"

#include <memory>

#include "content/art/Icons.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Survivors.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/text/CodeTexts.h"
#include "game/text/DataTexts.h"

namespace game {

void RegisterContent() {
    RegisterContent(GameData::Get());
}

void RegisterContent(const GameData& data) {
    engine::Resources::Register(std::string(kSurvivorsPath), engine::Prefab(BuildSurvivors));
    RegisterIcons();
    RegisterGamePrefabs(std::make_shared<const GameData>(data));
    SetCodeTextTranslations(data.translations);
    // A working copy, as `data` is const: names and facts are merged here and handed over as one
    // table.
    Translations dataTexts = data.displayNames;
    dataTexts.insert(data.albumFacts.begin(), data.albumFacts.end());
    SetDataTexts(std::move(dataTexts));
    RegisterScenes();
}

bool StartAt(std::string_view scene) {
    engine::Engine& engine = engine::Engine::Current();
    // Checked before anything is instantiated, so an unknown name leaves no survivors behind.
    if (!engine::SceneManager::IsRegistered(scene)) {
        return engine.LoadSceneNow(scene);  // logs the unknown name
    }
    if (scene != kStartScene) engine::Instantiate(engine::Resources::Load(kSurvivorsPath));
    return engine.LoadSceneNow(scene);
}

}  // namespace game
