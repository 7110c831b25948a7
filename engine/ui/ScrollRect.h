#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A window onto content taller than it. The scroll position is read from where the content
/// sits, so dragging, tweening or laying out the content is reflected with nothing to sync.
class ScrollRect : public Component {
public:
    /// What scrolls.
    Ref<RectTransform> content;
    /// The visible window; the scroll rect's own rect when empty.
    Ref<RectTransform> viewport;

    /// 0 with the content's bottom edge shown, 1 with its top; clamped to 0..1. Content that
    /// fits the window reads 1.
    float verticalNormalizedPosition() const;
    /// Moves the content to the position, clamped to 0..1. Content that fits is not moved, nor
    /// is it by NaN.
    void SetVerticalNormalizedPosition(float position);

private:
    RectTransform* Window() const;
    /// The content's box in the window's space.
    Rect ContentInWindow(const RectTransform& window) const;
};

}  // namespace engine
