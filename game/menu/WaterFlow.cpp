#include "game/menu/WaterFlow.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"

namespace game {

void WaterFlow::OnFirstFrame() {
    // One already removed by another flow this frame must not remove the survivor in turn.
    if (!object().activeInHierarchy()) return;
    for (engine::Object* root : engine::Engine::Current().Roots()) {
        for (WaterFlow* other : root->GetComponentsInChildren<WaterFlow>(true)) {
            if (other != this) engine::Destroy(&other->object());
        }
    }
    if (mat) return;
    if (auto* water = object().GetComponent<engine::WaterSurface>()) {
        mat = water->material;
    } else if (auto* mesh = object().GetComponent<engine::MeshRenderer>()) {
        mat = mesh->material;
    }
}

void WaterFlow::OnFrame() {
    if (!mat) return;
    // The sea never stops for a pause menu: it runs on the app's clock, not the game's.
    const float t = engine::Time::realtimeSinceStartup();
    // The offset's first component follows ySpeed and its second xSpeed, as the water was
    // tuned against.
    mat->textureOffset = {t * ySpeed, t * xSpeed};
}

}  // namespace game
