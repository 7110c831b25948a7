/*
 * Copies one dinosaur's picture, name and facts into the album fields held by the menu manager;
 * entries share those fields, so the last SetAlbum call decides what they show.
 */
#include "game/menu/Album.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/text/DataTexts.h"

namespace game {

void Album::OnFirstFrame() {
    ui = Menu_UI_Manager::ins;
}

void Album::SetAlbum() {
    // The park fills the album on its own first frame, which may come before this entry's.
    Menu_UI_Manager* menu = ui ? ui.get() : Menu_UI_Manager::ins.get();
    if (!menu) return;
    if (menu->albumImage) {
        menu->albumImage->sprite = playerSprite;
        menu->albumImage->SetNativeSize();
    }
    // The key joins the internal name with a field word such as "diet", and the English fact is
    // passed along with it. A text the menu has not set is skipped.
    const auto write = [this](const engine::Ref<engine::Text>& text, std::string_view field,
                              const std::string& english) {
        if (text) text->text = DataText(AlbumFactKey(name, field), english);
    };
    if (menu->nameTxt) menu->nameTxt->text = DisplayName(name);
    write(menu->periodTxt, "period", period);
    write(menu->whenTxt, "when", when);
    write(menu->whereTxt, "where", where);
    write(menu->lengthTxt, "length", length);
    write(menu->heightTxt, "height", height);
    write(menu->weightTxt, "weight", weight);
    write(menu->dietTxt, "diet", diet);
    write(menu->postureTxt, "posture", posture);
}

}  // namespace game
