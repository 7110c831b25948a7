#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/flow/DisableScript.h"
#include "game/flow/Loading.h"

namespace game {
namespace {

using ui::Place;

// Long enough to read the name, short enough that the bar is soon seen moving.
constexpr float kTitleCardSeconds = 1.5f;

}  // namespace

void BuildSplash() {
    // Only the splash makes the survivors, and it is reached only past the consent gate, so
    // no outside service runs before the player has accepted. A later visit finds them kept.
    engine::Object* survivors = engine::Engine::Current().Find(kSurvivorsPath);
    const bool firstVisit = survivors == nullptr;
    if (firstVisit) survivors = engine::Instantiate(engine::Resources::Load(kSurvivorsPath));

    engine::Object* canvas = scene::ScreenCanvas();
    Loading& loading = scene::BuildLoadingScreen(canvas, "Menu");
    loading.object().SetActive(true);
    // No hook runs during a build, so the ad manager is found by its place, not its `ins`.
    engine::Object* adsObject = survivors ? survivors->Find("Ads") : nullptr;
    Ads* ads = adsObject ? adsObject->GetComponent<Ads>() : nullptr;
    if (firstVisit && ads) {
        // The screen shows from the start; its bar waits until the ad manager has set up.
        loading.SetEnabled(false);
        ads->loading = &loading;
    }

    engine::Object* card = ui::Element("TitleCard", canvas, Place::Fill());
    ui::AddImage(*card, {0.08f, 0.3f, 0.34f, 1.0f});
    ui::TextAt("Title", card, Place::Centre({0.0f, 60.0f}, {1500.0f, 200.0f}), "DINO ISLAND", 150)
        ->color = {1.0f, 0.86f, 0.35f, 1.0f};
    ui::TextAt("Tagline", card, Place::Centre({0.0f, -80.0f}, {1300.0f, 80.0f}), "Rule the island",
               48);
    card->AddComponent<DisableScript>([](DisableScript& d) { d.delay = kTitleCardSeconds; });
    scene::AddTranslations(*card, scene::SplashTexts());
}

}  // namespace game
