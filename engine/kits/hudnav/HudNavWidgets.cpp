/*
 * Once a frame, after the frame's other updates, these widgets turn the navigation system's
 * markers into UI icons. Each pass walks the markers, skips those whose icon for this widget is
 * disabled, claims the next pooled icon and lets `Show` give it its look and place. A pool slot
 * belongs to no particular marker, so look and position are rewritten every frame, and `HideFrom`
 * then switches off the slots left over. When the rect, the player or (for the indicators) the
 * camera is missing, nothing is claimed and the whole pool goes dark.
 */
#include "engine/kits/hudnav/HudNavWidgets.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/kits/hudnav/HudNavSystem.h"
#include "engine/render/RenderPlan.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// The `index`-th pooled icon under `parent`, made on first use; icons past the markers' count
// are switched off.
Object* PooledIcon(std::vector<Ref<Object>>& pool, std::size_t index, Object& parent, float size) {
    // Parent and size count only when an icon is made: a later change of either does not reach
    // icons already in the pool.
    while (pool.size() <= index) {
        Object* icon = Object::Create("Marker" + std::to_string(pool.size()), &parent);
        icon->AddComponent<RectTransform>([size](RectTransform& r) {
            // Anchored to the parent's middle, so the widgets can pass offsets from the centre,
            // with (0, 0) in the middle.
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.sizeDelta = {size, size};
        });
        icon->AddComponent<Image>([](Image& i) { i.raycastTarget = false; });
        pool.emplace_back(icon);
    }
    // A slot whose object is gone gives null and is not refilled, since the loop above looks only
    // at the pool's size; callers have to cope with null.
    Object* icon = pool[index].get();
    if (icon) icon->SetActive(true);
    return icon;
}

// `layer` is the rect of the icon's parent, the same for every icon of a widget.
void Show(Object* icon, const HudNavIcon& look, glm::vec2 at, const Rect& layer) {
    if (!icon) return;
    auto* image = icon->GetComponent<Image>();
    // The id is worked out from the name once and kept in the look itself. An id other than 0 is
    // used as it stands, whatever the name says by then.
    if (look.spriteId.value() == 0) look.spriteId = NameId(look.sprite);
    const std::shared_ptr<const Sprite>& sprite = Sprites::Find(look.spriteId);
    // Compared first, so an unchanged sprite costs no shared pointer copy each frame.
    if (image->sprite != sprite) image->sprite = sprite;
    image->color = look.color;
    icon->GetComponent<RectTransform>()->SetAnchoredPosition(at, layer);
}

// An object without a RectTransform gives an empty rect instead of failing, which a plain
// `markerLayer` may need.
Rect RectOf(const Object& object) {
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->rect() : Rect{};
}

void HideFrom(std::vector<Ref<Object>>& pool, std::size_t used) {
    for (std::size_t i = used; i < pool.size(); ++i) {
        if (Object* icon = pool[i].get(); icon && icon->activeSelf()) icon->SetActive(false);
    }
}

// The player's heading in degrees clockwise from north (+Z).
float Heading(const Transform& player) {
    // With x first and z second, 0 is +Z and the angle grows towards +X: facing (1, 0, 0) gives
    // 90. Results lie in -180..180.
    glm::vec3 ahead = player.forward();
    return glm::degrees(std::atan2(ahead.x, ahead.z));
}

// Brings an angle into -180 up to but not including 180, so its size tells how far off the heading
// it lies. 270 becomes 450, then 90, then -90. `fmod` keeps the sign of its input, hence the extra
// turn for negatives: -200 becomes -20, then 340, then 160.
float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

}  // namespace

