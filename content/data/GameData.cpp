/*
 * Loads the game's content from nine JSON files into one GameData, checking fields and
 * cross-references as it goes. LoadGameData parses the files in a fixed order and hands each root
 * to its reader, which wraps JSON objects in Entry, reads their fields and appends to the GameData
 * that the readers share. The order matters because later readers look up what earlier ones
 * stored, such as roster entries, enemy kinds and tutorial steps. The first problem ends the load:
 * the reader returns false and the partly filled GameData is dropped. LoadOnce keeps the result
 * for the shipped directory, and both LoadGameDataOnce and GameData::Get answer from it.
 */
#include "content/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "content/data/DataFields.h"
#include "content/data/ShownTexts.h"
#include "content/data/Translations.h"
#include "content/island/Island.h"
#include "game/hud/CoinMover.h"
#include "game/menu/DailyRewardHandler.h"
#include "game/save/SaveKeys.h"

namespace game {
namespace {

using data::Entry;
using data::Json;
using data::Problems;

constexpr int kMinRoster = 10;
// Quests come in loops of five: three ordinary, the loop's boss, a bonus level.
constexpr int kQuestsPerLoop = 5;
constexpr int kBossSlot = 3;
constexpr int kBonusSlot = 4;
// The minimum appears in messages but is compared with nothing. CheckBossChains enforces it by
// refusing a last form that no other form turns into, so changing this number alone changes the
// wording and not the rule.
constexpr int kMinBossForms = 2;
// Compared with the length of a chain counted from its first form, so A -> B -> C is the longest
// that passes.
constexpr int kMaxBossForms = 3;
// The island is 400 m across; its rim is beach and sea, so quests keep to the middle.
constexpr float kStartLimit = 180.0f;
// Enemies, coins and offers share this limit; it is tighter than the one for start points.
constexpr float kPlacementLimit = 150.0f;
// Nothing may wait right at the start point: the player must see the fight coming.
constexpr float kClearanceFromStart = 15.0f;
// Matters for ordinary quests, as a boss quest must list exactly one enemy anyway.
constexpr int kMostEnemies = 12;
// An offered dinosaur stands on dry ground: above the shallows, and clear of every lake's edge.
constexpr float kDryAboveSea = 0.5f;
constexpr float kClearOfLakes = 3.0f;

const std::initializer_list<std::string_view> kSpecies = {
    "tyrannosaur", "ceratopsian", "stegosaur", "sauropod",
    "spinosaur",   "ankylosaur",  "hadrosaur", "raptor"};
const std::initializer_list<std::string_view> kPatterns = {"plain", "stripes", "spots", "belly"};

// Keeps the name used in messages apart from the path that is opened. The two differ for the
// shipped directory, where a message says "assets/data/roster.json" whatever the real path is.
struct File {
    std::string shown;  // as reported
    std::string path;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Serves roster entries and enemy kinds alike. The chain of && stops at the first field that
// fails, so later fields are not read and model may be left half filled. The speed comparison
// comes last because it needs both speeds: walking 5 and running 5 passes, walking 5 and running 4
// fails.
bool ReadModel(const Entry& entry, SpeciesModel& model) {
    const Json* object = nullptr;
    if (!entry.Object("model", object)) return false;
    const Entry m = entry.Nested(*object, "model.");
    return m.OnlyFields({"species", "size", "primaryColor", "secondaryColor", "pattern",
                         "walkSpeed", "runSpeed"}) &&
           m.OneOf("species", model.species, kSpecies) && m.Float("size", model.size, 0.2f, 6.0f) &&
           m.Colour("primaryColor", model.primaryColor) &&
           m.Colour("secondaryColor", model.secondaryColor) &&
           m.OneOf("pattern", model.pattern, kPatterns) &&
           m.Float("walkSpeed", model.walkSpeed, 0.5f, 15.0f) &&
           m.Float("runSpeed", model.runSpeed, 0.5f, 30.0f) &&
           (model.runSpeed >= model.walkSpeed ||
            m.Fail("runSpeed", "must be at least walkSpeed (" + data::Shown(m.At("walkSpeed")) +
                                   "), not " + data::Shown(m.At("runSpeed"))));
}

// An entry's position in the list becomes its roster number. Offers and daily rewards refer to
// dinosaurs by that number, so reordering the list, or inserting into its middle, changes which
// dinosaur they mean.
bool ReadRoster(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"roster"})) return false;
    const Json* list = top.Array("roster");
    if (!list) return false;
    // ReadOffers leans on this minimum too: with at least 10 entries, its range of ids from 1 to
    // the last roster number cannot be empty.
    if (list->size() < kMinRoster) {
        return top.Fail("roster", "has " + std::to_string(list->size()) +
                                      " dinosaurs; the game needs at least " +
                                      std::to_string(kMinRoster));
    }
    std::map<std::string, int> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string label = "dinosaur " + std::to_string(i);
        const Json& value = (*list)[i];
        if (!value.is_object()) {
            return problems.Report(file.shown, label, "",
                                   "must be an object, not " + data::Shown(value));
        }
        Entry e(problems, file.shown, label, value);
        RosterEntry r;
        // The first dinosaur is the one every player owns, so it costs nothing; any other
        // must cost something in both currencies, or it could never be bought with videos.
        const int lowestPrice = i == 0 ? 0 : 1;
        // Equal bounds of 0 make the range check itself force the first entry's prices to 0. Entry
        // 1 and later may cost 1 to 1000000 coins and 1 to 50 ads.
        const int highestPrice = i == 0 ? 0 : 1000000;
        const int highestAds = i == 0 ? 0 : 50;
        // Unknown fields are refused before any value is read. Both bounds of minSpecs are
        // kStartingStat, so the file must state exactly that number, and maxSpecs starts one step
        // higher, which leaves room for at least one upgrade.
        const bool ok = e.OnlyFields({"name", "model", "price_Coins", "price_Ads", "price_upgrade",
                                      "minSpecs", "maxSpecs", "period", "when", "where", "length",
                                      "height", "weight", "diet", "posture"}) &&
                        e.String("name", r.name) && ReadModel(e, r.model) &&
                        e.Int("price_Coins", r.price_Coins, lowestPrice, highestPrice) &&
                        e.Int("price_Ads", r.price_Ads, lowestPrice, highestAds) &&
                        e.Int("price_upgrade", r.price_upgrade, 1, 1000000) &&
                        e.Int("minSpecs", r.minSpecs, kStartingStat, kStartingStat) &&
                        e.Int("maxSpecs", r.maxSpecs, kStartingStat + kStatStep, kHighestStat) &&
                        e.String("period", r.period) && e.String("when", r.when) &&
                        e.String("where", r.where) && e.String("length", r.length) &&
                        e.String("height", r.height) && e.String("weight", r.weight) &&
                        e.String("diet", r.diet) && e.String("posture", r.posture);
        if (!ok) return false;
        // The upgrade control hides only when health lands exactly on maxSpecs.
        if ((r.maxSpecs - r.minSpecs) % kStatStep != 0) {
            return e.Fail("maxSpecs", "must be minSpecs plus a multiple of " +
                                          std::to_string(kStatStep) + ", not " +
                                          std::to_string(r.maxSpecs));
        }
        // When the name is already there, emplace keeps the old entry, so it->second is the
        // earlier index: a name used by entries 1 and 4 is reported at dinosaur 4 as already being
        // dinosaur 1.
        if (auto [it, fresh] = names.emplace(r.name, static_cast<int>(i)); !fresh) {
            return e.Fail("name",
                          Quoted(r.name) + " is already dinosaur " + std::to_string(it->second));
        }
        out.roster.push_back(std::move(r));
    }
    return true;
}

