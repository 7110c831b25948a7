// The menu hub: coin counters, the campaign map, day and night, languages and the scroll list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "game/ads/UserReward.h"
#include "game/hud/RewardPanel.h"
#include "game/menu/DoSliderAnimationOnStart.h"
#include "game/save/GlobalData.h"
#include "game/text/LanguageUpdater.h"

namespace game::menutest {
namespace {

class Hub : public MenuTest {
protected:
    // A single entry with no price is enough here, since these tests look at the hub and not at
    // the roster.
    void SetUp() override { BuildMenu({{}}); }
};

TEST_F(Hub, TheFirstFrameSetsTheClockTheCountersAndTheFirstOpening) {
    GlobalData::SetCoins(1234);
    // The clock is stopped first, as after leaving a paused game, so a scale of 1 afterwards must
    // come from the menu's first frame.
    engine::Time::SetTimeScale(0.0);
    RunFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(coinText->text, "1234");
    EXPECT_EQ(GlobalData::FirstOpen(), 1);
    EXPECT_EQ(Menu_UI_Manager::ins.get(), menu);
}

TEST_F(Hub, ACounterOnAPanelHiddenAtStartShowsTheBalanceWhenItOpens) {
    // The panel is inactive before its counter is added and stays so through the first frame, so
    // the counter cannot have filled its text at start.
    engine::Object* panel = Obj("Shop", nullptr, false);
    engine::Text* hidden = Label("Coins", panel);
    panel->AddComponent<CoinCurrencyComponent>(
        [&](CoinCurrencyComponent& c) { c.currencyText = hidden; });
    GlobalData::SetCoins(300);
    RunFrames(1);
    panel->SetActive(true);
    // No frame runs after the panel opens, so opening it must be enough to fill the text.
    EXPECT_EQ(hidden->text, "300");
    GlobalData::SetCoins(50);
    menu->UpdateCoinsTxt();
    EXPECT_EQ(hidden->text, "50");
}

TEST_F(Hub, AConfirmedRewardShowsInEveryCounter) {
    engine::Object* reward = Obj("Reward");
    // The popup is a hidden child while its RewardPanel sits on the active parent, so the
    // component is running when the reward arrives.
    engine::Object* popup = Obj("Popup", reward, false);
    auto* panel = reward->AddComponent<RewardPanel>([&](RewardPanel& r) {
        r.rewardPanel = popup;
        r.rewardTxt = Label("Amount", popup);
    });
    RunFrames(1);
    // The reward type is static state that RewardUser works from, so it has to be set before the
    // call.
    UserReward::rewardType = UserReward::RewardType::freeCoins;
    UserReward::RewardUser();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(coinText->text, "0") << "paid only once confirmed";
    // RewardUser only opened the popup; the 200 coins are added here, and the counter follows
    // without a frame or a refresh from the test.
    panel->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), 200);
    EXPECT_EQ(coinText->text, "200");
}

class MapTest : public MenuTest {
protected:
    void SetUp() override {
        BuildMenu({{}});
        engine::Object* map = Obj("Map");
        // The map fields are filled straight on the manager after the build, and must all be set
        // before SetMap is called.
        menu->mapProgressTxt = Label("Progress", map);
        menu->locationIcon = Obj("Location", map)->AddComponent<engine::Image>();
        menu->lockMarker = engine::Sprite::Make("Lock", 40, 40);
        menu->unlockMarker = engine::Sprite::Make("Unlock", 50, 50);
        for (int i = 0; i < 5; ++i) {
            Map place;
            place.marker = Obj("Marker" + std::to_string(i), map)->AddComponent<engine::Image>();
            place.dotedLine = Obj("Path" + std::to_string(i), map)->AddComponent<engine::Image>();
            place.locationSprite = engine::Sprite::Make("Place" + std::to_string(i), 64, 64);
            menu->mapData.push_back(place);
        }
    }
};

TEST_F(MapTest, TheMapShowsTheLocationOfTheSavedQuestAndThePathsToIt) {
    struct Case {
        int quest;
        int location;
        const char* progress;
    };
    const glm::vec4 black{0, 0, 0, 1}, red{1, 0, 0, 1}, white{1.0f};
    // Each location covers ten quests: 27 / 10 gives location 2 and the remainder 7 gives
    // "(7/10)". Quest 49 is the last one that fits the five places.
    for (const Case c : {Case{0, 0, "(0/10)"}, Case{27, 2, "(7/10)"}, Case{49, 4, "(9/10)"}}) {
        SCOPED_TRACE(c.quest);
        GlobalData::SetQuestId(c.quest);
        menu->SetMap();
        EXPECT_EQ(menu->mapProgressTxt->text, c.progress);
        EXPECT_EQ(menu->locationIcon->sprite->name, "Place" + std::to_string(c.location));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Map& place = menu->mapData[static_cast<std::size_t>(i)];
            // For quest 27 the paths to places 0, 1 and 2 are red. Places 0 and 1 carry the
            // completed colour, place 2 is unlocked but still white, and places 3 and 4 are white
            // with the lock marker.
            const bool reached = i <= c.location;
            EXPECT_EQ(place.marker->sprite->name, reached ? "Unlock" : "Lock");
            EXPECT_EQ(place.dotedLine->color, reached ? red : black);
            EXPECT_EQ(place.marker->color, i < c.location ? menu->completedColor : white);
        }
    }
}

