/*
 * Makes the screen-space canvases scenes draw on, the loading screen, and the lookup of translated
 * wording. BuildLoadingCanvas makes a canvas that sorts above the scene's and passes it to
 * BuildLoadingScreen, which lays out the picture, bar and texts and then gives them to a Loading
 * component. The portrait, tips and translations come from the registered game data, so
 * registration has to come first.
 */
#include "content/scenes/LoadingScreen.h"

#include "content/art/Portraits.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/flow/Loading.h"
#include "game/save/GlobalData.h"

namespace game::scene {
namespace {

using ui::Place;

// The bar reaches 0.9 in 113 frames, about two seconds at 60 frames a second.
constexpr float kFillSpeed = 40.0f;
// Over every canvas a scene has, its pop-ups' and the dino park's included.
constexpr int kOverEverything = 100;
constexpr glm::vec4 kBackdrop{0.1f, 0.42f, 0.4f, 1.0f};
constexpr glm::vec4 kBarColor{0.98f, 0.72f, 0.16f, 1.0f};
constexpr glm::vec4 kTitleColor{1.0f, 0.86f, 0.35f, 1.0f};

}  // namespace

namespace {

engine::Object* CanvasAtReference(std::string_view name, int sortOrder) {
    engine::Object* canvas = engine::Object::Create(std::string(name));
    canvas->AddComponent<engine::Canvas>([sortOrder](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::ScreenSpace;
        c.scaleMode = engine::ScaleMode::ScaleWithScreenSize;
        // Layout numbers are in these units: on a 3840 by 2160 screen each one covers two pixels.
        c.referenceResolution = {1920.0f, 1080.0f};
        c.matchWidthOrHeight = 0.5f;
        c.sortOrder = sortOrder;
    });
    return canvas;
}

}  // namespace

// Adds an input dispatcher on every call, so a scene should call it once.
engine::Object* ScreenCanvas() {
    engine::Object::Create("EventSystem")->AddComponent<engine::UiInputDispatcher>();
    engine::Object* canvas = CanvasAtReference("Canvas", 0);
    // The button sprite is sliced, so every button shares one picture.
    PictureNamed("RoundedButton", 96);
    return canvas;
}

// Falls back in two steps: a key without a translation is returned unchanged, and a saved language
// outside the known range gets the first wording.
std::string Translated(std::string_view key) {
    const Translation* translation = RegisteredGameData().FindTranslation(key);
    if (!translation) return std::string(key);
    const int language = GlobalData::LanguageID();
    if (language < 0 || language >= kLanguageCount) return (*translation)[0];
    return (*translation)[static_cast<std::size_t>(language)];
}

// Unlike ScreenCanvas this makes no input dispatcher; the scene's own serves it.
Loading& BuildLoadingCanvas(std::string nextScene) {
    return BuildLoadingScreen(CanvasAtReference("LoadingCanvas", kOverEverything),
                              std::move(nextScene));
}

Loading& BuildLoadingScreen(engine::Object* canvas, std::string nextScene) {
    engine::Object* screen = ui::Element("Loading", canvas, Place::Fill());
    // A full-screen target: a tap meant for the screen below never gets through.
    ui::AddImage(*screen, kBackdrop);
    const GameData& data = RegisteredGameData();
    const int player = GlobalData::PlayerID();
    // A saved number outside the roster, or an empty roster, leaves out the frame and portrait but
    // nothing else.
    if (player >= 0 && player < static_cast<int>(data.roster.size())) {
        // The picture sits in a gold frame, as a card of the roster does.
        ui::ImageAt("Frame", screen, Place::Centre({0.0f, 110.0f}, {452.0f, 452.0f}), kBarColor,
                    PictureNamed("RoundedButton", 96))
            ->type = engine::ImageType::Sliced;
        // Made after the frame so that it draws on top, leaving (452 - 420) / 2 = 16 units of gold
        // on each side.
        ui::ImageAt("Dinosaur", screen, Place::Centre({0.0f, 110.0f}, {420.0f, 420.0f}),
                    {1.0f, 1.0f, 1.0f, 1.0f},
                    RosterPortrait(data.roster[static_cast<std::size_t>(player)]))
            ->raycastTarget = false;
    }
    ui::TextAt("Title", screen, Place::At(ui::kTop, {0.0f, -130.0f}, {1400.0f, 150.0f}),
               "DINO ISLAND", 120)
        ->color = kTitleColor;
    engine::Image* bar = ui::BarAt(
        "Bar", screen, Place::At(ui::kBottom, {0.0f, 250.0f}, {1100.0f, 44.0f}), kBarColor);
    bar->SetFillAmount(0.0f);
    ui::TextAt("Label", screen, Place::At(ui::kBottom, {0.0f, 320.0f}, {1100.0f, 60.0f}),
               "Loading...", 40);
    engine::Text* tip = ui::TextAt(
        "Tip", screen, Place::At(ui::kBottom, {0.0f, 150.0f}, {1500.0f, 110.0f}), "", 36);
    engine::Text* version = ui::TextAt(
        "Version", screen, Place::At(ui::kBottomRight, {-110.0f, 40.0f}, {200.0f, 40.0f}), "", 26);
    version->color = {1.0f, 1.0f, 1.0f, 0.6f};
    // Switched off before Loading is added, so that the component does not start running while the
    // scene is still being built.
    screen->SetActive(false);
    AddTranslations(*screen, LoadingScreenTexts());
    // The setup captures by reference and moves nextScene out, so it has to run within this call
    // and the name cannot be used after it.
    return *screen->AddComponent<Loading>([&](Loading& loading) {
        loading.loadingSlider = bar;
        loading.versionTxt = version;
        loading.instructText = tip;
        loading.SceneToLoad = std::move(nextScene);
        loading.fillSpeed = kFillSpeed;
        // The tips are translated once, here; a language changed later shows only on a screen
        // built afterwards.
        for (std::string_view key : LoadingTipKeys())
            loading.instructions.push_back(Translated(key));
    });
}

}  // namespace game::scene