// Reads one entry of either list. It checks what can be judged from the entry alone; whether
// biggerEnemy names a real kind has to wait for CheckBossChains, when the whole list is known.
bool ReadKind(const Entry& e, EnemyKind& kind, bool bossFieldsAllowed) {
    if (!e.OnlyFields({"name", "model", "health", "biteDamage", "stoppingDistance", "chaseRange",
                       "damageTakenPerHit", "picture", "biggerEnemy", "lastInBoss"})) {
        return false;
    }
    // The two boss fields are let through by OnlyFields even for a wanderer, so that this loop can
    // refuse them with a message that says why.
    for (const char* key : {"biggerEnemy", "lastInBoss"}) {
        if (!bossFieldsAllowed && e.Has(key)) return e.Fail(key, "a wanderer has no boss forms");
    }
    if (!e.String("name", kind.name)) return false;
    // The name becomes a resource path "Enemy/<name>" and an object name in scene paths.
    if (kind.name.find('/') != std::string::npos) return e.Fail("name", "must not contain '/'");
    if (!(ReadModel(e, kind.model) && e.Float("health", kind.health, 1.0f, 100000.0f) &&
          e.Int("biteDamage", kind.biteDamage, 0, 1000) &&
          e.Float("stoppingDistance", kind.stoppingDistance, 0.5f, 30.0f) &&
          e.Int("chaseRange", kind.chaseRange, 5, 500) &&
          e.Float("damageTakenPerHit", kind.damageTakenPerHit, 0.0f, 100.0f) &&
          e.String("picture", kind.picture))) {
        return false;
    }
    // Both boss fields are optional. One that is absent keeps the default of EnemyKind, and an
    // empty biggerEnemy is read everywhere below as "turns into nothing".
    if (e.Has("biggerEnemy") && !e.String("biggerEnemy", kind.biggerEnemy)) return false;
    if (e.Has("lastInBoss") && !e.Bool("lastInBoss", kind.lastInBoss)) return false;
    if (kind.lastInBoss && !kind.biggerEnemy.empty()) {
        return e.Fail("biggerEnemy", "a last boss form (lastInBoss) cannot turn into another");
    }
    return true;
}

