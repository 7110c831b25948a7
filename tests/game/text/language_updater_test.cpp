/*
 * Checks how a LanguageUpdater writes the entry of the saved language into a text. The updater
 * reads the saved number when it is activated or when UpdateText() is called, not while it stays
 * active, and it leaves the scene text alone when there is no usable entry. UpdateText() also sets
 * the default region for Han characters, which is shared by the whole process. Tests save a
 * language, add an updater with a full list of entries, run frames on the stage and read the text
 * back.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/text/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/save/GlobalData.h"
#include "game/text/LanguageUpdater.h"
#include "game/text/Languages.h"
#include "support/Stage.h"

namespace {

using engine::Object;
using game::Languages;
using game::LanguageUpdater;

// What a text holds before an updater writes to it; finding it afterwards means nothing was
// written.
constexpr const char* kSceneText = "START";

// Every language's entry as "<number>:<name>", except the ones left empty.
std::vector<game::LanguageText> Entries(const std::vector<int>& emptyOnes = {}) {
    std::vector<game::LanguageText> entries;
    for (int n = 0; n < game::kLanguageCount; ++n) {
        const bool empty = std::find(emptyOnes.begin(), emptyOnes.end(), n) != emptyOnes.end();
        // The number and name together show which entry was picked, for example "4:Japanese". An
        // empty entry keeps its place in the list.
        entries.push_back(
            {n, empty ? "" : std::to_string(n) + ":" + std::string(game::kLanguageNames[n])});
    }
    return entries;
}

class LanguageTexts : public ::testing::Test {
protected:
    // With an empty store no language is saved until a test sets one.
    void SetUp() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    // Without a parent the object stands on its own.
    engine::Text* MakeText(const char* name, Object* parent = nullptr) {
        return Object::Create(name, parent)->AddComponent<engine::Text>([](engine::Text& t) {
            t.text = kSceneText;
        });
    }

    stage::Stage stage;
};

// One case: the saved number, the entries left empty and the text expected after activation.
struct Shown {
    const char* what;
    int saved;  // the saved "Language"
    std::vector<int> emptyEntries;
    std::string expected;
};

// Lets GoogleTest print the description of a failing case.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.what;
}

class SavedLanguage : public LanguageTexts, public ::testing::WithParamInterface<Shown> {};

TEST_P(SavedLanguage, ActivationWritesThatLanguagesEntry) {
    // Saved before the updater is added, so that its activation already sees this number.
    game::GlobalData::SetLanguageID(GetParam().saved);
    engine::Text* text = MakeText("Label");
    text->object().AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(GetParam().emptyEntries); });
    stage.RunFrames(1);
    EXPECT_EQ(text->text, GetParam().expected);
}

// The cases are named by index because their descriptions contain spaces, which GoogleTest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    LanguageUpdater, SavedLanguage,
    ::testing::Values(
        Shown{"Arabic", static_cast<int>(Languages::Arabic), {}, "1:Arabic"},
        Shown{"the last language", static_cast<int>(Languages::German), {}, "18:German"},
        Shown{"an empty Arabic entry keeps the scene text",
              static_cast<int>(Languages::Arabic),
              {static_cast<int>(Languages::Arabic)},
              kSceneText},
        Shown{"a saved number past the list keeps the scene text",
              game::kLanguageCount,
              {},
              kSceneText},
        Shown{"a negative saved number keeps the scene text", -3, {}, kSceneText}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LanguageTexts, WithNoSavedLanguageTheEnglishEntryShows) {
    engine::Text* text = MakeText("Label");
    text->object().AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(); });
    stage.RunFrames(1);
    // An empty store reads as language 0, which is English.
    EXPECT_EQ(text->text, "0:English");
}

TEST_F(LanguageTexts, AnUpdaterWithItsTextSetWritesThatOneAndLeavesItsOwn) {
    game::GlobalData::SetLanguageID(static_cast<int>(Languages::japanese));
    engine::Text* own = MakeText("Button");
    engine::Text* label = MakeText("Label", &own->object());
    // The button has a text of its own on the same object, so this shows that a txt set beforehand
    // wins over it.
    own->object().AddComponent<LanguageUpdater>([label](LanguageUpdater& u) {
        u.languages = Entries();
        u.txt = label;
    });
    stage.RunFrames(1);
    EXPECT_EQ(label->text, "4:Japanese");
    EXPECT_EQ(own->text, kSceneText);
}

TEST_F(LanguageTexts, AnUpdaterWithNoTextAnywhereDoesNothing) {
    game::GlobalData::SetLanguageID(static_cast<int>(Languages::French));
    // The French entry is filled, so the missing text is the only reason nothing is written.
    auto* updater = Object::Create("Empty")->AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(); });
    stage.RunFrames(1);
    EXPECT_FALSE(updater->txt);
}

TEST_F(LanguageTexts, ALanguageStoredMeanwhileShowsAtTheNextActivation) {
    engine::Text* text = MakeText("Label");
    text->object().AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(); });
    stage.RunFrames(1);
    ASSERT_EQ(text->text, "0:English");

    // Chosen on the language panel but not confirmed: the shown text stays until it is
    // switched on again.
    game::GlobalData::SetLanguageID(static_cast<int>(Languages::Thai));
    // The updater stays active through this frame, so the new number is not picked up yet.
    stage.RunFrames(1);
    EXPECT_EQ(text->text, "0:English");
    // A frame runs after each switch, so that the stage sees the object off before it comes on
    // again.
    text->object().SetActive(false);
    stage.RunFrames(1);
    text->object().SetActive(true);
    stage.RunFrames(1);
    EXPECT_EQ(text->text, "16:Thai");
}

TEST_F(LanguageTexts, UpdateTextRewritesAtOnceWhenTheMenuConfirms) {
    engine::Text* text = MakeText("Label");
    auto* updater = text->object().AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(); });
    stage.RunFrames(1);
    game::GlobalData::SetLanguageID(static_cast<int>(Languages::Persian));
    // No frame runs between this call and the check, so the text must change within the call
    // itself.
    updater->UpdateText();
    EXPECT_EQ(text->text, "13:Persian");
}

TEST_F(LanguageTexts, HanCharactersTakeTheTypeOfTheSavedLanguage) {
    using engine::CjkRegion;
    // Only Japanese and Korean have a region of their own here; Chinese, English and a number past
    // the list all give the Chinese one.
    struct Case {
        int saved;
        CjkRegion region;
    } cases[] = {
        {static_cast<int>(Languages::japanese), CjkRegion::Japanese},
        {static_cast<int>(Languages::korean), CjkRegion::Korean},
        {static_cast<int>(Languages::chinese), CjkRegion::Chinese},
        {static_cast<int>(Languages::English), CjkRegion::Chinese},
        {game::kLanguageCount, CjkRegion::Chinese},
    };
    engine::Text* text = MakeText("Settings");
    auto* updater = text->object().AddComponent<LanguageUpdater>(
        [](LanguageUpdater& u) { u.languages = Entries(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Starts from a region other than the expected one: Japanese when Korean is expected,
        // otherwise Korean. Without this, a call that set nothing could still pass.
        engine::text::SetDefaultCjkRegion(CjkRegion::Korean == c.region ? CjkRegion::Japanese
                                                                        : CjkRegion::Korean);
        game::GlobalData::SetLanguageID(c.saved);
        updater->UpdateText();
        EXPECT_EQ(engine::text::DefaultCjkRegion(), c.region);
    }
    // The region is global, so it is put back for the tests that follow.
    engine::text::SetDefaultCjkRegion(CjkRegion::Chinese);
}

}  // namespace
