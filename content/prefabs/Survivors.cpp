#include "content/prefabs/Survivors.h"

#include "engine/core/Engine.h"

namespace game {

engine::Object* BuildSurvivors() {
    // Holds the ad managers, pacing, reward dispatch and analytics as they arrive.
    engine::Object* root = engine::Object::Create("Survivors");
    engine::KeepAcrossLoads(root);
    return root;
}

}  // namespace game
