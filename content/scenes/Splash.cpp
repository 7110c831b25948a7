#include "content/scenes/Scenes.h"
#include "content/scenes/Survivors.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace game {

void BuildSplash() {
    // The first scene of a run makes the survivors; a later visit finds them kept already.
    engine::Object* survivors = engine::Engine::Current().Find(kSurvivorsPath);
    if (!survivors) engine::Instantiate(engine::Resources::Load(kSurvivorsPath));
    engine::Object::Create("Canvas");
}

}  // namespace game
