#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuPaths.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerCursor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/CrossPromo.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/Task.h"
#include "game/save/GlobalData.h"
#include "game/text/DataTexts.h"
#include "game/text/Languages.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using engine::CjkRegion;

class MenuScene : public support::ContentTest {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

// The hub's tile promotes three games with pictures of their own, shows one of them, opens its
// page from the download button, and keeps clear of the hub's other controls.
TEST_F(MenuScene, TheCrossPromotionTileShowsAndOpensAPromotedGame) {
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    engine::Object* tile = stage.Find("Canvas/Menu/CrossPromo");
    ASSERT_NE(tile, nullptr);
    auto* promo = tile->GetComponent<game::CrossPromo>();
    ASSERT_NE(promo, nullptr);
    ASSERT_TRUE(promo->showRandomGame);
    ASSERT_EQ(promo->games.size(), 3u);
    std::vector<std::string> links;
    for (const game::CrossPromo::Games& game : promo->games) {
        ASSERT_FALSE(game.sprite.empty());
        for (const auto& picture : game.sprite) EXPECT_FALSE(picture->pixels.empty());
        links.push_back(game.link);
    }
    const auto* shown = promo->image.get();
    ASSERT_NE(shown, nullptr);
    const auto& drawn = promo->games[static_cast<std::size_t>(promo->randomGameNumber)].sprite;
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), shown->sprite), drawn.end());

    Tap("Canvas/Menu/CrossPromo/Download");
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0],
              links[static_cast<std::size_t>(promo->randomGameNumber)]);

    const engine::Rect area = tile->GetComponent<engine::RectTransform>()->worldRect();
    for (const char* other : {"Canvas/Menu/DayNight", "Canvas/Menu/Map", "Canvas/Menu/Play",
                              "Canvas/Menu/Park", "Canvas/Menu/Album", "Canvas/Menu/Daily"}) {
        engine::Object* control = stage.Find(other);
        ASSERT_NE(control, nullptr) << other;
        EXPECT_FALSE(Overlap(area, control->GetComponent<engine::RectTransform>()->worldRect()))
            << other;
    }
}

// The hand shows what a click would do in the menu; in a quest the pointer stays the arrow.
TEST_F(MenuScene, ThePointerSwitchIsOnInTheMenuAndGoesWithIt) {
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    EXPECT_TRUE(engine::PointerCursor::IsOn());
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);
    EXPECT_FALSE(engine::PointerCursor::IsOn());
}

// 中文, 日本語 and 한국어 keep their own Han forms whatever language is on show; the other
// buttons' names hold no Han and follow the default.
TEST_F(MenuScene, EachCjkLanguageButtonNamesItsOwnRegion) {
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    for (int n = 0; n < game::kLanguageCount; ++n) {
        const std::string name(game::kLanguageNames[static_cast<std::size_t>(n)]);
        SCOPED_TRACE(name);
        engine::Object* label = stage.engine().Find("Canvas/Language/Buttons/" + name + "/Label");
        ASSERT_NE(label, nullptr);
        const std::optional<CjkRegion> region = label->GetComponent<engine::Text>()->cjkRegion;
        if (name == "Chinese") {
            EXPECT_EQ(region, CjkRegion::Chinese);
        } else if (name == "Japanese") {
            EXPECT_EQ(region, CjkRegion::Japanese);
        } else if (name == "Korean") {
            EXPECT_EQ(region, CjkRegion::Korean);
        } else {
            EXPECT_EQ(region, std::nullopt);
        }
    }
}

