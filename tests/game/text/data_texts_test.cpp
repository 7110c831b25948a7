// The names players see and the album's facts, in the saved language.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"
#include "game/text/DataTexts.h"

namespace game {
namespace {

class DataTexts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        Translation trike;
        trike[0] = "Triceratops";
        trike[4] = "トリケラトプス";
        Translation period;
        period[0] = "Late Cretaceous";
        SetDataTexts({{"Trike", trike}, {AlbumFactKey("Trike", "period"), period}});
    }
    void TearDown() override { SetDataTexts({}); }

    engine::Engine engine;
};

TEST_F(DataTexts, ANameReadsInTheSavedLanguageElseInEnglishElseAsItIsCalled) {
    struct Case {
        int language;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {0, "Trike", "Triceratops"},     // English is the proper name, not the internal one
        {4, "Trike", "トリケラトプス"},  // Japanese
        {1, "Trike", "Triceratops"},     // no Arabic wording: English
        {25, "Trike", "Triceratops"},    // a saved number that is no language of ours
        {4, "Compy", "Compy"},           // not in the table: the internal name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GlobalData::SetLanguageID(c.language);
        EXPECT_EQ(DisplayName(c.key), c.shown);
    }
}

TEST_F(DataTexts, AnAlbumFactFallsBackToTheEnglishTheCallerGives) {
    GlobalData::SetLanguageID(4);
    EXPECT_EQ(DataText(AlbumFactKey("Trike", "period"), "x"), "Late Cretaceous");
    EXPECT_EQ(DataText(AlbumFactKey("Trike", "diet"), "Herbivore"), "Herbivore");
}

}  // namespace
}  // namespace game
