#pragma once

#include <string_view>

#include "engine/input/InputSource.h"

namespace engine {

/// The physical keyboard, fed raw key events by the window client. Keys pass through; WASD and
/// the arrow keys also drive "Horizontal" and "Vertical" at full deflection.
class KeyboardInput final : public InputSource {
public:
    void KeyDown(KeyCode key) { keys_.Down(key); }
    void KeyUp(KeyCode key) { keys_.Up(key); }
    /// Lets go of everything, for when the window loses focus and would miss the key-up events.
    void ReleaseAll() { keys_.Clear(); }

    void Poll() override { keys_.Poll(); }
    bool IsHeld(KeyCode key) const override { return keys_.IsHeld(key); }
    KeySet HeldKeys() const override { return keys_.Held(); }
    float Axis(std::string_view name) const override;

private:
    float Pair(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const;

    KeyLatch keys_;
};

}  // namespace engine
