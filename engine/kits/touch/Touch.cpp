/*
 * On-screen controls turn pointer events into key and axis state that the game reads like any
 * other input source. Buttons hold keys, the joystick sets axes that last until cleared, and look
 * areas add amounts that last one frame; all of them write to the shared `TouchInput`. `Poll`
 * publishes the amounts gathered since the previous poll, and `Axis` adds them to whatever a stick
 * holds. A control that goes away mid-touch has to let go itself, or its key or axis would stay
 * held.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/touch/TouchButton.h"
#include "engine/kits/touch/TouchInput.h"
#include "engine/kits/touch/TouchJoystick.h"
#include "engine/kits/touch/TouchLookArea.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Keys index `holders_` directly, so 0, negatives and values from `kKeyCodeLimit` up are turned
// away first.
bool Valid(KeyCode key) {
    const int value = static_cast<int>(key);
    return value > 0 && static_cast<std::size_t>(value) < kKeyCodeLimit;
}

}  // namespace

// --- TouchInput -----------------------------------------------------------------------------

TouchInput& TouchInput::Get() {
    return Input::System().Source<TouchInput>();
}

void TouchInput::Hold(KeyCode key) {
    if (!Valid(key)) return;
    auto& holders = holders_[static_cast<std::size_t>(key)];
    // Only the first holder presses the key. With two buttons on one key the count goes 1, 2, 1,
    // 0, and the key comes up at the last step alone.
    if (holders++ == 0) keys_.Down(key);
}

void TouchInput::Release(KeyCode key) {
    if (!Valid(key)) return;
    auto& holders = holders_[static_cast<std::size_t>(key)];
    // A release with no hold behind it, such as a finger lifting after `ReleaseAll`, must stop
    // here: the unsigned count would wrap to 255.
    if (holders == 0) return;
    if (--holders == 0) keys_.Up(key);
}

void TouchInput::Pulse(KeyCode key) {
    keys_.Pulse(key);
}

void TouchInput::SetAxis(std::string_view name, float value) {
    // `std::clamp` lets NaN through, so it is replaced before it can be stored. The last value set
    // under a name wins.
    if (std::isnan(value)) value = 0.0f;
    held_.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void TouchInput::ClearAxis(std::string_view name) {
    // The transparent comparator lets `find` take the view without building a string.
    if (auto it = held_.find(name); it != held_.end()) held_.erase(it);
}

void TouchInput::AddToFrame(std::string_view name, float amount) {
    // A single NaN would spoil the whole sum, so it is dropped. The total is not clamped, unlike a
    // held axis.
    if (std::isnan(amount)) return;
    auto it = pending_.find(name);
    if (it == pending_.end()) it = pending_.emplace(std::string(name), 0.0f).first;
    it->second += amount;
}

void TouchInput::ReleaseAll() {
    keys_.Clear();
    holders_.fill(0);
    held_.clear();
    pending_.clear();
    frame_.clear();
}

void TouchInput::Poll() {
    keys_.Poll();
    frame_ = std::move(pending_);
    // A moved-from map has no guaranteed content, so it is emptied explicitly. With no drag since
    // the last poll, `frame_` becomes empty and the drag's share falls back to 0.
    pending_.clear();
}

// The sum may pass 1: a stick at 1 and a drag of 0.5 read 1.5. A name nobody has written reads 0.
float TouchInput::Axis(std::string_view name) const {
    float value = 0.0f;
    if (auto it = held_.find(name); it != held_.end()) value += it->second;
    if (auto it = frame_.find(name); it != frame_.end()) value += it->second;
    return value;
}

// --- TouchButton ----------------------------------------------------------------------------

void TouchButton::Press() {
    TouchInput::Get().Pulse(key);
}

bool TouchButton::OnPointerDown(const PointerEvent&) {
    // However many pointers are down, the button counts as one holder. `key` must stay the same
    // meanwhile, since the release uses its value at that time.
    if (pointers_++ == 0) TouchInput::Get().Hold(key);
    return true;
}

void TouchButton::OnPointerUp(const PointerEvent&, bool) {
    // The key was held from the press; coming up over the button adds no second tap.
    if (pointers_ == 0) return;
    if (--pointers_ == 0) TouchInput::Get().Release(key);
}

void TouchButton::Let() {
    if (pointers_ == 0) return;
    // Zeroed so that the pointer-up of a finger still down finds nothing left to release.
    pointers_ = 0;
    TouchInput::Get().Release(key);
}

// --- TouchJoystick --------------------------------------------------------------------------

float TouchJoystick::PixelsPerUnit() const {
    // The same width in pixels over canvas units: a zone 300 units wide shown 600 pixels wide
    // gives 2. Without a rect or a usable size, 1 is used.
    const auto* zone = object().GetComponent<RectTransform>();
    if (!zone) return 1.0f;
    const float units = zone->rect().size.x;
    const float pixels = zone->worldRect().size.x;
    return units > 0.0f && pixels > 0.0f ? pixels / units : 1.0f;
}

bool TouchJoystick::OnPointerDown(const PointerEvent& event) {
    // One finger steers; a second one landing in the zone is not the stick's.
    if (held_) return false;
    held_ = true;
    origin_ = event.position;
    if (RectTransform* b = base.get()) {
        // Saved before the base moves, because `Let` puts it back here.
        baseHome_ = b->transform().localPosition();
        b->transform().SetPosition({origin_, b->transform().position().z});
    }
    Aim(event.position);
    return true;
}

void TouchJoystick::OnPointerDrag(const PointerEvent& event) {
    if (held_) Aim(event.position);
}

void TouchJoystick::OnPointerUp(const PointerEvent&, bool) {
    Let();
}

void TouchJoystick::Aim(glm::vec2 point) {
    // Pointer positions are in pixels, so the radius is converted: 110 units at 2 pixels each
    // reach 220 pixels. A finger 165 pixels to the right then reads 0.75, and one at 330 is cut to
    // 1.
    const float reach = std::max(radius, 1.0f) * PixelsPerUnit();
    glm::vec2 offset = (point - origin_) / reach;
    const float length = glm::length(offset);
    // Limits the length, not each part, so a full diagonal reads about 0.71 on both axes.
    if (length > 1.0f) offset /= length;
    value_ = offset;
    TouchInput& input = TouchInput::Get();
    input.SetAxis(horizontalAxis, value_.x);
    input.SetAxis(verticalAxis, value_.y);
    if (RectTransform* k = knob.get()) {
        const glm::vec2 at = origin_ + value_ * reach;
        k->transform().SetPosition({at, k->transform().position().z});
    }
}

void TouchJoystick::Let() {
    // Both lifting the finger and deactivation lead here. Without this check a second call could
    // clear an axis another control has set since.
    if (!held_) return;
    held_ = false;
    value_ = glm::vec2(0.0f);
    TouchInput& input = TouchInput::Get();
    input.ClearAxis(horizontalAxis);
    input.ClearAxis(verticalAxis);
    if (RectTransform* b = base.get()) b->transform().SetLocalPosition(baseHome_);
    if (RectTransform* k = knob.get()) {
        // As the base's child, the knob goes home with it and needs only its local offset cleared.
        if (RectTransform* b = base.get(); b && k->object().parent() == &b->object()) {
            k->transform().SetLocalPosition({0.0f, 0.0f, k->transform().localPosition().z});
        } else {
            k->transform().SetPosition({origin_, k->transform().position().z});
        }
    }
}

// --- TouchLookArea --------------------------------------------------------------------------

void TouchLookArea::OnPointerDrag(const PointerEvent& event) {
    // Dividing by density makes a drag count the same on any screen: 30 pixels at density 3 are 10
    // units, or 1.0 at sensitivity 0.1. The floor avoids dividing by zero.
    const glm::vec2 dp = event.delta / std::max(Screen::density(), 0.01f);
    TouchInput& input = TouchInput::Get();
    input.AddToFrame(horizontalAxis, dp.x * sensitivity);
    input.AddToFrame(verticalAxis, dp.y * sensitivity);
}

}  // namespace engine
