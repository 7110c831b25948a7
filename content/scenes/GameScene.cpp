#include "content/scenes/Scenes.h"
#include "content/scenes/game/GameSceneParts.h"

namespace game {

// The order is the scene's contract: creation hooks run in build order, and the quest run's
// (GameManager) reads the HUD's, the camera rig's and the progress reporter's instances at once,
// when it makes the quest, reports its start and places the player. The NPC spawner only acts on
// its first frame, and the island's terrain is read from the first frame on (quests place their
// dinosaurs from the same heightfield). The offer dinosaurs' controller and the offers find
// each other on their first frame, so they may come last. The ad boards stand on the island's
// ground and are seen through the camera rig's camera.
void BuildGameScene() {
    scene::BuildEventSystem();
    scene::BuildServices();
    const scene::OfferPanel offerPanel = scene::BuildQuestHud();
    scene::BuildCameraRig();
    scene::BuildQuestRun();
    scene::BuildNpcSpawner();
    scene::BuildIsland();
    scene::BuildInWorldAds();
    scene::BuildPlayerOffers(offerPanel);
}

}  // namespace game
