/*
 * Polls the store's backlog every frame and redraws the notice only when its state or, while it is
 * up, the language differs from what Show last recorded.
 */
#include "game/hud/SaveNotice.h"

#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"
#include "game/text/CodeTexts.h"

namespace game {

void SaveNotice::OnFirstFrame() {
    // shown_ starts as Nothing, so OnFrame alone would leave a panel that starts out active on
    // screen.
    if (panel) panel->SetActive(false);
}

void SaveNotice::OnFrame() {
    const engine::PrefsBacklog backlog = engine::Prefs::Backlog();
    // An unread file outranks failing writes when both are reported.
    const Shown now = backlog.unread    ? Shown::NotLoaded
                      : backlog.failing ? Shown::NotSaved
                                        : Shown::Nothing;
    // A language switched while the notice is up shows at once.
    if (now != shown_ || (now != Shown::Nothing && GlobalData::LanguageID() != language_)) {
        Show(now);
    }
}

void SaveNotice::Show(Shown shown) {
    shown_ = shown;
    language_ = GlobalData::LanguageID();
    if (label && shown != Shown::Nothing) {
        label->text =
            Say(shown == Shown::NotLoaded ? CodeText::ProgressNotLoaded : CodeText::StorageFull);
    }
    if (panel) panel->SetActive(shown != Shown::Nothing);
}

}  // namespace game
