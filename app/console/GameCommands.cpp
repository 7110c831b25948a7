/*
 * Drives and inspects a running quest from a script: it moves the player, hurts creatures, presses
 * the start button and compares counts and fields with expected values. Words are checked against
 * fixed tables before the run, while objects are looked up when a command runs, since earlier
 * commands may have changed the scene. The field and count expectations meet in CompareField,
 * which takes every value as a double plus flags saying how to compare and show it. Whatever is
 * missing from the scene is reported as a failed expectation.
 */
#include <charconv>
#include <cmath>
#include <ostream>

#include "app/console/Console.h"
#include "app/console/ConsoleSupport.h"
#include "engine/core/Engine.h"
#include "engine/physics/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/quest/GameManager.h"

namespace app {
namespace {

using Args = Command::Args;

// Gives nullptr when there is no manager, no current player, or no controller on that player;
// "expect player" answers NoQuest to all three.
game::PlayerController* Player() {
    game::GameManager* manager = game::GameManager::ins.get();
    engine::Object* player = manager ? manager->currentPlayer.get() : nullptr;
    return player ? player->GetComponent<game::PlayerController>() : nullptr;
}

Outcome NoQuest() {
    return Outcome::ExpectFailed("no quest is running (no GameManager)");
}

std::string CheckCoordinates(const Args& a) {
    if (a[0] != "player") return "only the player can be teleported, not \"" + a[0] + "\"";
    // Words 1 and 2 are X and Z. They may be negative, so the stricter CheckNumber is not used.
    for (int i = 1; i <= 2; ++i) {
        if (!ParseFloat(a[i])) return "\"" + a[i] + "\" is not a number";
    }
    return {};
}

Outcome Teleport(const Args& a, std::ostream&) {
    game::GameManager* manager = game::GameManager::ins.get();
    if (!manager || !manager->currentPlayer) return NoQuest();
    float x = *ParseFloat(a[1]), z = *ParseFloat(a[2]);
    engine::Transform& transform = manager->currentPlayer->transform();
    // The present height is the fallback: without an active terrain the player moves sideways and
    // keeps its y. With one, the height is sampled at the target, not at the old place.
    float y = transform.position().y;
    if (engine::Terrain* terrain = engine::Terrain::activeTerrain())
        y = terrain->SampleHeight(x, z);
    transform.SetPosition({x, y, z});
    return Outcome::Ok();
}

// Enemies of one kind share a name, so a path names the first of them still alive.
game::shared* FindLivingCreature(const std::string& path, std::string& error) {
    // The last slash parts the parent from the name: "Herd/Raptor" searches the children of "Herd"
    // for "Raptor". A path without a slash is searched among the roots. If the parent does not
    // exist the list stays empty, which ends in "no object".
    std::size_t slash = path.rfind('/');
    std::vector<engine::Object*> candidates;
    if (slash == std::string::npos) {
        candidates = engine::Engine::Current().Roots();
    } else if (engine::Object* parent = FindObject(path.substr(0, slash))) {
        for (engine::Transform* child : parent->transform().children())
            candidates.push_back(&child->object());
    }
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    bool found = false;
    for (engine::Object* candidate : candidates) {
        if (candidate->name != name || !candidate->IsAlive()) continue;
        // Remembers that the name matched, so the error can tell a path with nothing there from
        // one whose objects hold no living creature.
        found = true;
        auto* creature = candidate->GetComponent<game::shared>();
        // Same-named siblings with no health left are passed over, so repeated kills on one path
        // move on to the next creature.
        if (creature && creature->Health > 0.0f) return creature;
    }
    error = found ? "no living creature at \"" + path + "\"" : "no object at \"" + path + "\"";
    return nullptr;
}

// Damage through the creature controller, so it takes the same road as a bite.
Outcome Damage(const std::string& path, std::optional<int> amount) {
    std::string error;
    game::shared* creature = FindLivingCreature(path, error);
    if (!creature) return Outcome::ExpectFailed("cannot damage: " + error);
    // TakeHealth gets a whole number, so a kill rounds the health up: 12.3 gives 13, where cutting
    // it to 12 would fall short of the full health.
    int damage = amount ? *amount : static_cast<int>(std::ceil(std::max(creature->Health, 1.0f)));
    creature->TakeHealth(damage);
    return Outcome::Ok();
}

std::string Format(bool value) {
    return value ? "true" : "false";
}

// Compares a named field with the words of the script: booleans as true/false, numbers with a
// small tolerance for floats.
Outcome CompareField(const std::string& what, const std::string& op, const std::string& expected,
                     double actual, bool isBool, bool isFloat) {
    bool same;
    std::string shown;
    if (op == "in") {
        auto range = ParseRange(expected);
        // A boolean fails any range, so "isDead in 0..1" does not hold whichever value the field
        // has.
        same = !isBool && range && actual >= range->first && actual <= range->second;
        // Whole numbers go through long long because to_string on a double would show 3 as
        // "3.000000".
        shown = isFloat ? FormatFloat(static_cast<float>(actual))
                        : std::to_string(static_cast<long long>(actual));
    } else if (isBool) {
        // The second half refuses other words. Without it "no" would match a false field, since
        // "no" is not "true" and the field is not true either.
        same =
            (expected == "true") == (actual != 0.0) && (expected == "true" || expected == "false");
        shown = Format(actual != 0.0);
    } else {
        // The earlier check looks at the form of the comparison and not at the value after "==",
        // so a word that is no number can get here. It gives an empty optional and counts as
        // unequal.
        auto wanted = ParseFloat(expected);
        // The tolerance grows with the value: at 250 a float may be off by 0.25, and from 1
        // downwards by 0.001. Whole numbers must match exactly.
        double tolerance = isFloat ? 1e-3 * std::max(1.0, std::abs(actual)) : 0.0;
        same = wanted && std::abs(*wanted - actual) <= tolerance;
        shown = isFloat ? FormatFloat(static_cast<float>(actual))
                        : std::to_string(static_cast<long long>(actual));
    }
    if (same) return Outcome::Ok();
    return Outcome::ExpectFailed("expected " + what + " " + op + " " + expected + ", got " + shown);
}

// A field that scripts may name. The flags choose the branch and the wording in CompareField, so
// they must fit the type that the matching value function reads.
struct Field {
    const char* name;
    bool isBool;
    bool isFloat;
};

// A new row also needs its own branch in GameManagerValue, or it would read as questId.
const Field kGameManagerFields[] = {{"gameCoins", false, false},
                                    {"silverCoins", false, false},
                                    {"xp", false, false},
                                    {"isGameEnded", true, false},
                                    {"questId", false, false}};
// PlayerValue must know these names in the same way; there the fallback is hasFreezed.
const Field kPlayerFields[] = {{"stamina", false, true},   {"hunger", false, true},
                               {"thirst", false, true},    {"health", false, true},
                               {"isDead", true, false},    {"canFreeze", true, false},
                               {"hasFreezed", true, false}};

// Taking the array by reference keeps its size N, which the range loop needs; as a plain pointer
// it could not be looped over.
template <std::size_t N>
const Field* FindField(const Field (&fields)[N], const std::string& name) {
    for (const Field& field : fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

template <std::size_t N>
std::string CheckField(const Field (&fields)[N], const Args& a) {
    // The message lists the table's own names, so a new row shows up in it without further work.
    if (!FindField(fields, a[0])) {
        std::string names;
        for (const Field& field : fields)
            names += (names.empty() ? "" : ", ") + std::string(field.name);
        return "unknown field \"" + a[0] + "\" (" + names + ")";
    }
    return CheckComparison(a);
}

double GameManagerValue(const game::GameManager& gm, const std::string& name) {
    if (name == "gameCoins") return gm.gameCoins;
    if (name == "silverCoins") return gm.silverCoins;
    if (name == "xp") return gm.xp;
    if (name == "isGameEnded") return gm.isGameEnded;
    // Last name left, not tested for: CheckField has refused names outside the table before the
    // run.
    return gm.questId;
}

double PlayerValue(const game::PlayerController& p, const std::string& name) {
    if (name == "stamina") return p.stamina;
    if (name == "hunger") return p.hunger;
    if (name == "thirst") return p.thirst;
    // A player without a creature component reads as health 0 rather than as an error.
    if (name == "health") return p.shared_ ? p.shared_->Health : 0.0;
    if (name == "isDead") return p.isDead;
    if (name == "canFreeze") return p.canFreeze;
    return p.hasFreezed;
}

// Walks the scene from the roots with a stack of its own instead of recursion. The order of visits
// does not matter to a count.
std::size_t CountTagged(const std::string& tag) {
    std::size_t count = 0;
    std::vector<engine::Object*> stack = engine::Engine::Current().Roots();
    while (!stack.empty()) {
        engine::Object* object = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole branch, as nothing below an
        // inactive object is active in the hierarchy.
        if (!object->activeInHierarchy()) continue;
        if (object->CompareTag(tag)) ++count;
        for (engine::Transform* child : object->transform().children())
            stack.push_back(&child->object());
    }
    return count;
}

// The control a player presses to start: the start button of whichever instruction panel shows.
Outcome StartQuest(const Args&, std::ostream&) {
    game::UIManager* hud = game::UIManager::ins.get();
    if (!hud) return Outcome::ExpectFailed("cannot start the quest: no quest HUD");
    // The ordinary panel is tried first. One that is missing, hidden or without a button passes
    // the turn to the bonus panel.
    for (engine::Object* panel : {hud->instructionPanel.get(), hud->bonusInstructionPanel.get()}) {
        if (!panel || !panel->activeInHierarchy()) continue;
        if (auto* button = panel->GetComponentInChildren<engine::Button>()) {
            engine::UiInput::Click(*button);
            return Outcome::Ok();
        }
    }
    return Outcome::ExpectFailed(
        "cannot start the quest: no instruction panel with a button shows");
}

}  // namespace

std::vector<Command> GameCommands() {
    return {
        {"teleport", "player X Z", 3, 3, CheckCoordinates, Teleport},
        {"damage", "PATH N", 2, 2,
         [](const Args& a) {
             // N can be judged before the run; PATH depends on the scene at that moment, so Damage
             // looks it up.
             auto n = ParseFloat(a[1]);
             return n && *n >= 0 && *n == std::floor(*n)
                        ? ""
                        : "\"" + a[1] + "\" is not a whole number, 0 or more";
         },
         [](const Args& a, std::ostream&) {
             return Damage(a[0], static_cast<int>(*ParseFloat(a[1])));
         }},
        {"kill", "PATH", 1, 1, nullptr,
         [](const Args& a, std::ostream&) { return Damage(a[0], std::nullopt); }},
        {"expect count", "TAG == N", 3, 3, CheckComparison,
         [](const Args& a, std::ostream&) {
             // With both flags false the count is compared exactly and shown as a whole number.
             return CompareField("count of " + a[0], a[1], a[2],
                                 static_cast<double>(CountTagged(a[0])), false, false);
         }},
        {"expect gm", "FIELD == VALUE | FIELD in LOW..HIGH", 3, 3,
         [](const Args& a) { return CheckField(kGameManagerFields, a); },
         [](const Args& a, std::ostream&) {
             game::GameManager* gm = game::GameManager::ins.get();
             if (!gm) return NoQuest();
             // Not tested for nullptr, because CheckField accepted the name from this same table.
             const Field* field = FindField(kGameManagerFields, a[0]);
             return CompareField("gm " + a[0], a[1], a[2], GameManagerValue(*gm, a[0]),
                                 field->isBool, field->isFloat);
         }},
        {"expect player", "FIELD == VALUE | FIELD in LOW..HIGH", 3, 3,
         [](const Args& a) { return CheckField(kPlayerFields, a); },
         [](const Args& a, std::ostream&) {
             game::PlayerController* player = Player();
             if (!player) return NoQuest();
             // The check for this command used the player table, so the same name is found again
             // here.
             const Field* field = FindField(kPlayerFields, a[0]);
             return CompareField("player " + a[0], a[1], a[2], PlayerValue(*player, a[0]),
                                 field->isBool, field->isFloat);
         }},
        {"start quest", "", 0, 0, nullptr, StartQuest},
    };
}

}  // namespace app
