/*
 * Turns its object each frame by rate times elapsed time, whatever the frame rate.
 */
#include "game/menu/Rotate.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::OnFrame() {
    transform().Rotate(glm::vec3(x, y, z) * engine::Time::deltaTime());
}

}  // namespace game
