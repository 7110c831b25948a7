#pragma once

#include <bitset>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

/// Something that holds keys and drives axes: a keyboard, a script, on-screen controls. The
/// input system reads every attached source once a frame, at the start of the frame.
class InputSource {
public:
    using KeySet = std::bitset<kKeyCodeLimit>;

    virtual ~InputSource() = default;
    /// Takes in what arrived since the last frame. Called before the frame's states are read,
    /// so every read within one frame agrees.
    virtual void Poll() {}
    virtual bool IsHeld(KeyCode key) const = 0;
    /// Every key held, as `IsHeld` answers key by key; the input system reads this once a frame.
    virtual KeySet HeldKeys() const;
    /// The source's value for the named axis, in -1..1; 0 when it does not drive that axis.
    virtual float Axis(std::string_view name) const = 0;
};

/// Key states as sources see them. A key that went down since the last poll reads held for
/// that poll even if it has already come up again, so a tap shorter than a frame is never lost.
class KeyLatch {
public:
    void Down(KeyCode key);
    void Up(KeyCode key);
    /// Held for the next poll only.
    void Pulse(KeyCode key);
    void Poll();
    void Clear();
    bool IsHeld(KeyCode key) const;
    std::bitset<kKeyCodeLimit> Held() const { return down_ | seen_; }

private:
    std::bitset<kKeyCodeLimit> down_, pending_, seen_;
};

}  // namespace engine
