#pragma once

#include <bitset>
#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

namespace engine {

/// Game controllers, fed raw values by the window client: the left stick drives "Horizontal"
/// and "Vertical", the right stick "Mouse X" and "Mouse Y", and each button holds the key it is
/// mapped to. Controllers come and go by id; with several, a key is held while any holds it and
/// each axis takes the strongest stick.
class ControllerInput final : public InputSource {
public:
    enum class Stick { Left, Right };
    /// Sticks rest a little off centre; inside this radius they read 0, and beyond it the rest
    /// of the travel is stretched back to 0..1 so there is no jump at the edge.
    static constexpr float kDeadZone = 0.2f;

    /// The stick's position, each part in -1..1, x right and y up.
    void SetStick(int controller, Stick stick, glm::vec2 value);
    void SetKey(int controller, KeyCode key, bool down);
    /// The controller was unplugged: its keys come up and its sticks centre.
    void Remove(int controller);
    void ReleaseAll();
    /// The stick's reading after the dead zone.
    static glm::vec2 ApplyDeadZone(glm::vec2 raw);

    void Poll() override { keys_.Poll(); }
    bool IsHeld(KeyCode key) const override { return keys_.IsHeld(key); }
    KeySet HeldKeys() const override { return keys_.Held(); }
    float Axis(std::string_view name) const override;

private:
    struct Pad {
        glm::vec2 left{0.0f};
        glm::vec2 right{0.0f};
        std::bitset<kKeyCodeLimit> keys;
    };
    bool HeldByAny(KeyCode key) const;

    std::map<int, Pad> pads_;
    KeyLatch keys_;
};

}  // namespace engine