// Players from outside the game logic (the autopilot) find the start's and the menu's controls
// by these paths; the panels, texts and loading screen are there too, without a control.
TEST_F(MenuScene, MakesEveryControlAtThePathPublishedForIt) {
    namespace paths = game::scene::menu_paths;
    ASSERT_TRUE(game::StartAt("Consent"));
    EXPECT_NE(stage.Find(paths::kConsentAccept)->GetComponent<engine::Selectable>(), nullptr);
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    const std::string_view plain[] = {paths::kHub,     paths::kCoins, paths::kReward,
                                      paths::kLoading, paths::kPark,  paths::kParkCoins};
    for (const char* path : paths::kMenuAll) {
        engine::Object* object = stage.Find(path);
        ASSERT_NE(object, nullptr) << path;
        const bool control = std::find(std::begin(plain), std::end(plain), path) == std::end(plain);
        EXPECT_EQ(object->GetComponent<engine::Selectable>() != nullptr, control) << path;
    }
    for (const char* path : {paths::kOpenDaily, paths::kDailyClaim, paths::kDailyClose}) {
        engine::Object* object = stage.Find(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_NE(object->GetComponent<engine::Selectable>(), nullptr) << path;
    }
    EXPECT_NE(stage.Find(std::string(paths::kOpenDaily) + "/" + paths::kBadge), nullptr);
    EXPECT_NE(stage.Find(paths::kDaily), nullptr);
    const auto& roster = game::RegisteredGameData().roster;
    for (int number = 0; number < static_cast<int>(roster.size()); ++number) {
        engine::Object* tile = stage.Find(paths::Tile(number));
        ASSERT_NE(tile, nullptr) << number;
        EXPECT_NE(tile->GetComponent<engine::Selectable>(), nullptr) << number;
        EXPECT_NE(tile->Find(paths::kHighlighter), nullptr) << number;
    }
}

// The task's sentence and label are written by code, so confirming a language writes them
// again, in the new language, beside the scene's own texts; a kind's name is its shown name.
TEST_F(MenuScene, ConfirmingALanguageRedrawsTheDailyTask) {
    game::Task::SetcurrentTask(1);  // kill five of a kind
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    engine::Engine& engine = stage.engine();
    engine.Find("Canvas/Tasks")->SetActive(true);
    const auto text = [&engine](const std::string& path) {
        return engine.Find("Canvas/Tasks/" + path)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Box/Sentence"), "Kill 5 Velociraptor");
    EXPECT_EQ(text("Action/Label"), "GO for it");
    EXPECT_EQ(text("Title"), "DAILY TASK");
    struct Case {
        game::Languages language;
        // The sentence around the kind's name, in that language.
        std::string before, after, label, title;
    };
    const Case cases[] = {
        {game::Languages::German, "Erlege 5 Tiere der Art ", "", "Los geht's", "TAGESAUFGABE"},
        {game::Languages::japanese, "", "を5体倒そう", "挑戦する", "デイリーミッション"},
        {game::Languages::English, "Kill 5 ", "", "GO for it", "DAILY TASK"},
    };
    for (const Case& c : cases) {
        game::Menu_UI_Manager::ins->SetLanguage(static_cast<int>(c.language));
        game::Menu_UI_Manager::ins->UpdateLanguage();
        EXPECT_EQ(text("Box/Sentence"), c.before + game::DisplayName("Raptor") + c.after);
        EXPECT_EQ(text("Action/Label"), c.label);
        EXPECT_EQ(text("Title"), c.title);
    }
    EXPECT_EQ(game::DisplayName("Raptor"), "Velociraptor");
}

// The daily panel's texts that code writes follow the player's language: the days' captions,
// a dinosaur day's name and the countdown; the amounts stay numbers.
TEST_F(MenuScene, TheDailyPanelSpeaksThePlayersLanguage) {
    struct ClockScope {
        ~ClockScope() { engine::RewardClock::Install(nullptr); }
    } clockScope;
    engine::RewardClock::Install(std::make_unique<engine::SettableRewardClock>(
        *engine::ParseRewardTime("2025-01-01T08:00:00Z")));
    game::GlobalData::SetLanguageID(static_cast<int>(game::Languages::japanese));
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    EXPECT_TRUE(Shown("Canvas/Menu/Daily/Badge"));
    Tap("Canvas/Menu/Daily");
    stage.RunFrames(1);
    auto text = [this](const std::string& path) {
        engine::Object* object = stage.Find("Canvas/Daily/" + path);
        return object ? object->GetComponent<engine::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(text("Title"), "デイリーボーナス");
    EXPECT_EQ(text("Days/Day1/Name"), "1日目");
    EXPECT_EQ(text("Days/Day1/Amount"), "100");
    EXPECT_EQ(text("Days/Day2/Amount"), game::DisplayName("Triceratops"));
    EXPECT_NE(text("Days/Day2/Amount"), "Triceratops");
    Tap("Canvas/Daily/Claim");
    stage.RunFrames(1);
    EXPECT_EQ(text("Countdown"), "次の報酬まで 24:00:00");
    EXPECT_FALSE(Shown("Canvas/Menu/Daily/Badge"));
}

}  // namespace
