#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class CreatureRig;

/// Poses a film's dinosaur from how fast the timeline carries it: a walk paced to its speed
/// over the ground, and the roar (jaw wide, head thrust) while `roar` is active. It drives the
/// rig itself, so the rig on the same object stays switched off.
class FilmGait : public engine::Component {
public:
    engine::Ref<CreatureRig> rig;
    /// Switched on by the timeline for the roar.
    engine::Ref<engine::Object> roar;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    glm::vec3 last_{0.0f};
};

}  // namespace game
