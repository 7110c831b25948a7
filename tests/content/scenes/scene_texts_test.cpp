#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/SceneTexts.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/save/GlobalData.h"
#include "game/text/LanguageUpdater.h"
#include "game/text/Languages.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using engine::Object;
using game::scene::TranslatedText;

constexpr const char* kScene = "MainScene art";

class SceneTexts : public support::ContentTest {
protected:
    void Load(int language) {
        game::GlobalData::SetLanguageID(language);
        ASSERT_TRUE(game::StartAt(kScene));
        stage.RunFrames(1);
    }

    // The texts of the quest HUD and of the survivors, each with the root its path starts at.
    std::vector<std::pair<Object*, TranslatedText>> Listed() {
        std::vector<std::pair<Object*, TranslatedText>> listed;
        Object* canvas = stage.engine().Find("Canvas");
        Object* survivors = stage.engine().Find(std::string(game::kSurvivorsPath));
        for (const TranslatedText& t : game::scene::QuestHudTexts()) listed.push_back({canvas, t});
        for (const TranslatedText& t : game::scene::SurvivorTexts())
            listed.push_back({survivors, t});
        return listed;
    }
};

// In English each listed text shows exactly what the scene wrote, so the data's English entry
// is the scene's own text; and each carries every language in language-number order.
TEST_F(SceneTexts, EachListedTextCarriesEveryLanguageAndItsEnglishIsTheScenesOwn) {
    Load(static_cast<int>(game::Languages::English));
    const game::GameData& data = game::RegisteredGameData();
    for (const auto& [root, listed] : Listed()) {
        SCOPED_TRACE(std::string(listed.path));
        ASSERT_NE(root, nullptr);
        Object* object = root->Find(listed.path);
        ASSERT_NE(object, nullptr);
        const auto* text = object->GetComponent<engine::Text>();
        const auto* updater = object->GetComponent<game::LanguageUpdater>();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(updater, nullptr);
        ASSERT_EQ(updater->languages.size(), static_cast<std::size_t>(game::kLanguageCount));
        const game::Translation* translation = data.FindTranslation(listed.key);
        ASSERT_NE(translation, nullptr);
        for (int n = 0; n < game::kLanguageCount; ++n) {
            EXPECT_EQ(updater->languages[n].langauge, n);
            EXPECT_EQ(updater->languages[n].translation, (*translation)[n]);
        }
        EXPECT_EQ(text->text, (*translation)[0]);
    }
}

// A text added to the scene without its translations would stay English in every language.
TEST_F(SceneTexts, EveryWordTheSceneWritesIsTranslated) {
    // Not words of the scene: the pause sign, and the enemy names the quest writes.
    const std::string notWords[] = {"Canvas/Controls/Pause/Label",
                                    "Canvas/Instructions/Enemies/Slot"};
    Load(static_cast<int>(game::Languages::English));
    std::vector<std::string> untranslated;
    std::function<void(Object&, const std::string&)> walk = [&](Object& object,
                                                                const std::string& path) {
        const auto* text = object.GetComponent<engine::Text>();
        const bool skipped = std::any_of(std::begin(notWords), std::end(notWords),
                                         [&](const std::string& p) { return path.starts_with(p); });
        if (text && !skipped && !object.GetComponent<game::LanguageUpdater>()) {
            bool letters = false;
            for (char c : text->text)
                letters = letters || std::isalpha(static_cast<unsigned char>(c));
            if (letters) untranslated.push_back(path + " \"" + text->text + "\"");
        }
        for (engine::Transform* child : object.transform().children()) {
            walk(child->object(), path + "/" + child->object().name);
        }
    };
    for (Object* root : stage.engine().Roots()) walk(*root, root->name);
    EXPECT_THAT(untranslated, ::testing::IsEmpty());
}

}  // namespace

namespace {

// The messages the HUD composes come in the saved language too, with their numbers placed by
// that language's wording.
TEST_F(SceneTexts, MessagesTheHudComposesComeInTheSavedLanguage) {
    game::GlobalData::SetWinStreak_Global(3);
    game::GlobalData::SetCoins(0);
    Load(static_cast<int>(game::Languages::korean));
    ASSERT_TRUE(game::UIManager::ins);
    game::UIManager::ins->ShowWinStreak();
    game::UIManager::ins->UpgradePlayer();
    auto textAt = [this](const char* path) {
        Object* object = stage.engine().Find(path);
        return object ? object->GetComponent<engine::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(textAt("Canvas/HUD/WinStreak/Text"), "3연승 중!");
    EXPECT_EQ(textAt("Canvas/Fail/UpgradeFail/Message"), "코인이 부족합니다");
    // Quest 0's two dinosaurs of one kind, by the name Korean players know them by and counted
    // with the Korean counter for animals.
    EXPECT_EQ(textAt("Canvas/Instructions/Enemies/Slot0/Text"), "콤프소그나투스\n(2마리)");
}

}  // namespace