void HudNavRadar::OnAfterFrame() {
    HudNavSystem& nav = HudNavSystem::Get();
    auto* rect = object().GetComponent<RectTransform>();
    std::size_t used = 0;
    if (rect && nav.player()) {
        const Rect layer = rect->rect();
        // Half an icon is taken off so that icons on the rim stay inside the rect: a 200 by 200
        // rect with 44-unit icons leaves a radius of 78.
        const float radius = std::min(layer.size.x, layer.size.y) * 0.5f - iconSize * 0.5f;
        for (const HudNavElement* element : nav.elements()) {
            if (!element->radarIcon.enabled) continue;
            // The floor on `range` avoids dividing by zero, and the cap at 1 is what holds far
            // markers on the rim.
            const float along = std::min(nav.Distance(*element) / std::max(range, 1e-3f), 1.0f);
            const float bearing = glm::radians(nav.Bearing(*element));
            // Sine for x and cosine for y put bearing 0 straight up and 90 to the right. At half
            // the range, bearing 90 and radius 78, the icon lands at (39, 0).
            glm::vec2 at = glm::vec2(std::sin(bearing), std::cos(bearing)) * along * radius;
            Show(PooledIcon(icons_, used++, object(), iconSize), element->radarIcon, at, layer);
        }
    }
    HideFrom(icons_, used);
}

void HudNavCompassBar::OnAfterFrame() {
    HudNavSystem& nav = HudNavSystem::Get();
    auto* rect = object().GetComponent<RectTransform>();
    Transform* player = nav.player();
    std::size_t used = 0;
    if (rect && player) {
        const Rect layer = rect->rect();
        const float half = layer.size.x * 0.5f;
        // At least one degree, because the bearings below are divided by it.
        const float view = std::max(halfViewDegrees, 1.0f);
        for (const HudNavElement* element : nav.elements()) {
            if (!element->compassBarIcon.enabled) continue;
            const float bearing = nav.Bearing(*element);
            if (std::fabs(bearing) > view) continue;
            // Linear along the strip: on one 600 units wide with a 90 degree half view, a bearing
            // of 45 lands 150 units right of the middle.
            Show(PooledIcon(icons_, used++, object(), iconSize), element->compassBarIcon,
                 {bearing / view * half, 0.0f}, layer);
        }
        const float heading = Heading(*player);
        for (std::size_t i = 0; i < cardinals.size(); ++i) {
            Object* mark = cardinals[i].get();
            if (!mark) continue;
            // The index gives the compass direction, so the order of `cardinals` matters. Facing
            // east (90), north comes to -90, east to 0, and west to 180, which wraps to -180.
            const float bearing = Wrap(static_cast<float>(i) * 90.0f - heading);
            const bool seen = std::fabs(bearing) <= view;
            if (mark->activeSelf() != seen) mark->SetActive(seen);
            // Only x is driven; the mark keeps the height it was laid out at.
            if (auto* r = mark->GetComponent<RectTransform>(); r && seen)
                r->SetAnchoredPosition({bearing / view * half, r->anchoredPosition().y});
        }
    }
    HideFrom(icons_, used);
}

void HudNavMinimap::OnAfterFrame() {
    HudNavSystem& nav = HudNavSystem::Get();
    auto* rect = object().GetComponent<RectTransform>();
    Transform* player = nav.player();
    std::size_t used = 0;
    if (rect && player) {
        const glm::vec2 size = rect->rect().size;
        // A floor on each side keeps the division below finite when the two corners coincide.
        const glm::vec2 span = glm::max(worldMax - worldMin, glm::vec2(1e-3f));
        // North (+Z) up, east (+X) right, centred on the rect's pivot-free middle.
        auto toMap = [&](glm::vec3 world) {
            // The fraction across the world square is clamped, so places outside it sit on the
            // map's edge. With bounds -100..100 and a 200-unit map, x 50 and z -100 give fractions
            // 0.75 and 0, hence (50, -100).
            glm::vec2 along = (glm::vec2(world.x, world.z) - worldMin) / span;
            return (glm::clamp(along, glm::vec2(0.0f), glm::vec2(1.0f)) - 0.5f) * size;
        };
        // Offsets are scaled by the minimap's own rect but anchored in this layer, so the layer
        // has to share the map's middle.
        Object& layer = markerLayer ? *markerLayer.get() : object();
        const Rect layerRect = RectOf(layer);
        for (const HudNavElement* element : nav.elements()) {
            if (!element->minimapIcon.enabled) continue;
            Show(PooledIcon(icons_, used++, layer, iconSize), element->minimapIcon,
                 toMap(element->position()), layerRect);
        }
        if (Object* icon = playerIcon.get()) {
            if (auto* r = icon->GetComponent<RectTransform>())
                r->SetAnchoredPosition(toMap(player->position()));
            // Heading grows clockwise while a positive z rotation turns counterclockwise, hence
            // the minus sign.
            icon->transform().SetLocalEulerAngles({0.0f, 0.0f, -Heading(*player)});
        }
    }
    HideFrom(icons_, used);
}

