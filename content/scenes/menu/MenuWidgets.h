#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/game/Ui.h"

namespace engine {
class Button;
class Object;
class Slider;
class Text;
}  // namespace engine

// Pieces the menu's panels share: the menu's colours and controls built of the HUD's parts.
namespace game::scene::menu {

inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kPlayGreen{0.36f, 0.82f, 0.3f, 1.0f};
inline constexpr glm::vec4 kCalmBlue{0.26f, 0.62f, 0.96f, 1.0f};
inline constexpr glm::vec4 kVideoRed{0.95f, 0.36f, 0.32f, 1.0f};
inline constexpr glm::vec4 kMuted{0.42f, 0.5f, 0.6f, 1.0f};
inline constexpr glm::vec4 kCardInk{0.12f, 0.2f, 0.3f, 1.0f};

/// A button in `color` with an icon beside (or above) its label.
engine::Button* IconButton(const std::string& name, engine::Object* parent, const ui::Place& place,
                           const std::string& label, const char* icon, glm::vec4 color,
                           std::function<void()> onClick);
/// A small square-ish button in `color` with its icon over its label, for the hub's row of
/// small buttons: beside the icon, a long word of some languages would shrink to nothing.
engine::Button* TileButton(const std::string& name, engine::Object* parent, const ui::Place& place,
                           const std::string& label, const char* icon, glm::vec4 color,
                           std::function<void()> onClick);
/// A dark rounded pill with the coin icon and a counter of the menu's balance; the counter's
/// text is the object "Coins/Text".
engine::Object* CoinPill(engine::Object* parent, const ui::Place& place);
/// A horizontal slider: a dark track, a fill in `color` from its left edge and, when it takes
/// drags, a round handle.
engine::Slider* SliderAt(const std::string& name, engine::Object* parent, const ui::Place& place,
                         glm::vec4 color, bool draggable);
/// A text aligned to its left (to its right in a right-to-left language, which the text
/// layout sees for itself).
engine::Text* LeftText(const std::string& name, engine::Object* parent, const ui::Place& place,
                       const std::string& text, int fontSize);
/// Hides the object when clicked (if it is still there).
std::function<void()> Hide(engine::Object* object);
std::function<void()> Show(engine::Object* object);
/// Shows the object at `path` when clicked, for a control made before what it opens.
std::function<void()> ShowAt(std::string path);

}  // namespace game::scene::menu
