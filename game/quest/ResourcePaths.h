#pragma once

#include <string>
#include <string_view>

/// The resource paths the game loads its quests and enemy kinds by, and the content registers
/// them under.
namespace game {

inline constexpr std::string_view kQuestResourcePrefix = "Quests/Quest";
inline constexpr std::string_view kEnemyResourcePrefix = "Enemy/";

/// Quest `number`'s prefab: "Quests/Quest" followed by the number.
inline std::string QuestResourcePath(int number) {
    return std::string(kQuestResourcePrefix) + std::to_string(number);
}

/// The template of the enemy kind `kind`: "Enemy/" followed by its name.
inline std::string EnemyResourcePath(std::string_view kind) {
    return std::string(kEnemyResourcePrefix) + std::string(kind);
}

}  // namespace game
