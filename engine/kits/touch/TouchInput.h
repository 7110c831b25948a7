#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/InputSource.h"

namespace engine {

/// What the on-screen controls hold, as the game reads it: the keys of the buttons under a
/// finger, the sticks' axes, and the look areas' drags since the last frame. The controls write
/// here; each engine has one, attached on first use (`TouchInput::Get()`).
class TouchInput final : public InputSource {
public:
    static TouchInput& Get();

    /// A key held by a control until released; two controls on one key hold it until both let go.
    void Hold(KeyCode key);
    void Release(KeyCode key);
    /// Down for one frame, as a tap on a button that holds no key.
    void Pulse(KeyCode key);
    /// An axis held at `value` (clamped to -1..1) until it is set again or cleared.
    void SetAxis(std::string_view name, float value);
    void ClearAxis(std::string_view name);
    /// Adds to the axis for the next frame only.
    void AddToFrame(std::string_view name, float amount);
    void ReleaseAll();

    void Poll() override;
    bool IsHeld(KeyCode key) const override { return keys_.IsHeld(key); }
    KeySet HeldKeys() const override { return keys_.Held(); }
    float Axis(std::string_view name) const override;

private:
    KeyLatch keys_;
    std::array<std::uint8_t, kKeyCodeLimit> holders_{};
    std::map<std::string, float, std::less<>> held_;
    std::map<std::string, float, std::less<>> pending_;
    std::map<std::string, float, std::less<>> frame_;
};

}  // namespace engine
