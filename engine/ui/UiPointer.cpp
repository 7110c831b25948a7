/*
 * Follows each pointer by its id from press to release. Down hit-tests through UiInput and stores
 * the control that accepted the press in held_; Move and Up go to that stored control, so a drag
 * still reaches it after leaving its rect.
 */
#include "engine/ui/UiPointer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"

namespace engine {

UiPointer& UiPointer::Get() {
    return Engine::Current().GetService<UiPointer>();
}

bool UiPointer::Down(const PointerEvent& event) {
    // A pointer that went down twice without coming up (a lost release) starts afresh.
    if (Holds(event.id)) Up(event);
    if (!UiInput::HasActiveDispatcher()) return false;
    Graphic* hit = UiInput::HitTest(event.position);
    if (!hit) return false;
    Selectable* control = UiInput::OwnerOf(*hit);
    // A control that cannot take input still swallows the press, but it is not held, so the later
    // Move and Up return false.
    if (!control || !UiInput::MayTakeInput(*control)) return true;
    if (!control->OnPointerDown(event)) return false;
    held_.insert_or_assign(event.id, Ref<Selectable>(control));
    return true;
}

bool UiPointer::Move(const PointerEvent& event) {
    auto it = held_.find(event.id);
    if (it == held_.end()) return false;
    if (Selectable* control = it->second.get()) control->OnPointerDrag(event);
    return true;
}

bool UiPointer::Up(const PointerEvent& event) {
    auto it = held_.find(event.id);
    if (it == held_.end()) return false;
    Ref<Selectable> ref = it->second;
    // Let go before the control hears the release, so a handler that calls back in finds the
    // pointer free.
    held_.erase(it);
    Selectable* control = ref.get();
    if (!control) return true;
    bool click = false;
    if (UiInput::MayTakeInput(*control)) {
        Graphic* hit = UiInput::HitTest(event.position);
        click = hit && UiInput::OwnerOf(*hit) == control;
    }
    control->OnPointerUp(event, click);
    return true;
}

void UiPointer::ReleaseAll() {
    // Works on a copy, so handlers that change held_ do not disturb the loop.
    std::vector<std::pair<std::int64_t, Ref<Selectable>>> held(held_.begin(), held_.end());
    held_.clear();
    for (auto& [id, ref] : held) {
        if (Selectable* control = ref.get()) {
            PointerEvent event;
            event.id = id;
            control->OnPointerUp(event, false);
        }
    }
}

}  // namespace engine
