#pragma once

#include <span>
#include <string_view>

namespace game::scene {

// The texts the scene builders show and translate, listed here rather than beside the builders
// because the data's loader checks that the translations hold exactly their keys.

/// A translatable text: the object holding it, by path from a root, and the key of its
/// translations in the data.
struct TranslatedText {
    std::string_view path;
    std::string_view key;
};

/// The translatable texts of the quest HUD, by path from its canvas.
std::span<const TranslatedText> QuestHudTexts();
/// The translatable texts of the survivors, by path from their root.
std::span<const TranslatedText> SurvivorTexts();
/// The translatable texts of the menu's canvas, by path from it, and of the dino park's.
std::span<const TranslatedText> MenuCanvasTexts();
std::span<const TranslatedText> ParkTexts();
/// Every key of the texts above, each once; with the code's texts (`CodeTexts`), the keys the
/// translations data must hold.
std::span<const std::string_view> ShownTextKeys();

}  // namespace game::scene
