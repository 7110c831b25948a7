#pragma once

#include <vector>

#include "content/scenes/game/SceneTexts.h"

namespace engine {
class Object;
}

namespace game {
class Menu_UI_Manager;
class PlayerSelection;
}  // namespace game

namespace game::scene {

// The pieces of the "Menu" scene, in the order the scene makes them (see Menu.cpp).
void BuildMenuServices();
/// The stand with one model per roster number, under "Showcase"; returns the models.
std::vector<engine::Object*> BuildShowcase();
/// The hub's canvas with its panels (hub, album, settings, language, reward); the manager
/// sits on the canvas.
Menu_UI_Manager& BuildMenuCanvas();
/// The tile that promotes the studio's other games, on the hub.
void BuildCrossPromoTile(engine::Object* hub);
/// The hub's TASKS button with its badge, and the daily task panel it opens.
void BuildTasksButton(engine::Object* hub);
void BuildTasksPanel(engine::Object* canvas);
/// The daily task manager, once the hub, the task panel and the park it switches are built.
void BuildTaskManager();
/// The hub's DAILY button with its badge, and the daily prizes' panel with its calendar.
void BuildDailyButton(engine::Object* hub);
void BuildDailyPanel(engine::Object* canvas);
/// The hub's profile corner (avatar, name, level), which opens the profile; its manager sits on it.
void BuildProfileCorner(engine::Object* hub);
/// The profile panel "Profile" under `canvas`, filled by the corner's manager; after the corner.
void BuildProfile(engine::Object* canvas);
/// The dino park, a root canvas of its own, hidden until opened.
PlayerSelection& BuildPark(Menu_UI_Manager& menu, const std::vector<engine::Object*>& models);

/// Leaves the menu for the next quest with the dinosaur on show. Every control that starts
/// a quest goes through here.
void PlayFromMenu();
/// Shows the park over the hub (through `DailyTaskManager`, the one way in), or the hub again.
void OpenPark();
void ClosePark();

}  // namespace game::scene
