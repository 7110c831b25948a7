#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

/// A foot of an intro film's dinosaur: each heavy footfall on the ground, once the film runs,
/// raises dust, shakes the live camera and plays a step; then the foot rests a moment.
class CamShakeTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> stepPoint;
    float triggerResetDelay = 0.7f;
    bool isTriggered = false;

    void OnContactBegin(engine::Collider& other) override;

    void DinoStepEffect();
    void ResetTrigger();
};

}  // namespace game
