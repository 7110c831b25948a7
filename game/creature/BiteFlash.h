#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Flashes where a bite lands: on the bite trigger, it hears the same contacts as the attack
/// and lights a burst midway between the jaws and the body they met. The burst belongs to a
/// system that stays on while the trigger is switched off between bites. It must come before
/// the attack on its object, which switches the trigger off as it lands.
class BiteFlash : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> flash;
    /// The tag of what the bite hurts.
    std::string victimTag;
    int burst = 14;

    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
