#pragma once

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace game::scene {

/// The offer panel of the quest HUD, which the offer dinosaurs' controller drives.
struct OfferPanel {
    engine::Object* panel = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* accept = nullptr;
    engine::Button* decline = nullptr;
};

// The pieces of "MainScene art", each a group of root objects, in the order the scene makes
// them (see GameScene.cpp for why the order matters).
void BuildEventSystem();
OfferPanel BuildQuestHud();
void BuildCameraRig();
void BuildQuestRun();
void BuildNpcSpawner();
void BuildIsland();
void BuildServices();
/// The ad boards beside the saved quest's start, under the in-world ads' set-up.
void BuildInWorldAds();
/// The dinosaurs offered in the saved quest, under their controller, which drives `panel`.
void BuildPlayerOffers(const OfferPanel& panel);

}  // namespace game::scene
