#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

/// An on-screen area that turns the camera: a finger dragged across it drives the axes by the
/// distance it moved since the last frame, in density-independent pixels times `sensitivity`.
/// The mouse has drags of its own on the desktop, so by default it passes through the area to
/// the game.
class TouchLookArea : public Selectable {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    /// Axis units per density-independent pixel dragged in one frame.
    float sensitivity = 0.1f;
    bool acceptsMouse = false;

protected:
    bool OnPointerDown(const PointerEvent& event) override {
        return acceptsMouse || !event.mouse();
    }
    void OnPointerDrag(const PointerEvent& event) override;
};

}  // namespace engine
