/*
 * Checks the game's JSON data from three sides: the shipped files load and hold what the game
 * counts on, a broken field is refused with one exact line, and the campaign gets harder in small
 * steps. The tests of good data read either GameData::Get(), after LoadGameDataOnce, or the copy
 * that Shipped() loads once. BrokenData holds the files as editable JSON: Reset restores them, a
 * case changes them, and Load writes them to a directory of its own, runs the loader on it and
 * returns the error. Many expected messages quote names and numbers from the shipped files, so a
 * change to those files can call for a change here.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/art/Icons.h"
#include "content/data/GameData.h"
#include "content/data/Translations.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using game::GameData;
using game::QuestDef;

// The ordered JSON type keeps fields in the order of the file, so a copy written back differs only
// where a case changed it. Text that does not parse throws from Json::parse.
Json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    return Json::parse(file);
}

// The static is filled on the first call and shared by later ones, so the files are read once for
// all the tests that use it.
const GameData& Shipped() {
    static const GameData data = [] {
        std::string error;
        auto loaded = game::LoadGameData(game::ShippedDataDirectory(), error);
        EXPECT_TRUE(loaded) << error;
        // After a failed load the callers still get a valid object, but an empty one. That is why
        // the tests check the number of quests or days before they index into them.
        return loaded.value_or(GameData{});
    }();
    return data;
}

// Adds up the placements, so two enemies of one kind count twice. Each placement must name a known
// kind, as the result of the lookup is used directly. For a boss quest this would count the listed
// first form alone, which is why the campaign test adds up boss chains separately.
float TotalHealth(const GameData& data, const QuestDef& quest) {
    float total = 0;
    for (const auto& placement : quest.enemies) total += data.FindEnemyKind(placement.kind)->health;
    return total;
}

TEST(GameData, ShippedDataLoadsCleanAndIsWhatTheGameServes) {
    // Starts out filled, so the check for an empty string below shows that a good load clears an
    // old message.
    std::string error = "stale";
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    EXPECT_EQ(error, "");
    const GameData& data = GameData::Get();
    EXPECT_GE(data.roster.size(), 10u);
    EXPECT_GE(data.enemyKinds.size(), 8u);
    ASSERT_EQ(data.quests.size(), 50u);
    // Quests sit at the index equal to their number. Other code here depends on it, for instance
    // when it takes quests[loop * 5 + 4] as the bonus quest of a loop.
    for (int n = 0; n < 50; ++n) EXPECT_EQ(data.quests[n].number, n);
    ASSERT_EQ(data.bossChains.size(), 10u);
    for (const auto& chain : data.bossChains) {
        // A boss has two or three forms, and the final one in the chain must carry the mark that
        // ends it.
        EXPECT_THAT(chain.size(), ::testing::AllOf(::testing::Ge(2u), ::testing::Le(3u)));
        EXPECT_TRUE(data.FindEnemyKind(chain.back())->lastInBoss);
    }
    // Everyone starts with dinosaur 0, so it has to be free and able to hunt.
    EXPECT_EQ(data.roster[0].price_Coins, 0);
    EXPECT_EQ(data.roster[0].diet, "Carnivore");
}

// A week of prizes: coins on most days, and the two dinosaurs the handler gives on their days.
TEST(GameData, TheShippedCalendarGivesItsDinosaursOnTheirDays) {
    const GameData& data = Shipped();
    ASSERT_EQ(data.dailyRewards.size(), 7u);
    std::set<std::string> icons;
    // The names of the drawn icons, against which the pictures of the coin days are checked.
    for (const game::IconName& icon : game::IconNames()) icons.insert(icon.name);
    for (std::size_t i = 0; i < data.dailyRewards.size(); ++i) {
        const game::DailyPrizeDef& day = data.dailyRewards[i];
        SCOPED_TRACE("day " + std::to_string(i + 1));
        // The index counts from 0, so 1 and 6 are days 2 and 7. A reward of 0 marks a day that
        // gives a dinosaur; its picture is a portrait and not an icon, so the checks for coin days
        // are skipped.
        if (i == 1 || i == 6) {
            EXPECT_EQ(day.reward, 0);
            continue;
        }
        EXPECT_GT(day.reward, 0);
        EXPECT_TRUE(icons.contains(day.sprite)) << day.sprite << " is no icon";
    }
    EXPECT_EQ(data.dailyRewards[1].unit, "Triceratops");
    EXPECT_EQ(data.dailyRewards[6].unit, "Parasaurolophus");
}

// The shipped files copied to a fresh directory, so a case can break one field of one file.
class BrokenData : public ::testing::Test {
public:
    // Gives a test its first copy of the files. The test with many cases calls Reset again before
    // each of them.
    void SetUp() override { Reset(); }
    void TearDown() override { fs::remove_all(dir_); }

    void Reset() {
        // The process id and the test's name keep the directory apart from those of other tests,
        // including ones running at the same moment in another process.
        dir_ = fs::temp_directory_path() /
               ("dino-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the directory before making it clears whatever an earlier case wrote there.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Read and parsed once per process. The static copy stays unbroken because cases edit
        // files_, which is assigned from it by value.
        static const std::map<std::string, Json> shipped = [] {
            std::map<std::string, Json> files;
            for (const char* name : {"roster.json", "enemies.json", "quests.json", "tutorial.json",
                                     "translations.json", "names.json", "album.json",
                                     "daily_rewards.json", "player_names.json", "tasks.json"}) {
                files[name] = ReadJson(fs::path(game::ShippedDataDirectory()) / name);
            }
            return files;
        }();
        files_ = shipped;
    }

    // Writes all the files, loads them and returns the error. An entry in rawText replaces the
    // whole text of that file, which is how a test can write something files_ cannot hold, such as
    // invalid JSON. It is meant for broken data only: a load that succeeds is itself a test
    // failure.
    std::string Load(const std::map<std::string, std::string>& rawText = {}) {
        for (const auto& [name, json] : files_) {
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete on disk before the loader opens it.
            std::ofstream(dir_ / name)
                << (rawText.contains(name) ? rawText.at(name) : json.dump(2));
        }
        std::string error;
        EXPECT_FALSE(game::LoadGameData(dir_.string(), error)) << "loaded despite the break";
        return error;
    }

    // Returns a reference into files_, so an edit to the result lands in the data that Load
    // writes. It searches "kinds" only; wanderers are a separate list in the same file.
    Json& Kind(const std::string& name) {
        for (Json& kind : files_["enemies.json"]["kinds"]) {
            if (kind["name"] == name) return kind;
        }
        // The failure is recorded, but the function must still return a reference to something, so
        // it hands back the whole document.
        ADD_FAILURE() << "no kind " << name;
        return files_["enemies.json"];
    }

    fs::path dir_;
    std::map<std::string, Json> files_;
};

// Every case makes one change to good data and states the full message expected for it. The
// comparison is exact, so rewording a message in the loader means rewording it here.
TEST_F(BrokenData, EachBreakIsOneLineNamingFileEntryAndField) {
    struct Case {
        const char* what;
        // Receives the fixture and not a single document, since some breaks touch two files, such
        // as a new enemy kind and the quest that lists it.
        std::function<void(BrokenData&)> breakIt;
        std::string message;  // after "<dir>/"
    };
    // The return type is spelled out in these helpers because a lambda would otherwise return a
    // copy, and the edits would be lost without any error.
    auto quests = [](BrokenData& t) -> Json& { return t.files_["quests.json"]["quests"]; };
    auto texts = [](BrokenData& t) -> Json& { return t.files_["translations.json"]["texts"]; };
    auto names = [](BrokenData& t) -> Json& { return t.files_["names.json"]["names"]; };
    auto tasks = [](BrokenData& t) -> Json& { return t.files_["tasks.json"]["tasks"]; };
    auto days = [](BrokenData& t) -> Json& { return t.files_["daily_rewards.json"]["days"]; };
    // Takes the day as the messages count it, from 1, and replaces the entry at day - 1. Unit and
    // sprite name the same dinosaur and the reward is 0, so the entry agrees with itself and the
    // only thing wrong is which dinosaur that day gives.
    auto dinosaurDay = [&](BrokenData& t, int day, const char* dinosaur) {
        days(t)[day - 1] = {{"unit", dinosaur}, {"reward", 0}, {"sprite", dinosaur}};
    };
    auto playerNames = [](BrokenData& t) -> Json& {
        return t.files_["player_names.json"]["names"];
    };
    // A case should break a single rule, because the loader's answer is compared as one message.
    // Indices in the edits count from 0, and so do the entries in most messages; calendar days are
    // the exception, so days(t)[2] is reported as day 3.
    const Case cases[] = {
        {"unknown enemy kind",
         [&](BrokenData& t) { quests(t)[12]["enemies"][1]["kind"] = "Rapter"; },
         "quests.json: quest 12: enemies[1].kind: unknown enemy kind \"Rapter\""},
        {"duplicate quest number", [&](BrokenData& t) { quests(t)[13]["number"] = 12; },
         "quests.json: quest 12: number: defined twice, by entries 12 and 13"},
        {"missing quest", [&](BrokenData& t) { quests(t).erase(37); },
         "quests.json: quest 37: number: missing: every quest 0 to 49 needs one entry"},
        {"quest kind against its number", [&](BrokenData& t) { quests(t)[8]["kind"] = "ordinary"; },
         "quests.json: quest 8: kind: quest 8 must be \"boss\" (its number mod 5 is 3), not "
         "\"ordinary\""},
        {"boss quest naming an ordinary kind",
         [&](BrokenData& t) { quests(t)[3]["enemies"][0]["kind"] = "Raptor"; },
         "quests.json: quest 3: enemies[0].kind: \"Raptor\" is not the first form of a boss"},
        {"boss quest naming a later form",
         [&](BrokenData& t) { quests(t)[3]["enemies"][0]["kind"] = "RaptorQueen"; },
         "quests.json: quest 3: enemies[0].kind: \"RaptorQueen\" is not the first form of a boss"},
        {"ordinary quest naming a boss form",
         [&](BrokenData& t) { quests(t)[1]["enemies"][0]["kind"] = "AlphaRaptor"; },
         "quests.json: quest 1: enemies[0].kind: \"AlphaRaptor\" is a boss form; ordinary quests "
         "list ordinary kinds"},
        {"one listed name inside another",
         [&](BrokenData& t) {
             // A copy of a valid kind with a new name is valid too, which leaves the clash of
             // names as the fault. "CompyMother" contains "Compy", and the quest still lists Compy
             // in another place.
             Json extra = t.Kind("Compy");
             extra["name"] = "CompyMother";
             t.files_["enemies.json"]["kinds"].push_back(extra);
             quests(t)[2]["enemies"][1]["kind"] = "CompyMother";
         },
         "quests.json: quest 2: enemies[1].kind: \"CompyMother\" and \"Compy\" cannot share a "
         "quest: one name contains the other"},
        {"enemy on the start point",
         [&](BrokenData& t) { quests(t)[0]["enemies"][0]["position"] = quests(t)[0]["start"]; },
         "quests.json: quest 0: enemies[0].position: is 0 m from the start point; keep at least "
         "15 m"},
        {"bonus total not a multiple of 30",
         [&](BrokenData& t) { quests(t)[4]["bonusLevelTotalCoins"] = 250; },
         "quests.json: quest 4: bonusLevelTotalCoins: must be a multiple of 30, not 250"},
        {"bonus total beyond the coins",
         [&](BrokenData& t) {
             // One coin's worth more than the quest can pay. With 21 coins this gives 30 * 22 =
             // 660 against a possible 30 * 21 = 630, and since 660 is a multiple of 30 it gets
             // past that rule and fails on the total.
             quests(t)[4]["bonusLevelTotalCoins"] = 30 * (quests(t)[4]["coins"].size() + 1);
         },
         "quests.json: quest 4: bonusLevelTotalCoins: 660 cannot be reached: the 21 coins make "
         "only 630"},
        {"enemies in a bonus quest",
         [&](BrokenData& t) { quests(t)[9]["enemies"] = quests(t)[0]["enemies"]; },
         "quests.json: quest 9: enemies: unknown field"},
        {"boss chain without lastInBoss",
         [&](BrokenData& t) { t.Kind("RaptorQueen").erase("lastInBoss"); },
         "enemies.json: kind \"RaptorQueen\": lastInBoss: must be true: the boss chain from "
         "\"AlphaRaptor\" ends here"},
        {"boss chain cycle",
         [&](BrokenData& t) {
             // Both edits are needed for a loop: the last form loses its end mark and then points
             // back to the first, so following biggerEnemy from either one comes round again.
             t.Kind("RaptorQueen").erase("lastInBoss");
             t.Kind("RaptorQueen")["biggerEnemy"] = "AlphaRaptor";
         },
         "enemies.json: kind \"RaptorQueen\": biggerEnemy: the boss chain AlphaRaptor -> "
         "RaptorQueen -> AlphaRaptor loops"},
        {"biggerEnemy naming no kind",
         [&](BrokenData& t) { t.Kind("AlphaRaptor")["biggerEnemy"] = "RaptorQuen"; },
         "enemies.json: kind \"AlphaRaptor\": biggerEnemy: unknown enemy kind \"RaptorQuen\""},
        {"two forms turning into one",
         [&](BrokenData& t) { t.Kind("WarStego")["biggerEnemy"] = "RaptorQueen"; },
         "enemies.json: kind \"WarStego\": biggerEnemy: \"RaptorQueen\" is already the bigger "
         "form of \"AlphaRaptor\""},
        {"boss of four forms",
         [&](BrokenData& t) {
             // Joins two chains end to end. AlphaRaptor and RaptorQueen now lead on to WarStego
             // and its own bigger form, which makes 2 + 2 = 4 forms, one more than allowed.
             t.Kind("RaptorQueen").erase("lastInBoss");
             t.Kind("RaptorQueen")["biggerEnemy"] = "WarStego";
         },
         "enemies.json: kind \"AlphaRaptor\": biggerEnemy: the boss chain from here has 4 forms; "
         "a boss has 2 or 3"},
        {"kind name twice",
         [&](BrokenData& t) { t.files_["enemies.json"]["wanderers"][0]["name"] = "Compy"; },
         "enemies.json: wanderer \"Compy\": name: \"Compy\" is defined twice"},
        {"misspelt field", [&](BrokenData& t) { t.Kind("Raptor")["helth"] = 40; },
         "enemies.json: kind \"Raptor\": helth: unknown field"},
        {"nested field out of range",
         [&](BrokenData& t) { t.Kind("Raptor")["model"]["runSpeed"] = 1; },
         "enemies.json: kind \"Raptor\": model.runSpeed: must be at least walkSpeed (4.5), not 1"},
        {"wrong type",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][3]["price_Coins"] = "5500"; },
         "roster.json: dinosaur 3: price_Coins: must be a whole number, not \"5500\""},
        {"required field missing",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][5].erase("diet"); },
         "roster.json: dinosaur 5: diet: required field is missing"},
        {"starting specs other than 40",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][2]["minSpecs"] = 50; },
         "roster.json: dinosaur 2: minSpecs: must be 40, not 50"},
        {"a first dinosaur that costs",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][0]["price_Coins"] = 100; },
         "roster.json: dinosaur 0: price_Coins: must be 0, not 100"},
        {"too few dinosaurs",
         [&](BrokenData& t) {
             // Takes entries off the end until nine are left, one short of the ten required.
             // Working from the end keeps the indices of the remaining dinosaurs as they were.
             Json& roster = t.files_["roster.json"]["roster"];
             while (roster.size() > 9) roster.erase(roster.size() - 1);
         },
         "roster.json: top level: roster: has 9 dinosaurs; the game needs at least 10"},
        {"upgrades that overshoot the top",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][3]["maxSpecs"] = 105; },
         "roster.json: dinosaur 3: maxSpecs: must be minSpecs plus a multiple of 10, not 105"},
        {"no upgrade at all",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][3]["maxSpecs"] = 40; },
         "roster.json: dinosaur 3: maxSpecs: must be from 50 to 150, not 40"},
        {"a dinosaur no video unlocks",
         [&](BrokenData& t) { t.files_["roster.json"]["roster"][4]["price_Ads"] = 0; },
         "roster.json: dinosaur 4: price_Ads: must be from 1 to 50, not 0"},
        {"a name missing", [&](BrokenData& t) { names(t).erase("Trike"); },
         "names.json: name \"Trike\": missing; players see this dinosaur, so it needs its names"},
        {"a name for nobody", [&](BrokenData& t) { names(t)["Trik"] = names(t)["Trike"]; },
         "names.json: name \"Trik\": no dinosaur of the roster and no enemy kind is called so"},
        {"a name without one of its languages",
         [&](BrokenData& t) { names(t)["Rex"].erase("Korean"); },
         "names.json: name \"Rex\": Korean: missing; every text needs all 19 languages"},
        {"a fact not the roster's",
         [&](BrokenData& t) {
             // Only the album changes. The roster still says Herbivore, and the English diet in
             // the album has to repeat the roster's word.
             t.files_["album.json"]["album"]["Diplodocus"]["diet"]["English"] = "Carnivore";
         },
         "album.json: dinosaur \"Diplodocus\": diet: English: must be the roster's "
         "\"Herbivore\", not \"Carnivore\""},
        {"a fact missing",
         [&](BrokenData& t) { t.files_["album.json"]["album"]["Stegosaurus"].erase("where"); },
         "album.json: dinosaur \"Stegosaurus\": where: missing; the album shows it"},
        {"a fact's number changed",
         [&](BrokenData& t) {
             // The English has 12 and 13, the Dutch now 12 and 14. The first number agrees, so the
             // message names the second alone, from 13 to 14.
             t.files_["album.json"]["album"]["Tyrannosaurus"]["length"]["Dutch"] = "12–14 m";
         },
         "album.json: dinosaur \"Tyrannosaurus\": length: Dutch: changes \"13\" of the English "
         "\"12–13 m\" to \"14\""},
        {"day 2 giving another dinosaur",
         [&](BrokenData& t) { dinosaurDay(t, 2, "Parasaurolophus"); },
         "daily_rewards.json: day 2: unit: day 2 gives roster dinosaur 2, \"Triceratops\", not "
         "\"Parasaurolophus\""},
        {"a later dinosaur day giving the day-2 dinosaur",
         [&](BrokenData& t) { dinosaurDay(t, 7, "Triceratops"); },
         "daily_rewards.json: day 7: unit: a dinosaur day other than day 2 gives roster "
         "dinosaur 4, \"Parasaurolophus\", not \"Triceratops\""},
        {"a day of coins with its amount gone", [&](BrokenData& t) { days(t)[2]["reward"] = 0; },
         "daily_rewards.json: day 3: unit: a dinosaur day other than day 2 gives roster "
         "dinosaur 4, \"Parasaurolophus\", not \"Coins\""},
        {"a dinosaur day showing another dinosaur",
         [&](BrokenData& t) { days(t)[1]["sprite"] = "Parasaurolophus"; },
         "daily_rewards.json: day 2: sprite: must be the portrait of \"Triceratops\", not "
         "\"Parasaurolophus\""},
        {"a day of coins showing a dinosaur",
         [&](BrokenData& t) { days(t)[0]["sprite"] = "Triceratops"; },
         "daily_rewards.json: day 1: sprite: a day of coins shows no dinosaur, not "
         "\"Triceratops\""},
        {"coins taken away", [&](BrokenData& t) { days(t)[0]["reward"] = -100; },
         "daily_rewards.json: day 1: reward: must be from 0 to 100000, not -100"},
        {"more days than the panel holds", [&](BrokenData& t) { days(t).push_back(days(t)[0]); },
         "daily_rewards.json: top level: days: has 8 days; the calendar has 1 to 7"},
        {"a language missing", [&](BrokenData& t) { texts(t)["eat"].erase("Thai"); },
         "translations.json: text \"eat\": Thai: missing; every text needs all 19 languages"},
        {"a language the game does not have",
         [&](BrokenData& t) { texts(t)["eat"]["Klingon"] = "EAT"; },
         "translations.json: text \"eat\": Klingon: unknown language"},
        {"an empty translation", [&](BrokenData& t) { texts(t)["home"]["Hindi"] = ""; },
         "translations.json: text \"home\": Hindi: is empty"},
        {"a translation that is not text", [&](BrokenData& t) { texts(t)["ok"]["Korean"] = 5; },
         "translations.json: text \"ok\": Korean: must be a string, not 5"},
        {"a key the scene uses, missing", [&](BrokenData& t) { texts(t).erase("start"); },
         "translations.json: text \"start\": missing; the game shows it, so it needs its "
         "translations"},
        {"a key the game does not know",
         [&](BrokenData& t) { texts(t)["strat"] = texts(t)["start"]; },
         "translations.json: text \"strat\": unknown key; the game shows no such text"},
        {"a number dropped",
         [&](BrokenData& t) { texts(t)["upgrade"]["Arabic"] = "\u062a\u0631\u0642\u064a\u0629"; },
         "translations.json: text \"upgrade\": Arabic: drops \"100\" of the English "
         "\"UPGRADE (100)\""},
        {"a number changed",
         [&](BrokenData& t) { texts(t)["upgrade"]["German"] = "VERBESSERN (200)"; },
         "translations.json: text \"upgrade\": German: changes \"100\" of the English "
         "\"UPGRADE (100)\" to \"200\""},
        {"a code text's English not the game's own",
         [&](BrokenData& t) { texts(t)["win_streak"]["English"] = "Win streak: {count}"; },
         "translations.json: text \"win_streak\": English: must be the game's own \"Win Streak "
         ": {count}\", not \"Win streak: {count}\""},
        {"a placeholder dropped",
         [&](BrokenData& t) {
             // Both colour tags are kept, so the missing placeholder is the one difference from
             // the English.
             texts(t)["unlocked"]["Swedish"] = "Grattis! <color=#005500>Ny!</color>";
         },
         "translations.json: text \"unlocked\": Swedish: drops \"{name}\" of the English "
         "\"Congratulations! You have unlocked <color=#005500> {name}!</color>\""},
        {"a rich-text tag changed",
         [&](BrokenData& t) { texts(t)["unlocked"]["Thai"] = "<color=#00ff00>{name}</color>"; },
         "translations.json: text \"unlocked\": Thai: changes \"<color=#005500>\" of the "
         "English \"Congratulations! You have unlocked <color=#005500> {name}!</color>\" to "
         "\"<color=#00ff00>\""},
        {"a number added", [&](BrokenData& t) { texts(t)["eat"]["French"] = "MANGER x2"; },
         "translations.json: text \"eat\": French: adds \"2\", which the English \"EAT\" "
         "does not have"},
        {"a task naming an unknown kind",
         [&](BrokenData& t) { tasks(t)[1]["targetName"] = "Rapter"; },
         "tasks.json: task 1: targetName: unknown enemy kind \"Rapter\""},
        {"a task naming a boss form",
         [&](BrokenData& t) { tasks(t)[1]["targetName"] = "AlphaRaptor"; },
         "tasks.json: task 1: targetName: \"AlphaRaptor\" is a boss form; a boss's deaths are "
         "not counted under its name"},
        {"a task naming a kind no quest lists",
         [&](BrokenData& t) {
             // Takes Brachio out of every quest but leaves the kind defined. The task's target is
             // then a known name that no quest lists, which is a different fault from an unknown
             // one.
             for (Json& quest : quests(t)) {
                 // Bonus quests have no such field and must not gain one: asking for a missing key
                 // with [] on a JSON object that can be changed inserts it as null, and the loader
                 // refuses the field in a bonus quest.
                 if (!quest.contains("enemies")) continue;
                 for (Json& enemy : quest["enemies"]) {
                     if (enemy["kind"] == "Brachio") enemy["kind"] = "Compy";
                 }
             }
             // The task can point at Brachio only now that the loop has removed its last
             // placement; with one left, the name would be a valid target.
             tasks(t)[1]["targetName"] = "Brachio";
         },
         "tasks.json: task 1: targetName: no quest lists \"Brachio\", so it is never killed"},
        {"a kind task naming no kind", [&](BrokenData& t) { tasks(t)[1].erase("targetName"); },
         "tasks.json: task 1: targetName: required field is missing"},
        {"a name on a task of another type",
         [&](BrokenData& t) { tasks(t)[0]["targetName"] = "Raptor"; },
         "tasks.json: task 0: targetName: only a killByName task names an enemy kind"},
        {"a target of nothing", [&](BrokenData& t) { tasks(t)[2]["targetCount"] = 0; },
         "tasks.json: task 2: targetCount: must be from 1 to 1e+06, not 0"},
        {"a reward that takes coins", [&](BrokenData& t) { tasks(t)[3]["rewardAmount"] = -200; },
         "tasks.json: task 3: rewardAmount: must be from 1 to 1e+06, not -200"},
        {"an unknown task type", [&](BrokenData& t) { tasks(t)[4]["type"] = "killBoss"; },
         "tasks.json: task 4: type: must be one of \"killAny\", \"killByName\", "
         "\"winStreak\", \"earnCoins\", \"softPurchase_any\", \"softPurchase_upgrade\", not "
         "\"killBoss\""},
        {"no tasks at all", [&](BrokenData& t) { tasks(t) = Json::array(); },
         "tasks.json: top level: tasks: is empty; the menu always shows one task"},
        {"a direction control hidden in a translation",
         [&](BrokenData& t) { texts(t)["eat"]["Arabic"] = "\u200f\u0643\u064f\u0644"; },
         "translations.json: text \"eat\": Arabic: holds the direction control U+200F; the "
         "letters alone set a text's direction"},
        {"a tag left open",
         [&](BrokenData& t) {
             // The opening tag and the placeholder stay, and only the closing tag is gone, so the
             // fault is the open tag and not a missing name.
             texts(t)["unlocked"]["Swedish"] = "Grattis! <color=#005500>{name}!";
         },
         "translations.json: text \"unlocked\": Swedish: leaves its \"<color\" tag open"},
        {"a tag closed before it opens",
         [&](BrokenData& t) { texts(t)["unlocked"]["Thai"] = "</color>{name}<color=#005500>"; },
         "translations.json: text \"unlocked\": Thai: closes \"</color>\" with no tag open"},
        {"half a placeholder", [&](BrokenData& t) { texts(t)["eat"]["French"] = "MANGER {name"; },
         "translations.json: text \"eat\": French: has a \"{\" that opens no whole placeholder"},
        {"a stray closing brace", [&](BrokenData& t) { texts(t)["eat"]["Dutch"] = "ETEN}"; },
         "translations.json: text \"eat\": Dutch: has a \"}\" that closes no placeholder"},
        {"no player names", [&](BrokenData& t) { playerNames(t) = Json::array(); },
         "player_names.json: top level: names: is empty; a fresh player is given one of them"},
        {"the unnamed player's marker as a name",
         [&](BrokenData& t) { playerNames(t)[2] = "Player"; },
         "player_names.json: name 2: \"Player\" is the unnamed player's marker: it would be "
         "replaced at every drawing of the profile"},
        {"a player name twice", [&](BrokenData& t) { playerNames(t)[1] = playerNames(t)[0]; },
         "player_names.json: name 1: \"RoaringRex\" is listed twice"},
        {"a player name too long for the corner",
         [&](BrokenData& t) { playerNames(t)[0] = "TheMightiestDino"; },
         "player_names.json: name 0: \"TheMightiestDino\" is longer than 14 characters"},
        {"a player name that is no text", [&](BrokenData& t) { playerNames(t)[3] = 7; },
         "player_names.json: name 3: must be a non-empty string, not 7"},
    };
    for (const Case& c : cases) {
        // Without this the breaks would pile up, and a later case would meet the faults of the
        // earlier ones.
        Reset();
        c.breakIt(*this);
        const std::string error = Load();
        // The loader puts the path of the file in front, so the directory of this run is added to
        // the expected text. The label of the case tells which one failed.
        EXPECT_EQ(error, dir_.string() + "/" + c.message) << c.what;
        // The message must stay on one line even when it quotes a bad value.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// What a translation must carry over from the English, in the English's order.
TEST(Translations, KeptPiecesAreNumbersTagsPlaceholdersAndPercent) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Pieces come back in the order of the text. A tag is one piece, so the digits of a colour
    // such as #005500 are not listed again as a number, and "x2" yields the 2 without its letter.
    // The last row shows that a lone "<" and a "{" that is not closed yield nothing.
    const Case cases[] = {
        {"EAT", {}},
        {"UPGRADE (100)", {"100"}},
        {"x2 REWARD", {"2"}},
        {"Win Streak : 12", {"12"}},
        {"You got <color=#005500>{name}</color>!", {"<color=#005500>", "{name}", "</color>"}},
        {"50% off 3 dinosaurs", {"50", "%", "3"}},
        {"a < b and {unclosed", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::data::KeptPieces(c.text), c.pieces) << c.text;
    }
}

TEST_F(BrokenData, TextThatIsNotJsonIsPlacedByLineAndColumn) {
    // The second comma is the fault. On the third line four spaces, the brace, the quoted key, the
    // colon, a space and the 0 fill columns 1 to 16, the first comma is column 17 and the second
    // is column 18.
    const std::string error = Load({{"quests.json", "{\n  \"quests\": [\n    {\"number\": 0,,\n"}});
    // Only the start is compared, because what follows "not valid JSON: " is the parser's own
    // wording.
    EXPECT_THAT(error, ::testing::StartsWith(dir_.string() +
                                             "/quests.json: line 3, column 18: not valid JSON: "));
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// These texts are well formed as JSON, but their numbers are too large for a double, which ends
// near 1.8e308. The parser reports that differently from a syntax error, so the message gives a
// field in place of a line and column.
TEST_F(BrokenData, NumbersBeyondADoubleAreOneLineNamingTheField) {
    // Once an uncaught exception: validate aborted instead of naming the file.
    struct Case {
        std::string text;
        std::string error;
    };
    // The three depths a number can sit at: inside a list entry, directly in the top object, and
    // as the whole document. The nested case names the innermost field, price, and the last has no
    // field to name, so it says top level.
    const Case cases[] = {
        {"{\"roster\": [{\"price\": 1e400}]}",
         "/roster.json: field price: not valid JSON: number overflow parsing '1e400'"},
        {"{\"roster\": -1e999}",
         "/roster.json: field roster: not valid JSON: number overflow parsing '-1e999'"},
        {"1e400", "/roster.json: top level: not valid JSON: number overflow parsing '1e400'"},
    };
    // No Reset is needed between these, since files_ is left alone and each Load writes
    // roster.json afresh from the raw text.
    for (const Case& c : cases) {
        EXPECT_EQ(Load({{"roster.json", c.text}}), dir_.string() + c.error) << c.text;
    }
}

// Walks the campaign twice: once over the ordinary quests in order, and once over the ten loops of
// five quests for their bosses and bonus levels.
TEST(Campaign, DifficultyGrowsSmoothly) {
    const GameData& data = Shipped();
    ASSERT_EQ(data.quests.size(), 50u);
    // Ordinary quests: the enemies' total health never falls and never leaps.
    float previous = 0;
    for (const QuestDef& quest : data.quests) {
        // Boss and bonus quests are left out of this curve; their own growth is measured by loop
        // further down.
        if (quest.kind != QuestDef::Kind::Ordinary) continue;
        const float total = TotalHealth(data, quest);
        EXPECT_GE(total, previous) << "quest " << quest.number;
        // The first ordinary quest has nothing before it, and a limit of 0 * 1.6 = 0 would fail
        // it. After a quest with a total of 100, the next may have from 100 to 160.
        if (previous > 0) {
            EXPECT_LE(total, previous * 1.6f) << "quest " << quest.number;
        }
        previous = total;
    }
    // Each loop's boss takes more beating, and each bonus level asks for more coins.
    float bossBefore = 0;
    int coinsBefore = 0;
    // A loop is five quests, and its boss chain has the same index as the loop.
    for (int loop = 0; loop < 10; ++loop) {
        float boss = 0;
        // The whole boss counts, so the health of all its forms is added together.
        for (const std::string& form : data.bossChains[loop]) {
            boss += data.FindEnemyKind(form)->health;
        }
        // Boss health must rise strictly from loop to loop, while the coins of the bonus levels
        // below may also stay level.
        EXPECT_GT(boss, bossBefore) << "loop " << loop;
        bossBefore = boss;
        // The bonus quest closes its loop: loop 0 gives quest 4, and loop 9 gives quest 49, the
        // last one.
        const int coins = data.quests[loop * 5 + 4].bonusLevelTotalCoins;
        EXPECT_GE(coins, coinsBefore) << "loop " << loop;
        coinsBefore = coins;
    }
}

TEST(Campaign, TheTutorialQuestIsGentleAndEveryKindIsMet) {
    const GameData& data = Shipped();
    ASSERT_EQ(data.quests.size(), 50u);
    // A fresh dinosaur bites for 10 (a quarter of its starting 40): two bites per tutorial enemy.
    const QuestDef& first = data.quests[0];
    // A different number of enemies ends the test, so the tutorial cannot grow unnoticed.
    ASSERT_EQ(first.enemies.size(), 2u);
    for (const auto& placement : first.enemies) {
        // Two bites of 10 take away 20, so a kind with 20 health falls to the second bite and one
        // with 21 would need a third.
        EXPECT_LE(data.FindEnemyKind(placement.kind)->health, 20.0f);
    }
    // Both sets are filled in one pass over the quests: the enemy kinds placed somewhere, and the
    // values used for the terrain side.
    std::set<std::string> met;
    std::set<int> sides;
    for (const QuestDef& quest : data.quests) {
        sides.insert(quest.terrainSide);
        for (const auto& placement : quest.enemies) met.insert(placement.kind);
    }
    for (const auto& kind : data.enemyKinds) {
        // Boss quests name only the first form of a boss, so the later forms would be missing from
        // met even though they do fight. The bosses are therefore left out of this check.
        if (!kind.IsBossForm()) {
            EXPECT_TRUE(met.contains(kind.name)) << kind.name << " never fights";
        }
    }
    // Both sides must be used somewhere in the campaign, and no other value may appear.
    EXPECT_EQ(sides, (std::set<int>{0, 1}));
}

}  // namespace