// Makes the label for messages before the entry has been checked, so it must cope with any JSON
// value. Each test allows the next: the value must be an object before a key is sought, and the
// name a string before it is fetched. Otherwise the position is used, as in "kinds[2]".
std::string KindLabel(const Json& value, const char* list, std::size_t index) {
    if (value.is_object() && value.contains("name") && value["name"].is_string() &&
        !value["name"].get<std::string>().empty()) {
        return std::string(list == std::string_view("kinds") ? "kind " : "wanderer ") +
               Quoted(value["name"].get<std::string>());
    }
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Checks the links between boss forms in three passes: every biggerEnemy names a known kind with
// no other claimant, every chain ends in a form marked lastInBoss without looping, and every form
// so marked has a smaller one before it. Later passes rely on the earlier ones, so their order
// must stay.
bool CheckBossChains(Problems& problems, const File& file, GameData& out) {
    // ReadEnemies has already refused repeated names, so no index here overwrites another. The
    // indices hold because enemyKinds does not change during the checks.
    std::map<std::string, int> byName;
    for (std::size_t i = 0; i < out.enemyKinds.size(); ++i) {
        byName[out.enemyKinds[i].name] = static_cast<int>(i);
    }
    auto fail = [&](const EnemyKind& kind, std::string_view field, const std::string& what) {
        return problems.Report(file.shown, "kind " + Quoted(kind.name), field, what);
    };
    // Maps a bigger form to the form that turns into it. Its keys are therefore the forms that are
    // not first, which the passes below use to tell where a chain begins.
    std::map<std::string, std::string> smallerOf;
    for (const EnemyKind& kind : out.enemyKinds) {
        if (kind.biggerEnemy.empty()) continue;
        if (!byName.contains(kind.biggerEnemy)) {
            return fail(kind, "biggerEnemy", "unknown enemy kind " + Quoted(kind.biggerEnemy));
        }
        // Two forms turning into one would make two bosses share an ending.
        if (auto [it, fresh] = smallerOf.emplace(kind.biggerEnemy, kind.name); !fresh) {
            return fail(
                kind, "biggerEnemy",
                Quoted(kind.biggerEnemy) + " is already the bigger form of " + Quoted(it->second));
        }
    }
    // Walks from middle forms as well as first ones. In A -> B -> A each form has a smaller one,
    // so a walk from first forms alone would miss the loop.
    for (const EnemyKind& kind : out.enemyKinds) {
        if (kind.biggerEnemy.empty()) continue;
        std::vector<std::string> chain{kind.name};
        const EnemyKind* form = &kind;
        while (!form->biggerEnemy.empty()) {
            const std::string& next = form->biggerEnemy;
            // Without this test a loop would keep the while running forever. The names already
            // visited are also joined for the message, giving "A -> B -> A".
            if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
                std::string path;
                for (const std::string& name : chain) path += name + " -> ";
                return fail(*form, "biggerEnemy", "the boss chain " + path + next + " loops");
            }
            chain.push_back(next);
            // The first pass proved that next is a known kind; for an unknown name, operator[]
            // would insert index 0 and the walk would carry on from the wrong kind.
            form = &out.enemyKinds[byName[next]];
        }
        // The walk stops at a form with no biggerEnemy, and that form has to carry the mark.
        // ReadKind refuses a form that has both, so the mark cannot turn up in the middle of a
        // chain.
        if (!form->lastInBoss) {
            return fail(*form, "lastInBoss",
                        "must be true: the boss chain from " + Quoted(kind.name) + " ends here");
        }
        // Length is judged from the first form alone. For A -> B -> C the walk from B sees two
        // forms, which says nothing about the whole boss.
        if (smallerOf.contains(kind.name)) continue;  // not the first form
        if (chain.size() > kMaxBossForms) {
            return fail(kind, "biggerEnemy",
                        "the boss chain from here has " + std::to_string(chain.size()) +
                            " forms; a boss has " + std::to_string(kMinBossForms) + " or " +
                            std::to_string(kMaxBossForms));
        }
    }
    // Catches a kind marked lastInBoss that stands alone. The walk above skips it, because it has
    // no biggerEnemy to follow.
    for (const EnemyKind& kind : out.enemyKinds) {
        if (kind.lastInBoss && !smallerOf.contains(kind.name)) {
            return fail(kind, "lastInBoss",
                        "no form turns into this one; a boss has " + std::to_string(kMinBossForms) +
                            " or " + std::to_string(kMaxBossForms) + " forms");
        }
    }
    return true;
}

// Reads "kinds" into enemyKinds and "wanderers" into npcKinds with the same code. Both lists are
// required and neither may be empty.
bool ReadEnemies(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"kinds", "wanderers"})) return false;
    // Declared outside the loop over the lists, so a wanderer cannot reuse the name of an enemy
    // kind either.
    std::set<std::string> names;
    for (const char* listName : {"kinds", "wanderers"}) {
        const Json* list = top.Array(listName);
        if (!list) return false;
        if (list->empty()) return top.Fail(listName, "must not be empty");
        // Wrapping one side in a string_view compares the characters; two plain char pointers
        // would compare addresses.
        const bool kinds = listName == std::string_view("kinds");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& value = (*list)[i];
            const std::string label = KindLabel(value, listName, i);
            if (!value.is_object()) {
                return problems.Report(file.shown, label, "",
                                       "must be an object, not " + data::Shown(value));
            }
            Entry e(problems, file.shown, label, value);
            EnemyKind kind;
            if (!ReadKind(e, kind, kinds)) return false;
            // Names are kill keys and resource paths, shared by enemies and wanderers alike.
            if (!names.insert(kind.name).second) {
                return e.Fail("name", Quoted(kind.name) + " is defined twice");
            }
            (kinds ? out.enemyKinds : out.npcKinds).push_back(std::move(kind));
        }
    }
    // Runs after the lists are complete, since a biggerEnemy may name a kind that stands later in
    // the file.
    return CheckBossChains(problems, file, out);
}

