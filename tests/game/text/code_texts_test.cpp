/*
 * Checks how Say() picks and fills the wording of a text that the code itself shows. The saved
 * language number selects an entry from the installed translations, the built-in English stands in
 * where there is none, and named marks are then replaced by the values passed. The translations
 * and the saved language are both global state, so the fixture resets the one after each test and
 * the other before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"
#include "game/text/CodeTexts.h"
#include "game/text/Languages.h"

namespace {

using game::CodeText;
using game::Languages;

class CodeTexts : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }
    // The translations outlive a test, so they are emptied for the tests that follow.
    void TearDown() override { game::SetCodeTextTranslations({}); }

    // The game's English for every language, with the given ones replaced.
    static game::Translation Wordings(
        CodeText text, std::initializer_list<std::pair<Languages, const char*>> set) {
        game::Translation wordings;
        // The enum value is used as the index into CodeTexts(), so the two must keep the same
        // order.
        wordings.fill(std::string(game::CodeTexts()[static_cast<std::size_t>(text)].english));
        for (const auto& [language, wording] : set)
            wordings[static_cast<std::size_t>(language)] = wording;
        return wordings;
    }
};

TEST_F(CodeTexts, WithNoTranslationsEveryLanguageReadsTheGamesEnglish) {
    // A language other than English is saved, so the English below comes from the fallback.
    game::GlobalData::SetLanguageID(static_cast<int>(Languages::Thai));
    EXPECT_EQ(game::Say(CodeText::WinStreak, {{"count", "3"}}), "Win Streak : 3");
    EXPECT_EQ(game::Say(CodeText::NotEnoughCoins), "Not Enough Coins");
    EXPECT_EQ(game::Say(CodeText::Unlocked, {{"name", "Dino4"}}),
              "Congratulations! You have unlocked <color=#005500> Dino4!</color>");
}

TEST_F(CodeTexts, TheSavedLanguagesWordingPlacesTheValuesWhereItMarksThem) {
    game::Translations translations;
    translations["win_streak"] =
        Wordings(CodeText::WinStreak, {{Languages::korean, "{count}연승 중!"},
                                       {Languages::Arabic, "سلسلة انتصارات: {count}"},
                                       {Languages::Hindi, ""}});
    // {mark} has no value in the cases below, and {name} comes before it, so the wording sets the
    // order.
    translations["unlocked"] = Wordings(
        CodeText::Unlocked, {{Languages::German, "<color=#005500>{name}</color> {mark}!"}});
    game::SetCodeTextTranslations(translations);

    struct Case {
        Languages language;
        CodeText text;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        {Languages::korean, CodeText::WinStreak, "12", "12연승 중!"},
        {Languages::Arabic, CodeText::WinStreak, "3", "سلسلة انتصارات: 3"},
        // An empty wording shows the English, as an empty scene entry does.
        {Languages::Hindi, CodeText::WinStreak, "3", "Win Streak : 3"},
        // A value is written as it is, braces and all; a mark with no value stays.
        {Languages::German, CodeText::Unlocked, "{count}",
         "<color=#005500>{count}</color> {mark}!"},
        // A text the data holds no translations for reads in English.
        {Languages::German, CodeText::NotEnoughCoins, "", "Not Enough Coins"},
    };
    for (const Case& c : cases) {
        game::GlobalData::SetLanguageID(static_cast<int>(c.language));
        // Unlocked takes its value as "name". NotEnoughCoins has no mark at all, so the "count"
        // passed to it must change nothing.
        const char* mark = c.text == CodeText::Unlocked ? "name" : "count";
        EXPECT_EQ(game::Say(c.text, {{mark, c.value}}), c.expected)
            << game::kLanguageNames[static_cast<std::size_t>(c.language)];
    }
}

TEST_F(CodeTexts, ASavedNumberPastTheLanguagesReadsEnglish) {
    game::Translations translations;
    translations["not_enough_coins"] = Wordings(CodeText::NotEnoughCoins, {});
    // Even the English entry becomes "x", so "Not Enough Coins" can come only from the built-in
    // text and not from entry 0.
    translations["not_enough_coins"].fill("x");
    game::SetCodeTextTranslations(translations);
    // One below the range, the first number past it, and one far beyond.
    for (int saved : {-1, game::kLanguageCount, 400}) {
        game::GlobalData::SetLanguageID(saved);
        EXPECT_EQ(game::Say(CodeText::NotEnoughCoins), "Not Enough Coins") << saved;
    }
}

}  // namespace
