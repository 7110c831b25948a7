/*
 * Finds the graphic under a screen point and the control that owns it, and presses that control if
 * it may take input. A press by point hit-tests, climbs from the graphic to its owner and ends in
 * Take; a press by control, or a slide, first hit-tests the centre of the control's rect. No
 * result is kept between calls: dispatchers and canvases are looked up from the scene roots each
 * time.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// "Canvas/Pause/Resume", quoted as a script writes it.
std::string QuotedPath(const Object& object) {
    std::string path;
    for (const Object* o = &object; o; o = o->parent())
        path = o->name + (path.empty() ? "" : "/") + path;
    std::string quoted = "\"";
    // A quote or backslash in a name gets a backslash in front, so it cannot end the quoted word
    // early.
    for (char c : path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// Walks back to front in reverse: the last-drawn element under the point answers first.
Graphic* HitBelow(const Object& object, glm::vec2 point) {
    if (!object.activeSelf()) return nullptr;
    // An enabled group with blocksRaycasts off takes this object and its whole subtree out of the
    // test; a disabled group has no say.
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled() && !group->blocksRaycasts) return nullptr;
    }
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = HitBelow((*it)->object(), point)) return hit;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled() || !graphic->raycastTarget) continue;
        RectTransform* rt = graphic->rectTransform();
        if (rt && rt->ContainsPoint(point)) return graphic;
    }
    return nullptr;
}

}  // namespace

bool UiInput::HasActiveDispatcher() {
    for (Object* root : Engine::Current().Roots()) {
        for (UiInputDispatcher* d : root->GetComponentsInChildren<UiInputDispatcher>()) {
            if (d->isActiveAndEnabled()) return true;
        }
    }
    return false;
}

std::vector<Canvas*> UiInput::Canvases() {
    std::vector<Canvas*> canvases;
    for (Object* root : Engine::Current().Roots()) {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
            if (canvas->enabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
        }
    }
    // The sort must be stable to keep scene order among equal sort orders. Canvases A, B, C with
    // orders 1, 0, 0 come out as B, C, A, and HitTest, going backwards, tries A, C, B.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

Graphic* UiInput::HitTest(glm::vec2 screenPoint) {
    std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.renderMode != RenderMode::ScreenSpace) continue;
        canvas.Refresh();
        if (Graphic* hit = HitBelow(canvas.object(), screenPoint)) return hit;
    }
    return nullptr;
}

bool UiInput::Click(glm::vec2 screenPoint) {
    // With no dispatcher, or no control under the point, Take is not reached and the recording
    // gets no note.
    if (!HasActiveDispatcher()) return false;
    Graphic* hit = HitTest(screenPoint);
    Selectable* control = hit ? OwnerOf(*hit) : nullptr;
    // The point was on the control, so it is reached even where its centre is covered.
    return control && Take(*control, MayTakeInput(*control));
}

bool UiInput::Click(Selectable& control) {
    return Take(control, IsReachable(control));
}

bool UiInput::Slide(Slider& slider, float value) {
    // Noted before the reachability check, so a refused slide is in the recording too.
    InputRecording::Note("slide " + QuotedPath(slider.object()) + " " +
                         InputRecording::ExactText(value));
    if (!IsReachable(slider)) return false;
    slider.SetValue(value);
    return true;
}

bool UiInput::IsReachable(const Selectable& control) {
    if (!MayTakeInput(control)) return false;
    const auto* rect = control.object().GetComponent<RectTransform>();
    if (!rect) return false;
    // Only the centre is tested. A label drawn over the control still counts if it is a child,
    // since OwnerOf climbs from it to the control.
    Graphic* top = HitTest(rect->worldRect().center());
    return top && OwnerOf(*top) == &control;
}

Selectable* UiInput::OwnerOf(const Graphic& element) {
    for (const Object* o = &element.object(); o; o = o->parent()) {
        for (Selectable* control : o->GetComponents<Selectable>()) {
            // A disabled control is passed over and the climb goes on, but one that is merely not
            // interactable still owns the element, so the press is refused, not handed to a
            // parent.
            if (control->enabled()) return control;
        }
    }
    return nullptr;
}

bool UiInput::MayTakeInput(const Selectable& control) {
    return HasActiveDispatcher() && control.isActiveAndEnabled() && control.IsInteractable();
}

// A recording notes every tap, taken or not, so a playback meets the same refusals.
bool UiInput::Take(Selectable& control, bool reachable) {
    InputRecording::Note("tap " + QuotedPath(control.object()));
    if (!reachable) return false;
    control.Press();
    return true;
}

}  // namespace engine
