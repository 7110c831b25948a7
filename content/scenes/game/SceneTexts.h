#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace game::scene {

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
/// Every key of the texts above and of the menu's (content/scenes/menu), each once; with the code's
/// texts (`CodeTexts`), the keys the translations data must hold.
std::span<const std::string_view> ShownTextKeys();

/// Gives each listed text below `root` a `LanguageUpdater` filled from the registered data's
/// translations, so it shows the saved language whenever it is switched on.
void AddTranslations(engine::Object& root, std::span<const TranslatedText> texts);

}  // namespace game::scene
