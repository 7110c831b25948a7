/*
 * Turns key and axis events from several sources into one settled state per frame. Sources keep
 * their keys in a KeyLatch, whose Poll moves fresh presses into view. InputSystem::PollInput polls
 * the sources, merges their keys and axes, and keeps the last frame's keys so that presses and
 * releases show as differences. The game reads that merged state through Input, while scripted
 * presses and axis changes are also noted in the recording.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// Gives 0 for a key out of range, which is also a real slot, so callers must test `valid` before
// using the index.
std::size_t Slot(KeyCode key, bool& valid) {
    const int value = static_cast<int>(key);
    valid = value >= 0 && static_cast<std::size_t>(value) < kKeyCodeLimit;
    return valid ? static_cast<std::size_t>(value) : 0;
}

}  // namespace

// --- KeyLatch -------------------------------------------------------------------------------

void KeyLatch::Down(KeyCode key) {
    bool valid;
    std::size_t i = Slot(key, valid);
    if (!valid) return;
    down_.set(i);
    // Kept apart from down_ so that Up cannot erase it: Down, Up, Poll still reads as held until
    // the following Poll.
    pending_.set(i);
}

void KeyLatch::Up(KeyCode key) {
    bool valid;
    std::size_t i = Slot(key, valid);
    if (valid) down_.reset(i);
}

void KeyLatch::Pulse(KeyCode key) {
    bool valid;
    std::size_t i = Slot(key, valid);
    if (valid) pending_.set(i);
}

void KeyLatch::Poll() {
    // Replaces the old set, not adds to it, so a pulse lasts for exactly one poll.
    seen_ = pending_;
    pending_.reset();
}

void KeyLatch::Clear() {
    down_.reset();
    pending_.reset();
    seen_.reset();
}

bool KeyLatch::IsHeld(KeyCode key) const {
    bool valid;
    std::size_t i = Slot(key, valid);
    return valid && (down_[i] || seen_[i]);
}

InputSource::KeySet InputSource::HeldKeys() const {
    KeySet held;
    for (std::size_t i = 0; i < kKeyCodeLimit; ++i) held[i] = IsHeld(static_cast<KeyCode>(i));
    return held;
}

// --- Sources --------------------------------------------------------------------------------

void ScriptedInput::Press(KeyCode key) {
    // A pulse never sets down_, so a press needs no matching Release.
    keys_.Pulse(key);
    InputRecording::Note("press " + std::string(KeyCodeName(key)));
}
void ScriptedInput::Hold(KeyCode key) {
    keys_.Down(key);
}
void ScriptedInput::Release(KeyCode key) {
    keys_.Up(key);
}

void ScriptedInput::HoldAxis(std::string_view name, float value) {
    // clamp would let NaN through unchanged.
    if (std::isnan(value)) value = 0.0f;
    value = std::clamp(value, -1.0f, 1.0f);
    axes_.insert_or_assign(std::string(name), value);
    // Noted after clamping, so an asked-for 3 is recorded as the 1 that took effect.
    InputRecording::Note("hold " + std::string(name) + " " + InputRecording::ExactText(value));
}

void ScriptedInput::ReleaseAxis(std::string_view name) {
    if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
    InputRecording::Note("release " + std::string(name));
}

void ScriptedInput::ReleaseAll() {
    keys_.Clear();
    axes_.clear();
}

float ScriptedInput::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// Either key of a side counts once and opposite sides cancel: D with RightArrow gives 1, A with D
// gives 0.
float KeyboardInput::Pair(KeyCode negative, KeyCode negativeAlt, KeyCode positive,
                          KeyCode positiveAlt) const {
    float value = 0.0f;
    if (IsHeld(positive) || IsHeld(positiveAlt)) value += 1.0f;
    if (IsHeld(negative) || IsHeld(negativeAlt)) value -= 1.0f;
    return value;
}

float KeyboardInput::Axis(std::string_view name) const {
    if (name == "Horizontal") {
        return Pair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    }
    if (name == "Vertical") {
        return Pair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    }
    return 0.0f;
}

// --- InputSystem ----------------------------------------------------------------------------

InputSource& InputSystem::Attach(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

void InputSystem::Detach(InputSource& source) {
    // Destroys the source, so the caller's reference dangles afterwards. A source that is not
    // attached changes nothing.
    std::erase_if(sources_, [&](const auto& owned) { return owned.get() == &source; });
}

void InputSystem::PollInput() {
    for (auto& source : sources_) source->Poll();
    // Must be saved before held_ is rebuilt, or GetKeyDown and GetKeyUp would have no earlier
    // frame to compare with.
    previous_ = held_;
    held_.reset();
    for (const auto& source : sources_) held_ |= source->HeldKeys();
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
        float strongest = 0.0f;
        for (const auto& source : sources_) {
            float value = std::clamp(source->Axis(kAxes[a]), -1.0f, 1.0f);
            // The strict test leaves a tie with the source attached first: 1 then -1 settles on 1.
            // A NaN fails the comparison and is passed over.
            if (std::fabs(value) > std::fabs(strongest)) strongest = value;
        }
        axes_[a] = strongest;
    }
}

float InputSystem::GetAxis(std::string_view name) const {
    for (std::size_t a = 0; a < kAxes.size(); ++a) {
        if (kAxes[a] == name) return axes_[a];
    }
    // A misspelt axis would otherwise fail silently every frame; say so once.
    if (reportedAxes_.insert(std::string(name)).second) {
        Log::Error("input: unknown axis \"" + std::string(name) + "\"");
    }
    return 0.0f;
}

bool InputSystem::GetKey(KeyCode key) const {
    return InRange(key) && held_[Index(key)];
}

// A key held in frames 5 to 7 is down only in frame 5, and GetKeyUp answers true only in frame 8.
bool InputSystem::GetKeyDown(KeyCode key) const {
    return InRange(key) && held_[Index(key)] && !previous_[Index(key)];
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return InRange(key) && !held_[Index(key)] && previous_[Index(key)];
}

InputSystem& Input::System() {
    return Engine::Current().GetService<InputSystem>();
}

}  // namespace engine
