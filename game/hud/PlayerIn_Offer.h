#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
}

namespace game {

class InGamePlayerOffers;

/// On an offer dinosaur (tagged "RVPlayer"): opens the offer when the player walks into it.
class PlayerIn_Offer : public engine::Component {
public:
    int id = 0;
    bool isLocked = true;
    std::shared_ptr<const engine::Sprite> playerIcon;
    engine::Ref<InGamePlayerOffers> inGamePlayerOffers;

    void OnFirstFrame() override;
    void OnTrigger();
};

}  // namespace game
