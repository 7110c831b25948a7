/*
 * Derives rectangles from anchors, pivot and sizeDelta on demand. A rect's size needs its
 * parent's, so rect and parentRect call each other up the tree until a parent is missing or has no
 * rect. Changes made through the setters run inside KeepAnchored, because a stored local position
 * stays put while the reference point it is measured from moves.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

using Placements = std::vector<std::pair<RectTransform*, glm::vec2>>;

// Descends through objects without a rect too, so rects beneath a plain transform are also
// restored.
void CollectPlacements(const Transform& parent, Placements& out) {
    for (Transform* child : parent.children()) {
        if (auto* rt = child->object().GetComponent<RectTransform>()) {
            out.emplace_back(rt, rt->anchoredPosition());
        }
        CollectPlacements(*child, out);
    }
}

}  // namespace

Rect RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    auto* rt = parent->object().GetComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // With anchors 0.25 and 0.75, a parent 400 wide and sizeDelta 20, the width is 0.5 * 400 + 20
    // = 220; pivot 0.5 then puts the left edge at -110.
    glm::vec2 size = (anchorMax - anchorMin) * parentRect().size + sizeDelta;
    return {-pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    glm::vec2 boxMin = parent.min + anchorMin * parent.size;
    glm::vec2 boxMax = parent.min + anchorMax * parent.size;
    // The pivot also picks the point within the anchor box: a box from -200 to 200 with pivot 0.25
    // gives -100.
    return glm::mix(boxMin, boxMax, pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    SetAnchoredPosition(position, parentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position, const Rect& parent) {
    glm::vec2 local = AnchorReference(parent) + position;
    const glm::vec3 current = transform().localPosition();
    // Anchors work in x and y only, so the depth is carried over.
    transform().SetLocalPosition({local.x, local.y, current.z});
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    glm::mat4 toWorld = transform().localToWorld();
    auto corner = [&](float x, float y) {
        return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f));
    };
    return {corner(r.min.x, r.min.y), corner(r.min.x, r.max().y), corner(r.max().x, r.max().y),
            corner(r.max().x, r.min.y)};
}

Rect RectTransform::worldRect() const {
    auto corners = WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    // Rotation can make any corner the extreme one, so all four are compared.
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsPoint(glm::vec2 worldPoint) const {
    // A rect squashed to nothing has no inverse and takes no point; the NaNs compare false.
    glm::vec3 local = transform().InverseTransformPoint(glm::vec3(worldPoint, 0.0f));
    return rect().Contains(glm::vec2(local));
}

void RectTransform::KeepAnchored(bool includeSelf, const std::function<void()>& change) {
    Placements kept;
    // Positions must be read before the change, while the old rects still define their reference
    // points.
    if (includeSelf) kept.emplace_back(this, anchoredPosition());
    CollectPlacements(transform(), kept);
    change();
    // A rect's size never depends on where its parent sits, so the order of the restores does
    // not matter.
    for (auto& [rt, position] : kept) rt->SetAnchoredPosition(position);
}

void RectTransform::SetSizeDelta(glm::vec2 delta) {
    // This rect's own reference point depends on its parent, anchors and pivot, not on sizeDelta,
    // so only the rects below need restoring.
    KeepAnchored(false, [&] { sizeDelta = delta; });
}

void RectTransform::SetSizeWithCurrentAnchors(glm::vec2 size) {
    // Inverts the sum in rect(): a width of 300 stretched across a parent of 400 needs a delta of
    // -100.
    SetSizeDelta(size - (anchorMax - anchorMin) * parentRect().size);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    KeepAnchored(true, [&] {
        anchorMin = min;
        anchorMax = max;
    });
}

}  // namespace engine
