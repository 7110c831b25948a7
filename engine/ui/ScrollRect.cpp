/*
 * Reads and writes the vertical scroll by comparing the content's bounding box with the window's
 * rect, both in the window's space. Going through world corners lets the content sit anywhere in
 * the hierarchy, at any scale. The setter moves the content's transform and stores no position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

RectTransform* ScrollRect::Window() const {
    return viewport ? viewport.get() : object().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentInWindow(const RectTransform& window) const {
    auto corners = content->WorldCorners();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : corners) {
        glm::vec2 p(window.transform().InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* window = Window();
    if (!content || !window) return 0.0f;
    Rect view = window->rect();
    Rect shown = ContentInWindow(*window);
    float hidden = shown.size.y - view.size.y;
    // Also keeps the division below from meeting zero, and the negated test catches NaN.
    if (!(hidden > 0.0f)) return 1.0f;
    return std::clamp((view.min.y - shown.min.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* window = Window();
    if (!content || !window || std::isnan(position)) return;
    Rect view = window->rect();
    Rect shown = ContentInWindow(*window);
    float hidden = shown.size.y - view.size.y;
    if (!(hidden > 0.0f)) return;
    // For a window 100 high starting at -50 and content 300 high, 200 is hidden; position 0.25
    // puts the content's bottom at -100.
    float wantedBottom = view.min.y - std::clamp(position, 0.0f, 1.0f) * hidden;
    const Transform& w = window->transform();
    // Subtracting the transformed origin removes the window's own translation and leaves a
    // world-space displacement.
    glm::vec3 step = w.TransformPoint({0.0f, wantedBottom - shown.min.y, 0.0f}) -
                     w.TransformPoint(glm::vec3(0.0f));
    content->transform().Translate(step);
}

}  // namespace engine
