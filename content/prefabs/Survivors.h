#pragma once

namespace engine {
class Object;
}

namespace game {

/// Builds the tree of objects that live across scene loads. Each manager on it guards itself
/// with its own instance field, so a second copy steps aside.
engine::Object* BuildSurvivors();

}  // namespace game
