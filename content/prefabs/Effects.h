#pragma once

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"

namespace engine {
class Object;
}

namespace game {

/// The floating damage number over a hit enemy; child 0 carries the text. Removes itself.
const engine::Prefab& HitScorePopupPrefab();
/// The flash where a boss turns into its bigger form (its owner removes it after 3 s).
const engine::Prefab& SpawnParticlePrefab();
/// The burst a fire hit leaves on an enemy. Removes itself.
const engine::Prefab& FireEffectPrefab();
/// The coin that flies into the HUD's coin counter.
const engine::Prefab& FlyingCoinPrefab();

/// The dust a dinosaur's feet kick up, sized for a dinosaur of `size`: one particle system that
/// every foot emits into where it lands.
engine::Object* BuildFootDust(engine::Object* parent, float size);
/// The burst where a dinosaur's bite lands, sized for a dinosaur of `size`.
engine::Object* BuildBiteFlash(engine::Object* parent, float size);

/// A coin of a bonus level, lying on the ground at `position`: a spinning gold disc that
/// sparkles.
engine::Object* BuildCoinPickup(const glm::vec3& position, engine::Object* parent);

}  // namespace game
