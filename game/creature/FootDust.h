#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Kicks up a puff of dust where its foot meets the "Ground". The puff belongs to a particle
/// system of the dinosaur's own, which every foot shares.
class FootDust : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> dust;
    int puff = 5;

    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
