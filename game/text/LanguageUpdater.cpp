#include "game/text/LanguageUpdater.h"

#include "engine/core/Object.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/save/GlobalData.h"
#include "game/text/Languages.h"

namespace game {
// Han characters alone do not say whose type they are in (設定 is Chinese, Japanese and
// Korean alike): they take the saved language's, and the Chinese forms in every other
// language, whose texts hold Han only in the languages' own names, which name their region.
engine::CjkRegion HanRegionOf(int language) {
    if (language == static_cast<int>(Languages::japanese)) return engine::CjkRegion::Japanese;
    if (language == static_cast<int>(Languages::korean)) return engine::CjkRegion::Korean;
    return engine::CjkRegion::Chinese;
}

void LanguageUpdater::OnActivate() {
    if (!txt) txt = object().GetComponent<engine::Text>();
    UpdateText();
}

void LanguageUpdater::UpdateText() {
    // The saved number is stored unchecked, so a value from a newer or damaged save may
    // point past the list; the scene's text is then the one to show.
    const int language = GlobalData::LanguageID();
    engine::text::SetDefaultCjkRegion(HanRegionOf(language));
    if (!txt || language < 0 || language >= static_cast<int>(languages.size())) return;
    const std::string& translation = languages[static_cast<std::size_t>(language)].translation;
    if (!translation.empty()) txt->text = translation;
}

}  // namespace game
