/*
 * Turns a key press into a click on the control beside it, with a record shared through an engine
 * service so that one key clicks once per frame.
 */
#include "engine/ui/KeyShortcut.h"

#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

/// The frame in which each key last clicked a shortcut.
struct ShortcutPresses final : Service {
    std::map<KeyCode, std::uint64_t> used;
};

}  // namespace

void KeyShortcut::OnFrame() {
    if (!armed_ || !Input::GetKeyDown(key)) return;
    auto* control = object().GetComponent<Selectable>();
    if (!control) return;
    auto& presses = Engine::Current().GetService<ShortcutPresses>();
    const std::uint64_t frame = Time::frameCount();
    if (auto it = presses.used.find(key); it != presses.used.end() && it->second == frame) return;
    // Returning before the key is recorded leaves it free for another shortcut in the same frame.
    if (!UiInput::IsReachable(*control)) return;
    // Recorded before the click, so the entry already stands while the click's handlers run.
    presses.used[key] = frame;
    UiInput::Click(*control);
}

}  // namespace engine
