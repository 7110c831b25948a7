#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/kits/dailyrewards/RewardTime.h"
#include "engine/ui/PointerCursor.h"
#include "engine/ui/Text.h"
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
