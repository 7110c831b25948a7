#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// One pointer's press, move or release: the mouse, or one finger.
struct PointerEvent {
    /// The mouse's id; fingers have ids of their own, 0 and up.
    static constexpr std::int64_t kMouse = -1;

    std::int64_t id = kMouse;
    /// Screen pixels from the lower-left corner, y up.
    glm::vec2 position{0.0f};
    /// Pixels moved since this pointer's last event.
    glm::vec2 delta{0.0f};

    bool mouse() const { return id == kMouse; }
};

}  // namespace engine
