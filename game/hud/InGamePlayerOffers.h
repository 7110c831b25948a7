#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

class PlayerController;

/// The in-quest offer panel, and the parent of the offer dinosaurs standing in the world: walk
/// into one and it is yours for a rewarded video.
class InGamePlayerOffers : public engine::Component {
public:
    static engine::Ref<InGamePlayerOffers> ins;
    engine::Ref<engine::Object> lockPanel;
    engine::Ref<engine::Image> iconImage;
    int unlockedPlayerID = 0;
    float lastTriggerTime = 0.0f;
    bool runTimmer = true;

    void OnFirstFrame() override;
    void OnFrame() override;

    void AcceptOffer();
    void RejectOffer();
    void UnlockOnRV();

private:
    void ClosePanel();
    static void LiftFreeze(PlayerController& controller);
};

}  // namespace game
