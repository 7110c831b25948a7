#pragma once

#include <memory>
#include <vector>

#include "content/data/GameData.h"
#include "engine/core/Prefab.h"

namespace engine {
struct Sprite;
}

namespace game {

/// Registers what the game scene makes from the authored data: the pictures of the enemy kinds,
/// "Enemy/<Kind>" for every kind, "Quests/Quest<N>" for every quest, one player template per
/// roster entry and one wandering template per grazer kind. A second call replaces the first.
void RegisterGamePrefabs(std::shared_ptr<const GameData> data);

/// The data the prefabs were last registered from; empty before any registration.
const GameData& RegisteredGameData();

/// The player's dinosaur templates, by roster number.
const std::vector<engine::Prefab>& PlayerPrefabs();

/// The wandering grazers' templates, one per kind, for the NPC spawner.
const std::vector<engine::Prefab>& NpcPrefabs();

/// The picture of each loop's boss, by loop number (ten loops of five quests).
std::vector<std::shared_ptr<const engine::Sprite>> BossPictures();

/// A generated picture by name: the registered one, or a new flat one registered now.
std::shared_ptr<const engine::Sprite> PictureNamed(const std::string& name, int size = 128);

}  // namespace game
