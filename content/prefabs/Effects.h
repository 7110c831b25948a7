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

/// A coin of a bonus level, lying on the ground at `position`.
engine::Object* BuildCoinPickup(const glm::vec3& position, engine::Object* parent);

}  // namespace game
