#pragma once

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace game {

/// The HUD's pictures, painted from shapes at `size` pixels: coins, the vitals' icons, marks,
/// the stick, buttons and panels. A name it does not know gets a card with a footprint, so a
/// picture that was never made still looks meant.
std::shared_ptr<const engine::Sprite> PaintIcon(const std::string& name, int size);

}  // namespace game