// Lists the names of a boss's forms from first to last. It has no loop test of its own and ends
// because CheckBossChains has refused looping chains, so it must not be called on enemy kinds that
// have not passed that check. An unknown first name gives an empty list.
std::vector<std::string> ChainFrom(const GameData& data, const std::string& first) {
    std::vector<std::string> chain;
    for (const EnemyKind* kind = data.FindEnemyKind(first); kind;
         kind = kind->biggerEnemy.empty() ? nullptr : data.FindEnemyKind(kind->biggerEnemy)) {
        chain.push_back(kind->name);
    }
    return chain;
}

// A point at exactly the clearance passes: with the start at (0, 0), the point (9, 12) is 15 m
// away and is accepted. The message cuts the distance to whole metres, so 14.9 is shown as 14.
// quest.start must have been read before any caller gets here.
bool AwayFromStart(const Entry& e, const std::string& field, glm::vec2 point, glm::vec2 start) {
    if (glm::distance(point, start) >= kClearanceFromStart) return true;
    return e.Fail(field, "is " + std::to_string(static_cast<int>(glm::distance(point, start))) +
                             " m from the start point; keep at least " +
                             std::to_string(static_cast<int>(kClearanceFromStart)) + " m");
}

// Reads the enemies of an ordinary or boss quest, as told by quest.kind, which must be set
// beforehand along with number and start. bossQuestOf is carried from quest to quest by ReadQuests
// and remembers where each boss was first used.
bool ReadEnemyList(const Entry& e, const GameData& data, QuestDef& quest,
                   std::map<std::string, int>& bossQuestOf) {
    const Json* list = e.Array("enemies");
    if (!list) return false;
    const bool boss = quest.kind == QuestDef::Kind::Boss;
    // Comes before the test for an empty list so that an empty boss quest gets the message about
    // its boss. ReadQuests later takes the front of this list to build the boss chain and needs it
    // to hold an entry.
    if (boss && list->size() != 1) {
        return e.Fail("enemies",
                      "a boss quest lists exactly one enemy, its boss's first form; "
                      "it has " +
                          std::to_string(list->size()));
    }
    if (list->empty()) return e.Fail("enemies", "must list at least one enemy");
    if (list->size() > kMostEnemies) {
        return e.Fail("enemies", "lists " + std::to_string(list->size()) + " enemies; at most " +
                                     std::to_string(kMostEnemies));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string prefix = "enemies[" + std::to_string(i) + "]";
        const Json& value = (*list)[i];
        if (!value.is_object()) {
            return e.Fail(prefix, "must be an object, not " + data::Shown(value));
        }
        const Entry p = e.Nested(value, prefix + ".");
        EnemyPlacement placement;
        if (!(p.OnlyFields({"kind", "position"}) && p.String("kind", placement.kind) &&
              p.Point("position", placement.position, kPlacementLimit))) {
            return false;
        }
        // The lookup covers enemyKinds and not npcKinds, so a wanderer named here is reported as
        // unknown.
        const EnemyKind* kind = data.FindEnemyKind(placement.kind);
        if (!kind) return p.Fail("kind", "unknown enemy kind " + Quoted(placement.kind));
        if (!AwayFromStart(p, "position", placement.position, quest.start)) return false;
        if (boss) {
            // An empty biggerEnemy rules out ordinary kinds and last forms; the loop that follows
            // rules out middle ones. Of the chain A -> B -> C, C fails here, B fails below and A
            // is accepted.
            if (kind->biggerEnemy.empty()) {
                return p.Fail("kind", Quoted(placement.kind) + " is not the first form of a boss");
            }
            for (const EnemyKind& other : data.enemyKinds) {
                if (other.biggerEnemy == placement.kind) {
                    return p.Fail("kind", Quoted(placement.kind) + " is a later form of " +
                                              Quoted(other.name) + ", not a first form");
                }
            }
            // Each loop has a boss of its own, so the HUD's boss pictures differ loop by loop.
            if (auto [it, fresh] = bossQuestOf.emplace(placement.kind, quest.number); !fresh) {
                return p.Fail("kind", "the boss " + Quoted(placement.kind) +
                                          " already appears in quest " +
                                          std::to_string(it->second));
            }
        } else if (kind->IsBossForm()) {
            return p.Fail("kind", Quoted(placement.kind) +
                                      " is a boss form; ordinary quests list ordinary kinds");
        } else {
            // The quest finds a kill's counter by the first listed name that contains the
            // dead enemy's name, so one listed name inside another would count on the wrong one.
            for (const EnemyPlacement& earlier : quest.enemies) {
                // Equal names are let through, so a quest may list the same kind several times.
                // The search runs both ways because either name may be the longer: "Raptor" and
                // "Raptor Alpha" are refused in whichever order they are listed.
                if (earlier.kind != placement.kind &&
                    (earlier.kind.find(placement.kind) != std::string::npos ||
                     placement.kind.find(earlier.kind) != std::string::npos)) {
                    return p.Fail("kind", Quoted(placement.kind) + " and " + Quoted(earlier.kind) +
                                              " cannot share a quest: one name contains the "
                                              "other");
                }
            }
        }
        quest.enemies.push_back(std::move(placement));
    }
    return true;
}

