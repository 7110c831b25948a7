/*
 * Turns a screen size into the size, scale and position of a screen-space root rect. SetScreenSize
 * stores the numbers and calls Refresh, which takes the pixels per unit from effectiveScale and
 * writes rect and transform. A public field changed later has no effect on either until Refresh
 * runs again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Canvas::Canvas() {
    anchorMin = anchorMax = glm::vec2(0.0f);
    sizeDelta = screenSize_;
}

void Canvas::SetScreenSize(float width, float height, float density) {
    screenSize_ = {width, height};
    density_ = std::isfinite(density) && density > 0.0f ? density : 1.0f;
    Refresh();
}

float Canvas::effectiveScale() const {
    float scale = scaleFactor;
    if (scaleMode == ScaleMode::ScaleWithScreenSize) {
        // A minimised window reports no size; keep the scale finite.
        glm::vec2 ratio =
            glm::max(screenSize_, glm::vec2(1.0f)) / glm::max(referenceResolution, glm::vec2(1.0f));
        float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Averaging logarithms blends geometrically: 3840x1080 against 1920x1080 gives ratios 2
        // and 1, logs 1 and 0, so a match of 0.5 yields exp2(0.5), about 1.41.
        scale = std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
    } else if (scaleMode == ScaleMode::ConstantPhysicalSize) {
        scale = scaleFactor * density_;
    }
    return std::isfinite(scale) && scale > 1e-6f ? scale : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    for (Object* o = object().parent(); o; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
    }
    return true;
}

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpace || !IsRootCanvas()) return;
    float scale = effectiveScale();
    glm::vec2 screen = glm::max(screenSize_, glm::vec2(1.0f));
    glm::vec2 delta = screen / scale - (anchorMax - anchorMin) * parentRect().size;
    // Re-placing everything below on an unchanged size would only gather rounding.
    if (delta != sizeDelta) SetSizeDelta(delta);

    Transform& t = transform();
    Transform* parent = t.parent();
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it, so one unit still covers `scale` pixels; the
    // floor prevents division by zero.
    t.SetLocalScale(glm::vec3(scale, scale, 1.0f) / glm::max(parentScale, glm::vec3(1e-12f)));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Puts the lower-left corner at the world origin: pivot 0.5 on 1920 pixels sits at 960.
    t.SetPosition(glm::vec3(pivot * screen, 0.0f));
}

}  // namespace engine
