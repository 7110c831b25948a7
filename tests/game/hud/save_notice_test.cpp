/*
 * Checks that the save notice follows the state of the prefs store while the game runs. The test
 * owns the reported backlog, and the notice is expected to show, change or hide its panel within
 * two frames of a change. All steps share one store, engine and notice, so their order matters:
 * each starts from what the one before left on screen.
 */
#include "game/hud/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/MemoryPrefsStore.h"
#include "game/save/GlobalData.h"
#include "game/text/CodeTexts.h"

namespace game {
namespace {

/// A store whose writer's state the test sets.
class BacklogStore : public engine::MemoryPrefsStore {
public:
    engine::PrefsBacklog backlog;
    engine::PrefsBacklog Backlog() const override { return backlog; }
};

TEST(SaveNotice, ShowsWhileProgressDoesNotReachTheFileInTheSavedLanguage) {
    auto owned = std::make_unique<BacklogStore>();
    // The reference is taken before ownership moves to Prefs. It gives the test a way to alter the
    // backlog afterwards and is good only as long as that store stays installed.
    BacklogStore& store = *owned;
    engine::Prefs::Install(std::move(owned));
    Translations translations;
    // Only the French text is supplied. The steps in language 0 expect the English wording that
    // the code carries itself.
    translations["storage_full"][int(Languages::French)] = "Stockage plein";
    SetCodeTextTranslations(translations);

    engine::Engine engine;
    engine::Object* root = engine::Object::Create("Notice");
    engine::Object* panel = engine::Object::Create("Panel", root);
    auto* label = panel->AddComponent<engine::Text>();
    root->AddComponent<SaveNotice>([&](SaveNotice& notice) {
        notice.panel = panel;
        notice.label = label;
    });
    struct Step {
        const char* name;
        bool failing;
        bool unread;
        int language;
        const char* shown;  // null: hidden
    };
    // The third step changes nothing but the language, so a notice that wrote its label only on
    // appearing would still show English there.
    const Step steps[] = {
        {"writes land", false, false, 0, nullptr},
        {"writes held", true, false, 0, "Progress can't be saved right now: storage is full"},
        {"the language switched while shown", true, false, int(Languages::French),
         "Stockage plein"},
        {"writes land again", false, false, int(Languages::French), nullptr},
        {"the file could not be read", false, true, 0,
         "Your progress can't be loaded right now: playing on without it"},
        {"the file read at last", false, false, 0, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Both flags are written in each step, so a failure from an earlier step cannot linger.
        store.backlog.failing = step.failing;
        store.backlog.unread = step.unread;
        GlobalData::SetLanguageID(step.language);
        engine.RunFrames(2, 1.0 / 60.0);
        EXPECT_EQ(panel->activeSelf(), step.shown != nullptr);
        if (step.shown) {
            EXPECT_EQ(label->text, step.shown);
        }
    }
    // Translations and the installed store are global and would otherwise leak into tests that run
    // later in the same process.
    SetCodeTextTranslations({});
    engine::Prefs::Install(nullptr);
}

}  // namespace
}  // namespace game
