#pragma once

#include <span>

#include "content/data/ShownTexts.h"

namespace engine {
class Object;
}

namespace game::scene {

/// Gives each listed text below `root` a `LanguageUpdater` filled from the registered data's
/// translations, so it shows the saved language whenever it is switched on.
void AddTranslations(engine::Object& root, std::span<const TranslatedText> texts);

}  // namespace game::scene