// Reads a bonus quest's coins and the total the player must collect. Coins are bare points and not
// objects, so each is labelled by its index, as in "coins[4]", and the distance check needs
// quest.start to be read already.
bool ReadCoins(const Entry& e, QuestDef& quest) {
    const Json* list = e.Array("coins");
    if (!list) return false;
    if (list->empty()) return e.Fail("coins", "a bonus quest needs at least one coin");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = "coins[" + std::to_string(i) + "]";
        glm::vec2 point{0.0f};
        if (!e.PointValue((*list)[i], field, point, kPlacementLimit) ||
            !AwayFromStart(e, field, point, quest.start)) {
            return false;
        }
        quest.coins.push_back(point);
    }
    // The lower bound of one coin's value keeps a total of 0 out, which would otherwise pass as a
    // multiple.
    if (!e.Int("bonusLevelTotalCoins", quest.bonusLevelTotalCoins, kCoinValue, 1000000)) {
        return false;
    }
    if (quest.bonusLevelTotalCoins % kCoinValue != 0) {
        return e.Fail("bonusLevelTotalCoins", "must be a multiple of " +
                                                  std::to_string(kCoinValue) + ", not " +
                                                  std::to_string(quest.bonusLevelTotalCoins));
    }
    // The total may ask for fewer coins than are placed but not for more: with 10 coins, 10 *
    // kCoinValue passes and 11 * kCoinValue is refused.
    const int reachable = static_cast<int>(quest.coins.size()) * kCoinValue;
    if (quest.bonusLevelTotalCoins > reachable) {
        return e.Fail("bonusLevelTotalCoins", std::to_string(quest.bonusLevelTotalCoins) +
                                                  " cannot be reached: the " +
                                                  std::to_string(quest.coins.size()) +
                                                  " coins make only " + std::to_string(reachable));
    }
    return true;
}

// Tests a map point against the island's ground height and then its lakes. The height alone is not
// relied on for lakes, whose centres and radii are compared separately.
bool OnDryLand(const Entry& e, const std::string& field, glm::vec2 point) {
    const IslandShape& island = Island();
    const float ground = island.HeightAt(point.x, point.y);
    // Ground less than kDryAboveSea above sea level is refused too, under the same "in the sea"
    // message, so the reported height can be a small positive number. Exactly that height passes.
    if (ground < IslandShape::kSeaLevel + kDryAboveSea) {
        return e.Fail(field, "is in the sea (ground " + std::to_string(ground) + " m)");
    }
    for (std::size_t i = 0; i < island.lakes().size(); ++i) {
        const IslandLake& lake = island.lakes()[i];
        // The margin is added to the radius: for a lake of radius 10 a point must be at least 13 m
        // from its centre.
        if (glm::distance(point, lake.center) < lake.radius + kClearOfLakes) {
            return e.Fail(field, "is in lake " + std::to_string(i) + " or on its shore");
        }
    }
    return true;
}

// Offers are optional for every kind of quest; a missing field and an empty list both pass and add
// nothing. The roster in known must be complete, because its size bounds the ids.
bool ReadOffers(const Entry& e, const GameData& known, QuestDef& quest) {
    if (!e.Has("offers")) return true;
    const Json* list = e.Array("offers");
    if (!list) return false;
    // The highest id allowed is one less than this, so a roster of 10 accepts ids 1 to 9.
    const int rosterSize = static_cast<int>(known.roster.size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string prefix = "offers[" + std::to_string(i) + "]";
        const Json& value = (*list)[i];
        if (!value.is_object()) {
            return e.Fail(prefix, "must be an object, not " + data::Shown(value));
        }
        const Entry o = e.Nested(value, prefix + ".");
        OfferPlacement offer;
        // Roster number 0 is every player's own dinosaur: offering it would swap it for itself.
        if (!(o.OnlyFields({"id", "position"}) && o.Int("id", offer.id, 1, rosterSize - 1) &&
              o.Point("position", offer.position, kPlacementLimit) &&
              OnDryLand(o, "position", offer.position) &&
              AwayFromStart(o, "position", offer.position, quest.start))) {
            return false;
        }
        quest.offers.push_back(offer);
    }
    return true;
}

// The number alone fixes the kind: quest 8 gives 8 % 5 = 3, a boss, and quest 9 gives 4, a bonus
// level. ReadQuests bounds the number from 0 up first; a negative one would leave a negative
// remainder and fall through to ordinary.
QuestDef::Kind KindOfNumber(int number) {
    switch (number % kQuestsPerLoop) {
        case kBossSlot:
            return QuestDef::Kind::Boss;
        case kBonusSlot:
            return QuestDef::Kind::Bonus;
        default:
            return QuestDef::Kind::Ordinary;
    }
}

// These spellings are compared with the "kind" text in the quest data, so they must match the
// words that ReadQuests accepts there.
std::string KindName(QuestDef::Kind kind) {
    switch (kind) {
        case QuestDef::Kind::Boss:
            return "boss";
        case QuestDef::Kind::Bonus:
            return "bonus";
        default:
            return "ordinary";
    }
}

// Prefers the quest's own number to its position, since entries may come in any order. The number
// is not yet checked for range, so a message can speak of "quest 999"; a missing or non-integer
// number falls back to "quests[7]".
std::string QuestLabel(const Json& value, std::size_t index) {
    if (value.is_object() && value.contains("number") && value["number"].is_number_integer()) {
        return "quest " + std::to_string(value["number"].get<long long>());
    }
    return "quests[" + std::to_string(index) + "]";
}

