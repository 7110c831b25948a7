/*
 * Looks up the rect and combines the fades afresh on each call; colour alpha 0.5 under a 0.5 group
 * gives 0.25.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return object().GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
    return std::clamp(color.a, 0.0f, 1.0f) * CanvasGroup::AlphaAt(object());
}

}  // namespace engine
