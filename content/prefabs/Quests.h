#pragma once

#include <string>

#include "content/data/GameData.h"
#include "game/quest/ResourcePaths.h"

namespace engine {
class Object;
}

namespace game {

/// The quest object of `quest`: its `Quest`, the player's start point on the island, its enemies
/// made from their kinds' templates, and in a bonus level its coins.
engine::Object* BuildQuest(const QuestDef& quest);

}  // namespace game
