#include "game/hud/InGamePlayerOffers.h"

#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/ads/Ads.h"
#include "game/ads/UserReward.h"
#include "game/player/PlayerController.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<InGamePlayerOffers> InGamePlayerOffers::ins;

void InGamePlayerOffers::OnFirstFrame() {
    if (!ins) ins = this;
}

void InGamePlayerOffers::OnFrame() {
    if (runTimmer) lastTriggerTime += engine::Time::deltaTime();
}

void InGamePlayerOffers::AcceptOffer() {
    // The panel stays open: the reward, if the video pays, closes it through UnlockOnRV.
    if (Ads::ins) Ads::ins->ShowRVideo(UserReward::RewardType::playerOffer);
}

void InGamePlayerOffers::RejectOffer() {
    ClosePanel();
    if (Ads::ins) Ads::ins->ShowInterstitial();
}

void InGamePlayerOffers::UnlockOnRV() {
    ClosePanel();
    GameManager* manager = GameManager::ins.get();
    // A number the quest run has no template for would destroy the dinosaur and place
    // nothing, and, once saved, place nothing in every quest after: keep the current one.
    if (manager &&
        (unlockedPlayerID < 0 || unlockedPlayerID >= static_cast<int>(manager->players.size()))) {
        return;
    }
    GlobalData::SetPlayerID(unlockedPlayerID);
    if (!manager) return;

    engine::Object* old = manager->currentPlayer.get();
    PlayerController* controller = old ? old->GetComponent<PlayerController>() : nullptr;
    // A dead dinosaur's failure is already on its way, with the controls hidden; swapping it
    // now would cancel that failure and leave a live dinosaur nobody can steer. The choice is
    // saved, so the next quest starts with the new one.
    if (manager->isGameEnded || (controller && controller->isDead)) return;
    if (controller) LiftFreeze(*controller);

    // The group drops the old dinosaur the moment it is destroyed, so the new one's arrival
    // decides the group camera on the right member count.
    engine::Destroy(old);
    manager->LoadPlayer();
}

void InGamePlayerOffers::ClosePanel() {
    runTimmer = true;
    if (lockPanel) lockPanel->SetActive(false);
}

void InGamePlayerOffers::LiftFreeze(PlayerController& controller) {
    if (!controller.hasFreezed) return;
    // Lifted by the dinosaur that cast it, which alone knows whom it slowed; its screen effect
    // would fade out over the next frames, but the dinosaur is gone before then, so the
    // settings are put straight to their resting values.
    controller.freezeTimer = 0.0f;
    controller.FreezeAttack(controller.hasFreezed);
    if (engine::PostProcessSettings* effects = controller.camEffectSetting.get()) {
        effects->blurRadius = 0.0f;
        effects->colorLookupIntensity = 0.0f;
        effects->bloomSoftThreshold = 0.0f;
    }
}

}  // namespace game
