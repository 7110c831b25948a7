// The profile: the name given once, the avatar choice, the level and the lifetime numbers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/ProfileManager.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::menutest {
namespace {

// Avatars are numbered 0 to 7, so this count doubles as the first saved index outside the set.
constexpr int kAvatars = 8;
// The names an unnamed player can be given. Which one is drawn is not fixed, so the tests check
// membership in this list.
const std::vector<std::string> kNames = {"TinyTooth", "Stompy", "SpikeTail"};

// Tests save what they need, call Build and run one frame before reading the panel. Tests with
// several cases destroy the profile object and build again, so the pointers kept here are valid
// for the latest build alone.
class Profile : public MenuTest {
protected:
    engine::Object* Rect(std::string name, engine::Object* parent, glm::vec2 size) {
        engine::Object* object = Obj(std::move(name), parent);
        object->AddComponent<engine::RectTransform>(
            [size](engine::RectTransform& r) { r.sizeDelta = size; });
        return object;
    }
    // Pictures start at 10 by 10, smaller than the smallest avatar of 20 by 20, so the size check
    // in ExpectAvatar passes only after the avatar's own size has been applied.
    engine::Image* Picture(std::string name, engine::Object* parent) {
        return Rect(std::move(name), parent, {10.0f, 10.0f})->AddComponent<engine::Image>();
    }

    // A corner and a panel as the menu has them: an avatar, a name, a level and a bar each,
    // the grid of avatar buttons (avatar n is n * 10 + 20 pixels square, so sizes tell them
    // apart), its frame on button 0, and the five numbers.
    void Build() {
        engine::Object* root = Rect("Profile", nullptr, {1920.0f, 1080.0f});
        engine::Object* grid = Rect("Avatars", root, {800.0f, 400.0f});
        for (int n = 0; n < kAvatars; ++n) {
            engine::Object* button = Rect("Avatar" + std::to_string(n), grid, {150.0f, 150.0f});
            const int side = n * 10 + 20;
            button->AddComponent<engine::Image>()->sprite =
                engine::Sprite::Make("Avatar" + std::to_string(n), side, side);
            buttons.push_back(button->AddComponent<engine::Button>());
        }
        // The frame starts as a child of button 0. Choosing another avatar has to give it a new
        // parent, which ExpectAvatar checks.
        frame = Rect("Highlighter", &buttons[0]->object(), {178.0f, 178.0f})
                    ->GetComponent<engine::RectTransform>();
        places = {Picture("CornerAvatar", root), Picture("PanelAvatar", root)};
        names = {Label("CornerName", root), Label("PanelName", root)};
        levels = {Label("CornerLevel", root), Label("PanelLevel", root)};
        bars = {Picture("CornerBar", root), Picture("PanelBar", root)};
        // Added last, because its initializer hands over the pictures, buttons, labels and frame
        // made above. Each reference list keeps the order of the vector it is filled from, which
        // ties avatar n to button n.
        profile = root->AddComponent<ProfileManager>([&](ProfileManager& p) {
            p.playerNames = kNames;
            for (engine::Image* image : places) p.profileImg.emplace_back(image);
            for (engine::Button* button : buttons) p.avatarsSprites.emplace_back(button);
            for (engine::Text* text : names) p.nameTxt.emplace_back(text);
            for (engine::Text* text : levels) p.playerLevelTxt.emplace_back(text);
            for (engine::Image* bar : bars) p.progressBar.emplace_back(bar);
            p.highlighter = frame;
            p.progressTxt = progress = Label("Progress", root);
            // The order in numbers is wins, win streak, kills, purchases, upgrades. The expected
            // values in the last test are listed in the same order and must change with it.
            p.winsTxt = numbers[0] = Label("Wins", root);
            p.winStreakTxt = numbers[1] = Label("WinStreak", root);
            p.killsTxt = numbers[2] = Label("Kills", root);
            p.storePurchasesTxt = numbers[3] = Label("Purchases", root);
            p.upgradesTxt = numbers[4] = Label("Upgrades", root);
        });
    }

    // Every avatar place shows avatar n, and its frame sits on button n.
    void ExpectAvatar(int n) {
        const auto& sprite = buttons[n]->object().GetComponent<engine::Image>()->sprite;
        for (engine::Image* place : places) {
            EXPECT_EQ(place->sprite, sprite) << place->object().name;
            // The size must follow the sprite as well as the picture: avatar 3 is 50 by 50, avatar
            // 7 is 90 by 90.
            const auto size = place->object().GetComponent<engine::RectTransform>()->sizeDelta;
            EXPECT_EQ(size, sprite->nativeSize()) << place->object().name;
        }
        EXPECT_EQ(frame->transform().parent(), &buttons[n]->transform());
        // Being a child of the right button is not enough. An offset or a scale carried over from
        // the previous button would leave the frame off centre or the wrong size.
        EXPECT_EQ(frame->anchoredPosition(), glm::vec2(0.0f));
        EXPECT_EQ(frame->transform().localScale(), glm::vec3(1.0f));
    }