TEST_F(Hub, DayAndNightAreSavedForTheNextGameScene) {
    // The index is stored as given, including 2, which the lighting cases treat as night just like
    // 0.
    for (int index : {0, 1, 2}) {
        menu->SetDayNight(index);
        EXPECT_EQ(GlobalData::IsDayTime(), index);
    }
}

class LanguagePanel : public MenuTest {
protected:
    void SetUp() override {
        BuildMenu({{}});
        panel = Obj("Language");
        for (int i = 0; i < kLanguageCount; ++i) {
            engine::Object* button = Obj("Button" + std::to_string(i), panel);
            // The tick must be the button's first child, because Ticked reads the first child and
            // does not search by name.
            Obj("Tick", button);
            menu->languageButtons.emplace_back(button);
        }
        menu->langSelectPanel = panel;
        title = Label("Title");
        title->text = "Settings";
        // The title is kept inactive while its updater gets a table and is registered, so it
        // becomes active only when both are ready.
        title->object().SetActive(false);
        auto* updater = title->object().AddComponent<LanguageUpdater>([](LanguageUpdater& u) {
            // Entries are added in id order, so position 4 holds language 4, the only one given a
            // translation.
            for (int n = 0; n < kLanguageCount; ++n) u.languages.push_back({n, ""});
            u.languages[4].translation = "設定";
        });
        menu->enabledLangTexts.emplace_back(updater);
        title->object().SetActive(true);
    }

    // Returning every ticked index, not just the first, lets a comparison with a one-element list
    // also prove that no other button is ticked.
    std::vector<int> Ticked() const {
        std::vector<int> ticked;
        for (std::size_t i = 0; i < menu->languageButtons.size(); ++i) {
            if (menu->languageButtons[i]->transform().children().front()->object().activeSelf())
                ticked.push_back(static_cast<int>(i));
        }
        return ticked;
    }

    engine::Object* panel = nullptr;
    engine::Text* title = nullptr;
};

TEST_F(LanguagePanel, ChoosingTicksOneButtonAndConfirmingRewritesTheTexts) {
    RunFrames(1);
    EXPECT_EQ(Ticked(), std::vector<int>{0});
    menu->SetLanguage(4);
    EXPECT_EQ(GlobalData::LanguageID(), 4) << "a choice is saved before it is confirmed";
    EXPECT_EQ(Ticked(), std::vector<int>{4});
    // The choice is already saved and ticked here, but the visible texts wait for UpdateLanguage.
    EXPECT_EQ(title->text, "Settings");
    menu->UpdateLanguage();
    EXPECT_EQ(title->text, "設定");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(albumName->text, "Dino0");
}

TEST_F(LanguagePanel, ASavedLanguageOutOfRangeIsTakenAsEnglish) {
    // One value lies above the range and one below it, so both bounds are tested.
    for (int saved : {19, -3}) {
        SCOPED_TRACE(saved);
        GlobalData::SetLanguageID(saved);
        menu->SetLanguage(GlobalData::LanguageID());
        // The corrected value must be written back to the save, not only used for the ticks.
        EXPECT_EQ(GlobalData::LanguageID(), 0);
        EXPECT_EQ(menu->currentLanguage, 0);
        EXPECT_EQ(Ticked(), std::vector<int>{0});
    }
}

// A scroll list that plays on opening, and the input it holds off meanwhile.
class ScrollList : public MenuTest {
protected:
    void SetUp() override {
        dispatcher = Obj("EventSystem");
        dispatcher->AddComponent<engine::UiInputDispatcher>();
        // The list is inactive before the animation is added, and the first frame runs with it
        // closed, so nothing plays until a test opens it.
        list = Obj("List", nullptr, false);
        scroll = list->AddComponent<engine::ScrollRect>();
        animation = list->AddComponent<DoSliderAnimationOnStart>([&](DoSliderAnimationOnStart& d) {
            d.ScrollRect = scroll;
            d.DelayTime = 0.5f;
        });
        RunFrames(1);
    }
    engine::Object* dispatcher = nullptr;
    engine::Object* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
    DoSliderAnimationOnStart* animation = nullptr;
};

TEST_F(ScrollList, OpeningHoldsInputOffUntilTheRunToTheTopEnds) {
    list->SetActive(true);
    // Checked before any frame runs: input must be off from the moment of opening, or a tap could
    // slip in.
    EXPECT_FALSE(engine::UiInput::HasActiveDispatcher());
    RunSeconds(1.0);
    EXPECT_TRUE(engine::UiInput::HasActiveDispatcher());
}

TEST_F(ScrollList, ClosingMidAnimationGivesInputBack) {
    // All three times are shorter than the delay of 0.5 seconds, and 0.005 is even shorter than
    // one frame. The same list is reopened on each pass, so a cut-off run must not spoil the next.
    for (double openFor : {0.005, 0.15, 0.4}) {
        SCOPED_TRACE(openFor);
        list->SetActive(true);
        RunSeconds(openFor);
        list->SetActive(false);
        EXPECT_TRUE(engine::UiInput::HasActiveDispatcher());
        // The wait runs past the time the animation would have needed, so a leftover step that
        // switched input off again would be caught.
        RunSeconds(1.0);
        EXPECT_TRUE(engine::UiInput::HasActiveDispatcher());
    }
}

TEST_F(ScrollList, WithoutActiveOnEnableItOpensStillAndInputStays) {
    // Changed while the list is still closed, because the flag has to be in place when the list is
    // enabled.
    animation->ActiveOnEnable = false;
    list->SetActive(true);
    EXPECT_TRUE(engine::UiInput::HasActiveDispatcher());
}

}  // namespace
}  // namespace game::menutest
