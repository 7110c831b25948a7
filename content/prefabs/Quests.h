#pragma once

#include <string>

#include "content/data/GameData.h"

namespace engine {
class Object;
}

namespace game {

/// The resource path of quest `number`: "Quests/Quest" followed by the number.
std::string QuestResourcePath(int number);

/// The quest object of `quest`: its `Quest`, the player's start point on the island, its enemies
/// made from their kinds' templates, and in a bonus level its coins.
engine::Object* BuildQuest(const QuestDef& quest);

}  // namespace game