    ProfileManager* profile = nullptr;
    // Build appends to this vector but overwrites the other ones. It has to be cleared before a
    // second Build, or buttons[n] would still point at the destroyed menu's buttons.
    std::vector<engine::Button*> buttons;
    engine::RectTransform* frame = nullptr;
    std::vector<engine::Image*> places, bars;
    std::vector<engine::Text*> names, levels;
    engine::Text* progress = nullptr;
    std::array<engine::Text*, 5> numbers{};
};

// No saved name and the literal default name both count as unnamed and get a name from the list.
// Any other saved name stays, whether it is on the list, like "Stompy", or not.
TEST_F(Profile, AnUnnamedPlayerIsNamedOnceFromTheListAndAGivenNameIsKept) {
    struct Case {
        const char* what;
        std::optional<std::string> saved;  // none: a fresh install
        std::optional<std::string> shown;  // none: one of the list
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt},
        {"literally \"Player\"", std::string(SaveKeys::DefaultProfileName), std::nullopt},
        {"named before", "Stompy", "Stompy"},
        {"set by hand", "Rex the Second", "Rex the Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so the name drawn or saved by the case before cannot make the
        // player look already named.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        if (c.saved) ProfileManager::SetProfileName(*c.saved);
        Build();
        RunFrames(1);
        const std::string name = ProfileManager::ProfileName();
        if (c.shown) {
            EXPECT_EQ(name, *c.shown);
        } else {
            // The draw can give any of the three names, so the test accepts each of them and then
            // requires that the labels and the saved name agree.
            EXPECT_NE(std::find(kNames.begin(), kNames.end(), name), kNames.end()) << name;
        }
        for (engine::Text* text : names) EXPECT_EQ(text->text, name);
        // Drawing the profile again never renames.
        profile->ApplyName();
        EXPECT_EQ(ProfileManager::ProfileName(), name);
        engine::Destroy(&profile->object());
        RunFrames(1);
        buttons.clear();
    }
}

TEST_F(Profile, ChoosingAnAvatarStoresItAndShowsItEverywhere) {
    Build();
    RunFrames(1);
    ExpectAvatar(0);
    profile->SetAvatar(3);
    // The fallback of -1 is not an avatar number, so a choice that was not stored cannot pass.
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::ProfileID, -1), 3);
    ExpectAvatar(3);
    // A second choice makes the frame leave button 3, not just the button it was built on.
    profile->SetAvatar(7);
    ExpectAvatar(7);
}

// 5 lies inside the set and acts as the control: it must be shown as saved. -1, 8 and 1000 fall
// back to avatar 0, with 8 being the first index past the end.
TEST_F(Profile, ASavedAvatarOutsideTheSetShowsAvatarZero) {
    for (const int saved : {5, -1, kAvatars, 1000}) {
        SCOPED_TRACE(saved);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        ProfileManager::SetProfileID(saved);
        Build();
        RunFrames(1);
        ExpectAvatar(saved == 5 ? 5 : 0);
        engine::Destroy(&profile->object());
        RunFrames(1);
        buttons.clear();
    }
}

// Five wins make a level and each win beyond that adds 10 to the progress. 12 wins are level 2
// with 2 over, so "20/100" and a fill of 0.2. 14 wins give 40, and the 15th starts level 3 at 0.
TEST_F(Profile, TheLevelAndTheNumbersComeFromTheQuestsWonInTotal) {
    struct Case {
        int questId;  // the quest played next, which wraps from 49 to 15
        int won;      // quests won in total, which never wraps
        std::string level;
        float fill;
        std::string progress;
    };
    const Case cases[] = {
        {0, 0, "0", 0.0f, "0/100"},
        {12, 12, "2", 0.2f, "20/100"},
        {14, 14, "2", 0.4f, "40/100"},
        {15, 15, "3", 0.0f, "0/100"},
        // Fifty wins: the quest number is back at 15, the level goes on.
        {15, 50, "10", 0.0f, "0/100"},
        {18, 53, "10", 0.3f, "30/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // The two counters are saved separately so that they can disagree. In the row with quest
        // 15 and 50 wins, a level taken from the quest number would read 3 instead of 10.
        GlobalData::SetQuestId(c.questId);
        GlobalData::SetQuestId_Global(c.won);
        Build();
        RunFrames(1);
        for (engine::Text* text : levels) EXPECT_EQ(text->text, c.level);
        for (engine::Image* bar : bars) EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
        EXPECT_EQ(progress->text, c.progress);
        EXPECT_EQ(numbers[0]->text, std::to_string(c.won));
        engine::Destroy(&profile->object());
        RunFrames(1);
        buttons.clear();
    }
}

// The first build has nothing saved and must show five zeros instead of empty labels. The values
// are then saved while no profile exists, so the second build has to read them from the store.
TEST_F(Profile, TheLifetimeNumbersAreTheSavedOnesAndZeroBeforeAnyQuest) {
    Build();
    RunFrames(1);
    for (engine::Text* text : numbers) EXPECT_EQ(text->text, "0") << text->object().name;
    engine::Destroy(&profile->object());
    RunFrames(1);
    buttons.clear();

    // Five different numbers, so two labels filled from each other's counters would be noticed.
    GlobalData::SetQuestId_Global(31);
    GlobalData::SetWinStreak_Global(4);
    GlobalData::SetKillCount_Global(250);
    GlobalData::SetTotalPlayerPurchased(2);
    GlobalData::SetTotalUpgrades(9);
    Build();
    RunFrames(1);
    const char* expected[] = {"31", "4", "250", "2", "9"};
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i]->text, expected[i]);
}

}  // namespace
}  // namespace game::menutest
