/*
 * Covers the console's general commands on a small scene of named objects, and the wording of its
 * errors to the letter. A script is checked as a whole first: one bad line gives 2 and nothing
 * runs. After that the lines run in order, and an expectation that does not hold gives 1 with the
 * script's name, the line number, the value wanted and the value found. Log output and the frame
 * count show what a passing script did.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "app/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace {

// A scene with a label under a panel, and an inactive pop-up.
void BuildConsoleScene() {
    // No Canvas component is needed, since these tests find objects by path and never tap them.
    engine::Object* canvas = engine::Object::Create("Canvas");
    engine::Object* panel = engine::Object::Create("Panel", canvas);
    // The quotes in the label test escaping: scripts write them with a backslash, while messages
    // print them bare.
    engine::Object::Create("Label", panel)->AddComponent<engine::Text>()->text =
        "Quest 3 \"Raptors\"";
    engine::Object::Create("Popup", canvas)->SetActive(false);
}

class ConsoleTest : public ConsoleFixture {
protected:
    void SetUp() override {
        // Registered so that a script can switch to it; the "scene" command refuses a name that is
        // not registered.
        engine::SceneManager::Register("Console other", [] { engine::Object::Create("Other"); });
        Start("Console test", BuildConsoleScene);
    }
};

TEST_F(ConsoleTest, PassingScriptRunsEveryCommand) {
    // The lines about Canvas stand before the scene change, because the other scene creates a
    // single object, Other. "Canvas/Popup" shows that a path reaches an inactive object too, and
    // 48 in 48..49 that the low end belongs to the range.
    EXPECT_EQ(Run("prefs set QuestId int 48   # a comment\n"
                  "prefs set Ratio float 0.1\n"
                  "prefs set Name string \"Rex \\\"T\\\"\"\n"
                  "expect prefs QuestId == 48\n"
                  "expect prefs QuestId in 48..49\n"
                  "expect prefs Ratio == 0.1\n"
                  "expect prefs Name == \"Rex \\\"T\\\"\"\n"
                  "expect text \"Canvas/Panel/Label\" == \"Quest 3 \\\"Raptors\\\"\"\n"
                  "expect active Canvas/Popup false\n"
                  "expect active Canvas/Panel true\n"
                  "expect scene == \"Console test\"\n"
                  "frames 2\n"
                  "run 0.5\n"
                  "scene \"Console other\"\n"
                  "expect active Other true\n"
                  "log done\n"),
              0)
        << err_.str();
    EXPECT_EQ(out_.str(), "done\n");
    // A scene load is applied between frames and runs none of its own.
    EXPECT_EQ(engine_->time().frameCount, 2u + 30u);
}

TEST_F(ConsoleTest, FailedExpectNamesLineExpectedAndActual) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"prefs set QuestId int 48\n\nexpect prefs QuestId == 49\n",
         "t.qa:3: expected QuestId == 49, got 48 (int)\n"},
        {"expect prefs Missing == 1\n", "t.qa:1: expected Missing == 1, got (absent)\n"},
        {"prefs set Coins int 1400\nexpect prefs Coins in 1100..1399\n",
         "t.qa:2: expected Coins in 1100..1399, got 1400 (int)\n"},
        {"prefs set Name string x\nexpect prefs Name in 0..1\n",
         "t.qa:2: expected Name in 0..1, got x (string)\n"},
        {"expect text Canvas/Panel/Label == \"Quest 4\"\n",
         "t.qa:1: expected text of \"Canvas/Panel/Label\" == \"Quest 4\", got \"Quest 3 "
         "\"Raptors\"\"\n"},
        {"expect text Canvas/Panel == x\n",
         "t.qa:1: expected text \"x\", but \"Canvas/Panel\" has no Text\n"},
        {"expect scene == Menu\n", "t.qa:1: expected scene == \"Menu\", got \"Console test\"\n"},
        {"expect text Canvas/Panel/Label in 0..9\n",
         "t.qa:1: expected text of \"Canvas/Panel/Label\" in 0..9, got \"Quest 3 \"Raptors\"\"\n"},
        {"expect active Canvas/Popup true\n",
         "t.qa:1: expected \"Canvas/Popup\" active true, got false\n"},
        {"expect active Canvas/Nothing true\n",
         "t.qa:1: expected \"Canvas/Nothing\" true, but there is no such object\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_EQ(err_.str(), c.message) << c.script;
    }
}

// The whole log of the run is searched, lines logged before the script started included.
TEST_F(ConsoleTest, TheLogIsSearchedForWhatItHoldsAndWhatItLacks) {
    // Must come before the marker is logged: the search covers the whole log, so after that this
    // could not pass again.
    EXPECT_EQ(Run("expect log lacks \"console marker 7\"\n"), 0) << err_.str();
    // An ad manager of an earlier test may have switched the log off for the process.
    const bool logOn = engine::Log::IsEnabled();
    engine::Log::SetEnabled(true);
    engine::Log::Info("the console marker 7 was logged");
    EXPECT_EQ(Run("expect log contains \"console marker 7\"\n"), 0) << err_.str();
    EXPECT_EQ(Run("expect log lacks \"console marker 7\"\n"), 1);
    EXPECT_EQ(err_.str(),
              "t.qa:1: expected no line of the log to contain \"console marker 7\", but \"the "
              "console marker 7 was logged\" does\n");
    // Later tests get the switch back as this one found it.
    engine::Log::SetEnabled(logOn);
}

TEST_F(ConsoleTest, BadLineStopsTheScriptBeforeAnythingRuns) {
    struct Case {
        std::string badLine;
        std::string message;
    };
    // The longest run is 86400 seconds, and at 60 frames a second that is 86400 * 60 = 5184000
    // frames, so 5184001 is one too many. Scene and field names are checked at this stage too,
    // although this scene holds no player.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"prefs set QuestId int", "usage: prefs set KEY int|float|string VALUE"},
        {"prefs set QuestId int many", "\"many\" is not a 32-bit whole number"},
        {"prefs set QuestId bool 1", "unknown kind \"bool\" (int, float or string)"},
        {"run -1", "\"-1\" is not a number, 0 or more"},
        {"frames 1.5", "\"1.5\" is not a whole number, 0 or more"},
        // Once converted to an int frame count with no check at all.
        {"run 1e300", "\"1e300\" is longer than a run may be (at most 86400 seconds)"},
        {"frames 1e300", "\"1e300\" is longer than a run may be (at most 5184000 frames)"},
        {"frames 5184001", "\"5184001\" is longer than a run may be (at most 5184000 frames)"},
        {"expect fill Canvas in 1..0", "\"1..0\" is not a range LOW..HIGH"},
        {"scene Nowhere", "unknown scene \"Nowhere\""},
        {"expect prefs QuestId = 3", "expected \"==\" after QuestId, got \"=\""},
        {"expect active Canvas maybe", "expected true or false, got \"maybe\""},
        {"log \"open", "unclosed quote"},
        {"expect prefs Coins in 9..1", "\"9..1\" is not a range LOW..HIGH"},
        {"teleport enemy 1 2", "only the player can be teleported, not \"enemy\""},
        {"teleport player 1 north", "\"north\" is not a number"},
        {"damage Quest0/Enemies/Compy -3", "\"-3\" is not a whole number, 0 or more"},
        {"expect gm gold == 3",
         "unknown field \"gold\" (gameCoins, silverCoins, xp, isGameEnded, questId)"},
        {"expect player mood == 3",
         "unknown field \"mood\" (stamina, hunger, thirst, health, isDead, canFreeze, hasFreezed)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run("prefs set Touched int 1\n" + c.badLine + "\n"), 2) << c.badLine;
        EXPECT_EQ(err_.str(), "t.qa:2: " + c.message + "\n") << c.badLine;
        EXPECT_FALSE(engine::Prefs::HasKey("Touched")) << c.badLine;
    }
}

}  // namespace
