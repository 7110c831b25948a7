#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

namespace engine {

/// The mouse as the game reads it, fed raw events by the window client: its buttons hold
/// Mouse0 (left), Mouse1 (right) and Mouse2 (middle), and moving it with a button held drives
/// "Mouse X" and "Mouse Y" by the distance moved since the last frame. Presses that the UI took
/// never arrive here, so clicking a button neither bites nor turns the camera.
class MouseInput final : public InputSource {
public:
    /// Axis units per point the mouse moves in one frame; 10 points in a frame is a full turn
    /// rate.
    float sensitivity = 0.1f;

    /// `button` 0 is the left, 1 the right, 2 the middle button; others up to 6 are extra ones.
    void ButtonDown(int button);
    void ButtonUp(int button);
    /// Moved by `points` (x right, y up); counts only while a button is held.
    void Move(glm::vec2 points);
    /// Lets go of every button, for when the window loses focus and would miss the releases.
    void ReleaseAll();

    void Poll() override;
    bool IsHeld(KeyCode key) const override { return keys_.IsHeld(key); }
    KeySet HeldKeys() const override { return keys_.Held(); }
    float Axis(std::string_view name) const override;

private:
    KeyLatch keys_;
    int held_ = 0;
    glm::vec2 pending_{0.0f};
    glm::vec2 frame_{0.0f};
};

}  // namespace engine
