#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
struct Sprite;
}

namespace game {

/// The HUD's panels and navigation pictures, painted from shapes at `size` pixels: cards, pills,
/// the radar disc and arrows (the icons proper are drawn and registered by `RegisterIcons`). A
/// name it does not know gets a card with a footprint, so a picture that was never made still
/// looks meant.
std::shared_ptr<const engine::Sprite> PaintPanel(const std::string& name, int size);

/// A north-up map of the ground from `worldMin` to `worldMax` (x, z), coloured by `height` as
/// deep sea, shallows, beach, meadow and rock; `water` marks lakes above sea level.
std::shared_ptr<const engine::Sprite> PaintIslandMap(
    const std::string& name, int size, glm::vec2 worldMin, glm::vec2 worldMax,
    const std::function<float(float, float)>& height,
    const std::function<bool(float, float)>& water);

}  // namespace game
