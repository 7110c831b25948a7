/*
 * Turns raw mouse and controller events into key state and axis values for the game. Mouse
 * movement piles up between frames, and Poll() moves the total into the value that Axis() reports.
 * Controller state is kept per pad and merged: a key goes up when the last pad holding it lets go,
 * and an axis takes the strongest deflection.
 */
#include <algorithm>
#include <cmath>

#include "engine/input/ControllerInput.h"
#include "engine/input/MouseInput.h"

namespace engine {
namespace {

constexpr int kButtons = 7;

KeyCode ButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

// --- MouseInput -----------------------------------------------------------------------------

void MouseInput::ButtonDown(int button) {
    // The range check keeps the shift inside the mask's bits 0 to 6, and a repeated press stops
    // here, so the latch gets one Down per press.
    if (button < 0 || button >= kButtons || (held_ & (1 << button))) return;
    held_ |= 1 << button;
    keys_.Down(ButtonKey(button));
}

void MouseInput::ButtonUp(int button) {
    if (button < 0 || button >= kButtons || !(held_ & (1 << button))) return;
    held_ &= ~(1 << button);
    keys_.Up(ButtonKey(button));
}

void MouseInput::Move(glm::vec2 points) {
    if (held_ != 0 && std::isfinite(points.x) && std::isfinite(points.y)) pending_ += points;
}

void MouseInput::ReleaseAll() {
    keys_.Clear();
    held_ = 0;
    pending_ = frame_ = glm::vec2(0.0f);
}

void MouseInput::Poll() {
    keys_.Poll();
    frame_ = pending_ * sensitivity;
    // Emptied so that movement counts in one frame only: at sensitivity 0.1, 5 points give 0.5 now
    // and 0 at the next poll if the mouse rests.
    pending_ = glm::vec2(0.0f);
}

float MouseInput::Axis(std::string_view name) const {
    if (name == "Mouse X") return frame_.x;
    if (name == "Mouse Y") return frame_.y;
    return 0.0f;
}

// --- ControllerInput ------------------------------------------------------------------------

glm::vec2 ControllerInput::ApplyDeadZone(glm::vec2 raw) {
    raw = glm::clamp(raw, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float length = glm::length(raw);
    // The negated test also sends a NaN length to zero, and it keeps a zero length out of the
    // division below.
    if (!(length > kDeadZone)) return glm::vec2(0.0f);
    // Rescales so that output starts from 0 at the dead zone's edge instead of jumping. The cap
    // matters on diagonals: (1, 1) has length 1.41 and comes out as about (0.71, 0.71), length 1.
    const float stretched = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return raw * (stretched / length);
}

void ControllerInput::SetStick(int controller, Stick stick, glm::vec2 value) {
    Pad& pad = pads_[controller];
    (stick == Stick::Left ? pad.left : pad.right) = ApplyDeadZone(value);
}

bool ControllerInput::HeldByAny(KeyCode key) const {
    const auto i = static_cast<std::size_t>(key);
    return std::any_of(pads_.begin(), pads_.end(),
                       [i](const auto& entry) { return entry.second.keys[i]; });
}

void ControllerInput::SetKey(int controller, KeyCode key, bool down) {
    const int value = static_cast<int>(key);
    if (value <= 0 || static_cast<std::size_t>(value) >= kKeyCodeLimit) return;
    Pad& pad = pads_[controller];
    const auto i = static_cast<std::size_t>(value);
    if (pad.keys[i] == down) return;
    // Must be stored before HeldByAny() runs, or this pad would still count as holding the key and
    // Up would not be sent.
    pad.keys[i] = down;
    if (down) {
        keys_.Down(key);
    } else if (!HeldByAny(key)) {
        keys_.Up(key);
    }
}

void ControllerInput::Remove(int controller) {
    auto it = pads_.find(controller);
    if (it == pads_.end()) return;
    const std::bitset<kKeyCodeLimit> keys = it->second.keys;
    // The pad goes first, with its keys copied above, so HeldByAny() sees just the pads that
    // remain.
    pads_.erase(it);
    for (std::size_t i = 0; i < kKeyCodeLimit; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (keys[i] && !HeldByAny(key)) keys_.Up(key);
    }
}

void ControllerInput::ReleaseAll() {
    pads_.clear();
    keys_.Clear();
}

float ControllerInput::Axis(std::string_view name) const {
    float strongest = 0.0f;
    for (const auto& [id, pad] : pads_) {
        float value = name == "Horizontal" ? pad.left.x
                      : name == "Vertical" ? pad.left.y
                      : name == "Mouse X"  ? pad.right.x
                      : name == "Mouse Y"  ? pad.right.y
                                           : 0.0f;
        // Compares sizes but keeps the sign: -0.8 on one pad beats 0.5 on another. On a tie the
        // pad visited first wins.
        if (std::fabs(value) > std::fabs(strongest)) strongest = value;
    }
    return strongest;
}

}  // namespace engine
