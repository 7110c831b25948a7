#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    /// Edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
};

/// The rectangle of a UI element, placed against its parent's rectangle (y up).
///
/// The element's `Transform::localPosition()` is where its pivot sits relative to the parent's
/// pivot, and it is the only stored placement: the anchored position is read and written through
/// it. So anything that moves transforms — `Transform::SetParent(parent, true)`, a tween, a
/// world-space follow — moves the rect the same way, with no second copy to fall out of step.
///
/// The fields are scene data: set them while building, before anything below is placed.
/// Assigning them later moves nothing else; the `Set...` operations instead keep this element
/// and everything below on their anchors, as a resize should.
class RectTransform : public Component {
public:
    /// The anchor box's corners, as fractions of the parent's rect.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The point of this rect that the transform's position names, as fractions of the rect.
    glm::vec2 pivot{0.5f};
    /// The rect's size minus the anchor box's size.
    glm::vec2 sizeDelta{100.0f};

    /// The pivot's offset from its reference point in the anchor box.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    /// The same, given the parent's rect (`parentRect()`), for code that places many children
    /// of one parent each frame.
    void SetAnchoredPosition(glm::vec2 position, const Rect& parent);

    /// This rect in its own space, where the pivot is the origin.
    Rect rect() const;
    /// The parent's rect in the parent's space; empty at the origin when the parent is no rect.
    Rect parentRect() const;
    /// The corners in the world: lower-left, upper-left, upper-right, lower-right. Under a
    /// screen-space canvas the world is the screen, in pixels.
    std::array<glm::vec3, 4> WorldCorners() const;
    /// The box around the world corners, in the world's x-y plane.
    Rect worldRect() const;
    /// Whether a point of the world's x-y plane falls inside this rect.
    bool ContainsPoint(glm::vec2 worldPoint) const;

    /// Resizes; everything below stays on its anchors.
    void SetSizeDelta(glm::vec2 delta);
    /// Resizes to `size` whatever the anchors, keeping the pivot where it is.
    void SetSizeWithCurrentAnchors(glm::vec2 size);
    /// Moves the anchors, keeping the anchored position and size delta, so a stretched fill
    /// follows its anchors; everything below stays on its anchors.
    void SetAnchors(glm::vec2 min, glm::vec2 max);

protected:
    /// Runs `change`, which may reshape this rect, then puts every rect below (and this one too,
    /// if `includeSelf`) back at the anchored position it had before.
    void KeepAnchored(bool includeSelf, const std::function<void()>& change);

private:
    glm::vec2 AnchorReference(const Rect& parent) const;
};

}  // namespace engine
