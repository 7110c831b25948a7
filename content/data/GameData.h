#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/menu/Task.h"
#include "game/save/StatRules.h"
#include "game/text/Languages.h"

namespace game {

/// What a dinosaur looks like and how it moves: the species model's proportions and colours.
struct SpeciesModel {
    std::string species;  // "tyrannosaur", "ceratopsian", "stegosaur", "sauropod",
                          // "spinosaur", "ankylosaur", "hadrosaur", "raptor"
    float size = 1.0f;    // overall scale; 1 is a 4 m long animal
    glm::vec3 primaryColor{0.5f};
    glm::vec3 secondaryColor{0.8f};
    std::string pattern;     // "plain", "stripes", "spots", "belly" (a pale belly)
    float walkSpeed = 4.0f;  // metres per second
    float runSpeed = 9.0f;
};

/// One dinosaur of the roster, by roster number.
struct RosterEntry {
    std::string name;
    SpeciesModel model;
    int price_Coins = 0;
    int price_Ads = 0;
    int price_upgrade = 0;
    int minSpecs = kStartingStat;
    int maxSpecs = kHighestStat;
    // Album facts.
    std::string period, when, where, length, height, weight, diet, posture;
};

/// A kind of enemy, registered as the resource "Enemy/<name>"; its name is the object name of
/// every enemy of the kind, and so the key its kills are counted under.
struct EnemyKind {
    std::string name;
    SpeciesModel model;
    float health = 100.0f;
    int biteDamage = 5;
    float stoppingDistance = 4.0f;
    int chaseRange = 60;
    float damageTakenPerHit = 5.0f;
    std::string picture;      // sprite name of the kind's picture
    std::string biggerEnemy;  // the next boss form's kind, or empty
    bool lastInBoss = false;

    bool IsBossForm() const { return lastInBoss || !biggerEnemy.empty(); }
};

struct EnemyPlacement {
    std::string kind;
    glm::vec2 position{0.0f};  // x, z on the island
};

/// A roster dinosaur standing in a quest's world, offered to the player for a rewarded video.
struct OfferPlacement {
    int id = 0;                // roster number; never 0, which every player owns
    glm::vec2 position{0.0f};  // x, z on the island
};

/// One quest, registered as the resource "Quests/Quest<number>".
struct QuestDef {
    int number = 0;
    enum class Kind { Ordinary, Boss, Bonus } kind = Kind::Ordinary;
    int terrainSide = 0;  // 0 the western half of the island, 1 the eastern half
    glm::vec2 start{0.0f};
    float startYaw = 0.0f;                // degrees
    std::vector<EnemyPlacement> enemies;  // a boss quest lists only its boss's first form
    int bonusLevelTotalCoins = 0;
    std::vector<glm::vec2> coins;
    std::vector<OfferPlacement> offers;  // optional
};

/// One step of the first quest's tutorial: the HUD control it is about, the keys of its
/// instruction and of the hint shown when the player tries it.
struct TutorialStepDef {
    std::string control;  // look, stick, sprint, bite, freeze, vitals or targets
    std::string text;
    bool tryIt = false;
    std::string hint;  // may be empty
};

/// One day of the daily prizes: coins, or (with a reward of 0) a dinosaur of the roster.
struct DailyPrizeDef {
    std::string unit;    // what the prize is: the coins' word, or the dinosaur's roster name
    int reward = 0;      // coins; 0 on a dinosaur day
    std::string sprite;  // the picture's name: an icon, or the dinosaur's portrait
};

/// All authored data of the game, read from assets/data and checked at load.
struct GameData {
    std::vector<RosterEntry> roster;
    std::vector<EnemyKind> enemyKinds;  // boss forms included
    std::vector<EnemyKind> npcKinds;    // the wandering dinosaurs of ordinary quests
    std::vector<QuestDef> quests;       // by number, 0 to 49
    /// By map loop (quest number / 5): the forms of that loop's boss, first to last.
    std::vector<std::vector<std::string>> bossChains;
    std::vector<TutorialStepDef> tutorial;
    Translations translations;
    /// The names players see of the roster's dinosaurs and the enemy kinds, by internal name.
    Translations displayNames;
    /// The album's facts of every roster dinosaur, by `AlbumFactKey`.
    Translations albumFacts;
    /// The daily task definitions the menu's task panel draws from; at least one.
    std::vector<Tasks> tasks;
    /// The daily prizes, in day order: day d is entry d - 1.
    std::vector<DailyPrizeDef> dailyRewards;
    /// The names a fresh player may be given, shown as written in every language.
    std::vector<std::string> playerNames;

    const EnemyKind* FindEnemyKind(const std::string& name) const;
    /// The translations of a shown text; null for a key the data does not hold.
    const Translation* FindTranslation(std::string_view key) const;

    /// The data the game runs on, loaded once from the shipped data directory. The app checks
    /// it with `LoadGameDataOnce` before anything else, so a broken file never gets this far
    /// there; elsewhere a load error ends the program with the loader's one-line message.
    static const GameData& Get();
};

inline constexpr int kQuestCount = 50;
/// The daily panel has room for a week.
inline constexpr int kMostDailyDays = 7;

/// The directory of the data files the game ships with (assets/data).
std::string ShippedDataDirectory();

/// Reads and checks every data file in `directory`. On the first problem returns nothing and
/// sets `error` to one line naming the file, the entry and the field.
std::optional<GameData> LoadGameData(const std::string& directory, std::string& error);

/// Loads the shipped data for `GameData::Get`, once per process; later calls give the first
/// call's answer. Returns false with the one-line error when the data is broken.
bool LoadGameDataOnce(std::string& error);

}  // namespace game
