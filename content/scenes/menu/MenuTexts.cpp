/*
 * Pairs text objects of the menu canvas and of the park with translation keys, in two constant
 * tables that the functions at the end hand out as spans. Each path starts below its canvas
 * object: the play label is Menu/Play/Label here, while the button's path from the scene root is
 * Canvas/Menu/Play. The scene builders make the objects under these names, so a rename there needs
 * the same change here.
 */
#include "content/scenes/menu/MenuParts.h"

namespace game::scene {
namespace {

// Texts that code writes (the balance, prices, names, facts, percentages, the map's progress)
// are not listed; the language buttons name each language in its own words and stay so.
constexpr TranslatedText kMenuCanvas[] = {
    {"Menu/Title", "game_title"},
    {"Menu/Map/Title", "island_map"},
    {"Menu/DayNight/Day/Label", "day"},
    {"Menu/DayNight/Night/Label", "night"},
    {"Menu/Play/Label", "play"},
    {"Menu/Park/Label", "dino_park"},
    {"Menu/Album/Label", "album"},
    {"Album/Title", "album"},
    {"Album/Facts/Period/Heading", "fact_period"},
    {"Album/Facts/When/Heading", "fact_when"},
    {"Album/Facts/Where/Heading", "fact_where"},
    {"Album/Facts/Length/Heading", "fact_length"},
    {"Album/Facts/Height/Heading", "fact_height"},
    {"Album/Facts/Weight/Heading", "fact_weight"},
    {"Album/Facts/Diet/Heading", "fact_diet"},
    {"Album/Facts/Posture/Heading", "fact_posture"},
    {"Settings/Title", "settings"},
    {"Settings/Music/Label", "music"},
    {"Settings/Sound/Label", "sound_effects"},
    {"Settings/Sensitivity/Label", "sensitivity"},
    {"Settings/Quality/Label", "graphics"},
    {"Settings/Quality/Low/Label", "quality_low"},
    {"Settings/Quality/Medium/Label", "quality_medium"},
    {"Settings/Quality/High/Label", "quality_high"},
    {"Settings/LanguageButton/Label", "language"},
    {"Settings/Privacy/Label", "privacy_policy"},
    {"Language/Title", "language"},
    {"Language/Confirm/Label", "ok"},
    {"Reward/Popup/Title", "free_coins"},
    {"Reward/Popup/Confirm/Label", "ok"},
};

// Paths here start below the object Park, so Info/Upgrade/Label is the label of the button that
// BuildInfo names Upgrade.
constexpr TranslatedText kPark[] = {
    {"Title", "dino_park"},
    {"List/Title", "dinosaurs"},
    {"Info/Upgrade/Label", "upgrade_dinosaur"},
    {"Info/Buy/Hint", "unlock_hint"},
    {"Info/PlayButton/Select/Label", "select"},
    {"Info/PlayButton/Play/Label", "play"},
};

}  // namespace

// The span points at the constant table itself, which lasts as long as the program, so a caller
// may keep it without copying.
std::span<const TranslatedText> MenuCanvasTexts() {
    return kMenuCanvas;
}

std::span<const TranslatedText> ParkTexts() {
    return kPark;
}

}  // namespace game::scene
