#pragma once

namespace game::scene {

// The pieces of "MainScene art", each a group of root objects, in the order the scene makes
// them (see GameScene.cpp for why the order matters).
void BuildEventSystem();
void BuildQuestHud();
void BuildCameraRig();
void BuildQuestRun();
void BuildNpcSpawner();
void BuildIsland();
void BuildServices();

}  // namespace game::scene
