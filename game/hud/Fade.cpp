#include "game/hud/Fade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kGoneBelowAlpha = 0.2f;

}  // namespace

void Fade::OnFrame() {
    const float step = engine::Time::deltaTime() * fadeSpeed;
    transform().Translate(glm::vec3(0.0f, step, 0.0f));
    if (!txt) return;
    // Easing toward transparent never reaches 0, so the text goes once it is faint enough.
    const float k = std::clamp(step, 0.0f, 1.0f);
    txt->color.a += (0.0f - txt->color.a) * k;
    if (txt->color.a < kGoneBelowAlpha) engine::Destroy(&object());
}

}  // namespace game
