#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace game {

/// The resource path of the survivor prefab: the objects that live across scene loads.
inline constexpr std::string_view kSurvivorsPath = "Survivors";

/// Builds the tree of objects that live across scene loads. Each manager on it guards itself
/// with its own instance field, so a second copy steps aside.
engine::Object* BuildSurvivors();

}  // namespace game
