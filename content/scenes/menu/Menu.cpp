#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/menu/MenuParts.h"
#include "engine/core/Engine.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/text/LanguageUpdater.h"

namespace game {

// Creation hooks run in build order: the manager on the canvas sets its instance before the
// park's entries and album read it on their first frames, and the park takes the showcase
// models it switches. Everything else meets on the first frame.
void BuildMenu() {
    scene::BuildMenuServices();
    const std::vector<engine::Object*> models = scene::BuildShowcase();
    Menu_UI_Manager& menu = scene::BuildMenuCanvas();
    scene::BuildPark(menu, models);
    scene::BuildTaskManager();
    // PLAY goes through it: to the dinosaur's film the first time, else to the game.
    scene::BuildLoadingCanvas("Intro");

    engine::Engine& engine = engine::Engine::Current();
    scene::AddTranslations(*engine.Find("Canvas"), scene::MenuCanvasTexts());
    scene::AddTranslations(*engine.Find("Park"), scene::ParkTexts());
    // Confirming a language rewrites every translated text of the scene, shown or hidden.
    for (engine::Object* root : engine.Roots()) {
        for (LanguageUpdater* text : root->GetComponentsInChildren<LanguageUpdater>(true)) {
            menu.enabledLangTexts.emplace_back(text);
        }
    }
}

}  // namespace game
