#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/input/InputSource.h"

namespace engine {

/// Input driven by code: tests and the QA console. Changes are seen from the next frame on.
class ScriptedInput final : public InputSource {
public:
    /// Down for one frame, then up.
    void Press(KeyCode key);
    void Hold(KeyCode key);
    void Release(KeyCode key);
    /// Holds the axis at `value`, clamped to -1..1, until released.
    void HoldAxis(std::string_view name, float value);
    void ReleaseAxis(std::string_view name);
    /// Lets go of every key and axis.
    void ReleaseAll();

    void Poll() override { keys_.Poll(); }
    bool IsHeld(KeyCode key) const override { return keys_.IsHeld(key); }
    KeySet HeldKeys() const override { return keys_.Held(); }
    float Axis(std::string_view name) const override;

private:
    KeyLatch keys_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
