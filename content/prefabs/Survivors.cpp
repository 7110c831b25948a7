#include "content/prefabs/Survivors.h"

#include "engine/core/Engine.h"
#include "game/ads/Ads.h"

namespace game {

engine::Object* BuildSurvivors() {
    engine::Object* root = engine::Object::Create("Survivors");
    engine::KeepAcrossLoads(root);
    // Every screen asks the ad manager without testing for it, so it must outlive them all.
    engine::Object::Create("Ads", root)->AddComponent<Ads>();
    return root;
}

}  // namespace game