void HudNavIndicators::OnAfterFrame() {
    HudNavSystem& nav = HudNavSystem::Get();
    auto* rect = object().GetComponent<RectTransform>();
    Camera* camera = Camera::main();
    std::size_t used = 0;
    if (rect && camera && nav.player()) {
        const Rect layer = rect->rect();
        const glm::vec2 size = layer.size;
        const ViewData view =
            ViewData::ForCamera(*camera, glm::ivec2(glm::max(size, glm::vec2(1.0f))), 1e5f);
        // The area an icon may occupy: 1920 by 1080 with a margin of 70 gives half extents of 890
        // by 470. A margin wider than the rect collapses it to the middle instead of going
        // negative.
        const glm::vec2 half = size * 0.5f,
                        inner = glm::max(half - glm::vec2(margin), glm::vec2(0.0f));
        for (const HudNavElement* element : nav.elements()) {
            if (!element->indicatorIcon.enabled) continue;
            glm::vec4 clip =
                view.viewProjection * glm::vec4(element->position() + glm::vec3(0, lift, 0), 1.0f);
            // Over |w|, a marker behind keeps the side it lies on, the nearer way round.
            const glm::vec2 ndc = glm::vec2(clip) / std::max(std::fabs(clip.w), 1e-4f);
            glm::vec2 at = ndc * half;
            // Tested against the inner rect, so a marker that is on screen but within the margin
            // band is pinned and gets an arrow too.
            const bool inView =
                clip.w > 0.0f && std::fabs(at.x) <= inner.x && std::fabs(at.y) <= inner.y;
            if (!inView) {
                // Onto the inner rect's edge, along the line from the middle.
                glm::vec2 away = glm::length(at) > 1e-3f ? at : glm::vec2(0.0f, -1.0f);
                // The smaller ratio is the edge met first. From (1780, 200) with inner (890, 470)
                // the ratios are 0.5 and 2.35, giving (890, 100). A ratio above 1 pushes a marker
                // behind the camera outwards to the edge. One dead in the middle has no direction
                // and goes straight down.
                float fit = std::min(inner.x / std::max(std::fabs(away.x), 1e-3f),
                                     inner.y / std::max(std::fabs(away.y), 1e-3f));
                at = away * fit;
            }
            Object* icon = PooledIcon(icons_, used++, object(), iconSize);
            Show(icon, element->indicatorIcon, at, layer);
            if (!icon) continue;
            // The arrow: the icon's only child, made with it.
            if (icon->transform().childCount() == 0) {
                // Made once per pooled icon, so the arrow's size and sprite are those set at that
                // moment.
                Object* arrow = Object::Create("Arrow", icon);
                arrow->AddComponent<RectTransform>([this](RectTransform& r) {
                    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
                    r.sizeDelta = glm::vec2(iconSize * 0.6f);
                });
                arrow->AddComponent<Image>([this](Image& i) {
                    i.sprite = Sprites::Find(arrowSprite);
                    i.raycastTarget = false;
                });
            }
            Object& arrow = icon->transform().GetChild(0)->object();
            // Set on every pass, because the slot may have served a marker in the other state last
            // frame.
            arrow.SetActive(!inView);
            if (!inView) {
                // The small offset keeps `normalize` from a zero vector when the inner rect has
                // collapsed to the middle.
                glm::vec2 out = glm::normalize(at + glm::vec2(1e-4f));
                arrow.GetComponent<RectTransform>()->SetAnchoredPosition(out * iconSize * 0.75f);
                // The picture points up, so pointing right, (1, 0), needs -90 degrees, which is
                // atan2(-1, 0).
                arrow.transform().SetLocalEulerAngles(
                    {0.0f, 0.0f, glm::degrees(std::atan2(-out.x, out.y))});
            }
        }
    }
    HideFrom(icons_, used);
}

}  // namespace engine
