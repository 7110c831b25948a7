#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Plays its object's sound when a foot touches the ground.
class Footstep : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void OnFirstFrame() override;
    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
