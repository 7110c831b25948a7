#include "game/text/LanguageUpdater.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/save/GlobalData.h"

namespace game {

void LanguageUpdater::OnActivate() {
    if (!txt) txt = object().GetComponent<engine::Text>();
    UpdateText();
}

void LanguageUpdater::UpdateText() {
    // The saved number is stored unchecked, so a value from a newer or damaged save may
    // point past the list; the scene's text is then the one to show.
    const int language = GlobalData::LanguageID();
    if (!txt || language < 0 || language >= static_cast<int>(languages.size())) return;
    const std::string& translation = languages[static_cast<std::size_t>(language)].translation;
    if (!translation.empty()) txt->text = translation;
}

}  // namespace game
