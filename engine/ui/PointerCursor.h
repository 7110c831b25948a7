#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// The shapes the mouse pointer takes.
enum class CursorShape { Arrow, Hand };

/// The switch for a pointer that shows what can be clicked: while an active, enabled
/// `PointerCursor` is in the scene, the mouse pointer is a hand over any control that would take
/// a press there, and the arrow elsewhere. A scene that wants it (a menu) carries one, so it
/// goes off with the scene. The window client applies the shape; headless nothing shows.
class PointerCursor : public Component {
public:
    /// The shape for the mouse at `screenPoint` (pixels from the lower-left corner, y up), or
    /// for a mouse whose place is not known yet.
    static CursorShape ShapeAt(std::optional<glm::vec2> screenPoint);
    /// A switch is on in the current scene.
    static bool IsOn();
};

}  // namespace engine