// Entries may stand in any order and are stored by number, so that afterwards quests[n] is quest
// n. Work goes into local containers, and out.quests is replaced once every number has been
// filled.
bool ReadQuests(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"quests"})) return false;
    const Json* list = top.Array("quests");
    if (!list) return false;
    // Holds the index of the entry that defined each quest, with -1 for none yet. It serves both
    // the report of a number used twice and the search for missing ones.
    std::vector<int> entryOf(kQuestCount, -1);
    std::vector<QuestDef> quests(kQuestCount);
    std::map<std::string, int> bossQuestOf;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string label = QuestLabel(value, i);
        if (!value.is_object()) {
            return problems.Report(file.shown, label, "",
                                   "must be an object, not " + data::Shown(value));
        }
        Entry e(problems, file.shown, label, value);
        QuestDef quest;
        std::string kind;
        // Must come before the number is used as an index into entryOf and quests; its range check
        // is what keeps both accesses in bounds.
        if (!e.Int("number", quest.number, 0, kQuestCount - 1)) return false;
        if (entryOf[quest.number] >= 0) {
            return e.Fail("number", "defined twice, by entries " +
                                        std::to_string(entryOf[quest.number]) + " and " +
                                        std::to_string(i));
        }
        entryOf[quest.number] = static_cast<int>(i);
        // Derived from the number and not from the text, which is merely compared with it. A boss
        // written at number 5 is thus an error and cannot shift the rhythm of the loops.
        quest.kind = KindOfNumber(quest.number);
        const bool bonus = quest.kind == QuestDef::Kind::Bonus;
        // The kind comes before the other fields, since it decides which of them belong.
        const bool ok =
            e.OneOf("kind", kind, {"ordinary", "boss", "bonus"}) &&
            (kind == KindName(quest.kind) ||
             e.Fail("kind", "quest " + std::to_string(quest.number) + " must be " +
                                Quoted(KindName(quest.kind)) + " (its number mod 5 is " +
                                std::to_string(quest.number % kQuestsPerLoop) + "), not " +
                                Quoted(kind))) &&
            (bonus ? e.OnlyFields({"number", "kind", "terrainSide", "start", "startYaw", "coins",
                                   "bonusLevelTotalCoins", "offers"})
                   : e.OnlyFields({"number", "kind", "terrainSide", "start", "startYaw", "enemies",
                                   "offers"})) &&
            e.Int("terrainSide", quest.terrainSide, 0, 1) &&
            e.Point("start", quest.start, kStartLimit) &&
            e.Float("startYaw", quest.startYaw, 0.0f, 360.0f) &&
            (bonus ? ReadCoins(e, quest) : ReadEnemyList(e, out, quest, bossQuestOf)) &&
            ReadOffers(e, out, quest);
        if (!ok) return false;
        quests[quest.number] = std::move(quest);
    }
    // Duplicates were refused above, so a number still at -1 has no entry at all. An empty list
    // ends here with quest 0 reported missing.
    for (int number = 0; number < kQuestCount; ++number) {
        if (entryOf[number] < 0) {
            return problems.Report(file.shown, "quest " + std::to_string(number), "number",
                                   "missing: every quest 0 to " + std::to_string(kQuestCount - 1) +
                                       " needs one entry");
        }
    }
    // The quests go in before the chains are built, because the loop below reads them back from
    // out.
    out.quests = std::move(quests);
    for (int loop = 0; loop < kQuestCount / kQuestsPerLoop; ++loop) {
        // Chains are stored by loop number: bossChains[0] comes from quest 3 and bossChains[1]
        // from quest 8. front() has an element because a boss quest was made to list exactly one
        // enemy.
        const QuestDef& boss = out.quests[loop * kQuestsPerLoop + kBossSlot];
        out.bossChains.push_back(ChainFrom(out, boss.enemies.front().kind));
    }
    return true;
}

// Steps keep the order of the file. Their text and hint are keys for translations, collected later
// by ReadShownTexts, and an empty list is refused.
bool ReadTutorial(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"steps"})) return false;
    const Json* list = top.Array("steps");
    if (!list) return false;
    if (list->empty()) return top.Fail("steps", "is empty; the first quest teaches the controls");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string label = "step " + std::to_string(i);
        const Json& value = (*list)[i];
        if (!value.is_object()) {
            return problems.Report(file.shown, label, "",
                                   "must be an object, not " + data::Shown(value));
        }
        Entry e(problems, file.shown, label, value);
        TutorialStepDef step;
        bool ok = e.OnlyFields({"control", "text", "tryIt", "hint"}) &&
                  e.OneOf("control", step.control,
                          {"look", "stick", "sprint", "bite", "freeze", "vitals", "targets"}) &&
                  e.String("text", step.text) && e.Bool("tryIt", step.tryIt);
        // The hint is optional, and a step without one keeps it empty; ReadShownTexts skips empty
        // keys for that reason.
        if (ok && e.Has("hint")) ok = e.String("hint", step.hint);
        if (!ok) return false;
        out.tutorial.push_back(std::move(step));
    }
    return true;
}

// Gathers the keys that need a translation, from the fixed list and from the tutorial steps, and
// leaves the checking to ReadTranslations. The keys are views into strings owned elsewhere, so
// out.tutorial must not change while they are in use.
bool ReadShownTexts(Problems& problems, const File& file, const Json& root, GameData& out) {
    // The tutorial's texts are named by its data, read before this file.
    std::vector<std::string_view> keys(scene::ShownTextKeys().begin(),
                                       scene::ShownTextKeys().end());
    for (const TutorialStepDef& step : out.tutorial) {
        // std::cref matters here: a braced list of plain strings would hold copies that die with
        // the loop, and the views pushed into keys would then point at freed text.
        for (const std::string& key : {std::cref(step.text), std::cref(step.hint)}) {
            // Steps may share a text, and a tutorial text may already be in the fixed list, so a
            // key is added once.
            if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
        }
    }
    return data::ReadTranslations(problems, file.shown, root, keys, CodeTexts(), out.translations);
}

