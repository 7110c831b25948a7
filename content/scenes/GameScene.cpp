#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"

namespace game {

void BuildGameScene() { engine::Object::Create("Canvas"); }

}  // namespace game
