/*
 * Builds the menu scene as one bare object named "Canvas".
 */
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"

namespace game {

void BuildMenu() {
    engine::Object::Create("Canvas");
}

}  // namespace game