// Asks for display names for the roster and the enemy kinds, boss forms included. Names from
// npcKinds are not passed on.
bool ReadNames(Problems& problems, const File& file, const Json& root, GameData& out) {
    std::vector<std::string> names;
    for (const RosterEntry& entry : out.roster) names.push_back(entry.name);
    for (const EnemyKind& kind : out.enemyKinds) names.push_back(kind.name);
    return data::ReadDisplayNames(problems, file.shown, root, names, out.displayNames);
}

// Passes each dinosaur's facts as pairs of field name and roster text, so that ReadAlbumFacts can
// work against the wording in the roster. The field names repeat those read by ReadRoster and have
// to be kept in step with them.
bool ReadAlbum(Problems& problems, const File& file, const Json& root, GameData& out) {
    std::vector<data::AlbumFactsOf> roster;
    for (const RosterEntry& entry : out.roster) {
        roster.push_back({entry.name,
                          {{"period", entry.period},
                           {"when", entry.when},
                           {"where", entry.where},
                           {"length", entry.length},
                           {"height", entry.height},
                           {"weight", entry.weight},
                           {"diet", entry.diet},
                           {"posture", entry.posture}}});
    }
    return data::ReadAlbumFacts(problems, file.shown, root, roster, out.albumFacts);
}

// A dinosaur day hands out the roster entry the handler unlocks for that day, so the panel's
// picture and name must be that dinosaur's.
bool ReadDailyRewards(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"days"})) return false;
    const Json* list = top.Array("days");
    if (!list) return false;
    if (list->empty() || list->size() > kMostDailyDays) {
        return top.Fail("days", "has " + std::to_string(list->size()) +
                                    " days; the calendar has 1 to " +
                                    std::to_string(kMostDailyDays));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Days count from 1 while the list counts from 0; both the label and the handler use the
        // day.
        const int day = static_cast<int>(i) + 1;
        const std::string label = "day " + std::to_string(day);
        const Json& value = (*list)[i];
        if (!value.is_object()) {
            return problems.Report(file.shown, label, "",
                                   "must be an object, not " + data::Shown(value));
        }
        Entry e(problems, file.shown, label, value);
        DailyPrizeDef prize;
        if (!(e.OnlyFields({"unit", "reward", "sprite"}) && e.String("unit", prize.unit) &&
              e.Int("reward", prize.reward, 0, 100000) && e.String("sprite", prize.sprite))) {
            return false;
        }
        // Asked for on every day but used on dinosaur days alone. The cast to an unsigned type
        // means that a negative number would become huge and be caught by the size test below.
        const auto roster = static_cast<std::size_t>(DailyRewardHandler::RosterEntryOfDay(day));
        // A reward of 0 marks a dinosaur day; any other amount is a day of coins. The index must
        // pass the size test before the roster is read with it.
        if (prize.reward == 0) {
            if (roster >= out.roster.size()) {
                return e.Fail("reward", "0 gives roster dinosaur " + std::to_string(roster) +
                                            ", which the roster does not have");
            }
            const std::string& name = out.roster[roster].name;
            const std::string which = day == 2 ? "day 2" : "a dinosaur day other than day 2";
            if (prize.unit != name) {
                return e.Fail("unit", which + " gives roster dinosaur " + std::to_string(roster) +
                                          ", " + Quoted(name) + ", not " + Quoted(prize.unit));
            }
            if (prize.sprite != name) {
                return e.Fail("sprite", "must be the portrait of " + Quoted(name) + ", not " +
                                            Quoted(prize.sprite));
            }
        } else {
            // A coin day may use any sprite except a roster dinosaur's name, since that picture
            // would promise a dinosaur that the day does not give.
            for (const RosterEntry& entry : out.roster) {
                if (prize.sprite == entry.name) {
                    return e.Fail("sprite",
                                  "a day of coins shows no dinosaur, not " + Quoted(prize.sprite));
                }
            }
        }
        out.dailyRewards.push_back(std::move(prize));
    }
    return true;
}

// The profile's corner shows the name beside the avatar on one line.
constexpr std::size_t kLongestPlayerName = 14;

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. "é" is
// the bytes C3 A9: C3 counts, A9 masks to 80 and does not, giving 1 where size() gives 2. A letter
// written with a separate combining accent counts as 2.
std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Reads the names from which a fresh player is given one. Unlike the other lists, its entries are
// plain strings, so they are checked directly and not through Entry.
bool ReadPlayerNames(Problems& problems, const File& file, const Json& root, GameData& out) {
    Entry top(problems, file.shown, "top level", root);
    if (!top.OnlyFields({"names"})) return false;
    const Json* list = top.Array("names");
    if (!list) return false;
    if (list->empty()) return top.Fail("names", "is empty; a fresh player is given one of them");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& value = (*list)[i];
        const std::string label = "name " + std::to_string(i);
        if (!value.is_string() || value.get<std::string>().empty()) {
            return problems.Report(file.shown, label, "",
                                   "must be a non-empty string, not " + data::Shown(value));
        }
        const std::string name = value.get<std::string>();
        if (name == SaveKeys::DefaultProfileName) {
            return problems.Report(file.shown, label, "",
                                   Quoted(name) +
                                       " is the unnamed player's marker: it would be "
                                       "replaced at every drawing of the profile");
        }
        // Measured in characters, so a name in a non-Latin script is not cut short for taking more
        // bytes; exactly 14 passes.
        if (Characters(name) > kLongestPlayerName) {
            return problems.Report(file.shown, label, "",
                                   Quoted(name) + " is longer than " +
                                       std::to_string(kLongestPlayerName) + " characters");
        }
        if (std::find(out.playerNames.begin(), out.playerNames.end(), name) !=
            out.playerNames.end()) {
            return problems.Report(file.shown, label, "", Quoted(name) + " is listed twice");
        }
        out.playerNames.push_back(name);
    }
    return true;
}

