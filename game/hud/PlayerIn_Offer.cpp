#include "game/hud/PlayerIn_Offer.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/hud/InGamePlayerOffers.h"

namespace game {
namespace {

// Offers stay shut this long after the scene starts and after each one closes, so walking
// through a herd of offer dinosaurs does not throw panel after panel at the player.
constexpr float kOfferCooldown = 5.0f;

}  // namespace

void PlayerIn_Offer::OnFirstFrame() {
    inGamePlayerOffers = object().GetComponentInParent<InGamePlayerOffers>();
}

void PlayerIn_Offer::OnTrigger() {
    InGamePlayerOffers* offers = inGamePlayerOffers.get();
    if (!offers || offers->lastTriggerTime <= kOfferCooldown) return;

    if (offers->lockPanel) offers->lockPanel->SetActive(true);
    offers->unlockedPlayerID = id;
    if (engine::Image* icon = offers->iconImage.get()) {
        icon->sprite = playerIcon;
        icon->SetNativeSize();
    }
    // The clock stands still while the panel is open, which is what keeps a second offer
    // from opening over this one.
    offers->runTimmer = false;
    offers->lastTriggerTime = 0.0f;
}

}  // namespace game
