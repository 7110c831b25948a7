#pragma once

#include <string_view>

#include "engine/input/InputSource.h"

namespace game {

/// The on-screen buttons of the quest HUD, as keys: a tap holds its key for one frame, so the
/// game reads a tap exactly as a key press.
class TouchKeys final : public engine::InputSource {
public:
    void Tap(engine::KeyCode key) { keys_.Pulse(key); }

    void Poll() override { keys_.Poll(); }
    bool IsHeld(engine::KeyCode key) const override { return keys_.IsHeld(key); }
    float Axis(std::string_view) const override { return 0.0f; }

private:
    engine::KeyLatch keys_;
};

}  // namespace game
