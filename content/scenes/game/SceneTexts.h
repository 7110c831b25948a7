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
/// The translatable texts of the consent panel, by path from the panel.
std::span<const TranslatedText> ConsentTexts();
/// The splash's title card, by path from the card.
std::span<const TranslatedText> SplashTexts();
/// A loading screen's, by path from the screen.
std::span<const TranslatedText> LoadingScreenTexts();
/// The loading screens' tips, which the screen fills in the saved language as it opens.
std::span<const std::string_view> LoadingTipKeys();
/// Every key of the texts above, each once; with the code's texts (`CodeTexts`), the keys the
/// translations data must hold.
std::span<const std::string_view> ShownTextKeys();

/// Gives each listed text below `root` a `LanguageUpdater` filled from the registered data's
/// translations, so it shows the saved language whenever it is switched on.
void AddTranslations(engine::Object& root, std::span<const TranslatedText> texts);

}  // namespace game::scene
