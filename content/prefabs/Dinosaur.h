#pragma once

#include <string>

#include "content/data/GameData.h"
#include "game/quest/ResourcePaths.h"

namespace engine {
class Object;
}

namespace game {

/// The player's dinosaur for a roster entry: named after the entry, tagged "Player".
engine::Object* BuildPlayerDinosaur(const RosterEntry& entry);

/// An enemy of `kind`, named exactly the kind's name (the key its kills count under) and tagged
/// "Enemy". A wandering `npc` gets the same body but counts toward no quest.
engine::Object* BuildEnemyDinosaur(const EnemyKind& kind, bool npc = false);

/// An enemy's health bar fill, by path from the enemy's root; its fill amount is the health left.
inline constexpr const char* kHealthBarFillPath = "HealthBar/Fill";

/// Body measurements shared by the builders and the checks on them.
struct DinosaurBody {
    float hullRadius;
    float hullHeight;
    float chestHeight;
    float jawReach;  // how far ahead of the origin the bite lands
};
DinosaurBody BodyFor(const SpeciesModel& model);

}  // namespace game