// Chooses how the directory is written in messages. Both paths are made canonical before they are
// compared, so a relative path or a symbolic link to the shipped directory is still recognised.
std::string ShownDirectory(const std::string& directory) {
    // Passing an error code makes these calls report trouble through it and not by a
    // filesystem_error exception.
    std::error_code ec;
    const auto given = std::filesystem::weakly_canonical(directory, ec);
    const auto shipped = std::filesystem::weakly_canonical(ShippedDataDirectory(), ec);
    // The shipped files are named as the project knows them, wherever it is checked out.
    if (!ec && given == shipped) return "assets/data";
    // Trailing slashes go because LoadGameData adds its own before the file name: "mods//" becomes
    // "mods". The size test leaves a lone "/" as it is.
    std::string shown = directory;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return shown;
}

}  // namespace

// A linear search that returns a pointer into enemyKinds, or null for an unknown name. The pointer
// lasts as long as the vector is not changed, so the readers use it once the enemies are complete.
const EnemyKind* GameData::FindEnemyKind(const std::string& name) const {
    for (const EnemyKind& kind : enemyKinds) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

// Gives null for an unknown key, which callers must test. The result points into this GameData and
// must not outlive it.
const Translation* GameData::FindTranslation(std::string_view key) const {
    auto found = translations.find(key);
    return found == translations.end() ? nullptr : &found->second;
}

// DINO_ASSETS_DIR is a macro, so the directory is fixed when the program is compiled.
std::string ShippedDataDirectory() {
    return std::string(DINO_ASSETS_DIR) + "/data";
}

// Returns the complete data or nothing, with the reason in error. It keeps no state between calls,
// so another directory can be loaded without touching the copy held by LoadOnce.
std::optional<GameData> LoadGameData(const std::string& directory, std::string& error) {
    Problems problems(error);
    const std::string shown = ShownDirectory(directory);
    // Pairs the two spellings of a file: the reported one from shown, the opened one from the
    // directory as given.
    auto file = [&](const char* name) { return File{shown + "/" + name, directory + "/" + name}; };
    using Reader = bool (*)(Problems&, const File&, const Json&, GameData&);
    // Quests name enemy kinds, so the enemies are read first.
    const std::pair<File, Reader> files[] = {
        {file("roster.json"), ReadRoster},
        {file("enemies.json"), ReadEnemies},
        {file("quests.json"), ReadQuests},
        {file("tutorial.json"), ReadTutorial},
        {file("translations.json"), ReadShownTexts},
        {file("names.json"), ReadNames},
        {file("album.json"), ReadAlbum},
        {file("daily_rewards.json"), ReadDailyRewards},
        {file("player_names.json"), ReadPlayerNames},
    };
    // Readers append to this as they go and do not undo their work on failure. It is local, so
    // each return of nullopt discards whatever was gathered.
    GameData data;
    for (const auto& [f, read] : files) {
        Json root;
        if (!data::ParseFile(problems, f.path, f.shown, root)) return std::nullopt;
        try {
            if (!read(problems, f, root, data)) return std::nullopt;
        } catch (const Json::exception& e) {
            // A reader met a value its checks let through; still one line, never an abort.
            problems.Report(f.shown, "top level", "", e.what());
            return std::nullopt;
        }
    }
    return data;
}

namespace {

// Keeps the outcome of the load, good or bad: without data, error holds the reason.
struct Loaded {
    std::optional<GameData> data;
    std::string error;
};

// A function-local static is initialised once, and threads arriving meanwhile wait for it. A
// failure is kept as well, so a later call does not try the files again. Code that runs during the
// load must work on the GameData it is handed: calling GameData::Get there would enter this
// initialisation a second time, which is undefined.
const Loaded& LoadOnce() {
    static const Loaded loaded = [] {
        Loaded result;
        result.data = LoadGameData(ShippedDataDirectory(), result.error);
        return result;
    }();
    return loaded;
}

}  // namespace

// Lets a caller run the load early and deal with a failure itself, where GameData::Get would end
// the program. error is overwritten on success too.
bool LoadGameDataOnce(std::string& error) {
    const Loaded& loaded = LoadOnce();
    error = loaded.error;
    return loaded.data.has_value();
}

// The reference stays the same for the whole run, as the data lives in the static of LoadOnce. If
// the load failed, the reason is printed and the process exits with status 2, so callers have no
// error to handle.
const GameData& GameData::Get() {
    const Loaded& loaded = LoadOnce();
    if (!loaded.data) {
        std::cerr << loaded.error << "\n";
        std::exit(2);
    }
    return *loaded.data;
}

}  // namespace game
