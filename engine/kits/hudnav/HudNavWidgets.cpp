#include "engine/kits/hudnav/HudNavWidgets.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/kits/hudnav/HudNavSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// The `index`-th pooled icon under `parent`, made on first use; icons past the markers' count
// are switched off.
Object* PooledIcon(std::vector<Ref<Object>>& pool, std::size_t index, Object& parent, float size) {
    while (pool.size() <= index) {
        Object* icon = Object::Create("Marker" + std::to_string(pool.size()), &parent);
        icon->AddComponent<RectTransform>([size](RectTransform& r) {
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.sizeDelta = {size, size};
        });
        icon->AddComponent<Image>([](Image& i) { i.raycastTarget = false; });
        pool.emplace_back(icon);
    }
    Object* icon = pool[index].get();
    if (icon) icon->SetActive(true);
    return icon;
}

void Show(Object* icon, const HudNavIcon& look, glm::vec2 at) {
    if (!icon) return;
    auto* image = icon->GetComponent<Image>();
    image->sprite = Sprites::Find(look.sprite);
    image->color = look.color;
    icon->GetComponent<RectTransform>()->SetAnchoredPosition(at);
}

void HideFrom(std::vector<Ref<Object>>& pool, std::size_t used) {
    for (std::size_t i = used; i < pool.size(); ++i) {
        if (Object* icon = pool[i].get(); icon && icon->activeSelf()) icon->SetActive(false);
    }
}

// The player's heading in degrees clockwise from north (+Z).
float Heading(const Transform& player) {
    glm::vec3 ahead = player.forward();
    return glm::degrees(std::atan2(ahead.x, ahead.z));
}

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
        const float radius = std::min(rect->rect().size.x, rect->rect().size.y) * 0.5f - iconSize * 0.5f;
        for (const HudNavElement* element : nav.elements()) {
            if (!element->radarIcon.enabled) continue;
            const float along = std::min(nav.Distance(*element) / std::max(range, 1e-3f), 1.0f);
            const float bearing = glm::radians(nav.Bearing(*element));
            glm::vec2 at = glm::vec2(std::sin(bearing), std::cos(bearing)) * along * radius;
            Show(PooledIcon(icons_, used++, object(), iconSize), element->radarIcon, at);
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
        const float half = rect->rect().size.x * 0.5f;
        const float view = std::max(halfViewDegrees, 1.0f);
        for (const HudNavElement* element : nav.elements()) {
            if (!element->compassBarIcon.enabled) continue;
            const float bearing = nav.Bearing(*element);
            if (std::fabs(bearing) > view) continue;
            Show(PooledIcon(icons_, used++, object(), iconSize), element->compassBarIcon,
                 {bearing / view * half, 0.0f});
        }
        const float heading = Heading(*player);
        for (std::size_t i = 0; i < cardinals.size(); ++i) {
            Object* mark = cardinals[i].get();
            if (!mark) continue;
            const float bearing = Wrap(static_cast<float>(i) * 90.0f - heading);
            const bool seen = std::fabs(bearing) <= view;
            if (mark->activeSelf() != seen) mark->SetActive(seen);
            if (auto* r = mark->GetComponent<RectTransform>(); r && seen)
                r->SetAnchoredPosition({bearing / view * half, r->anchoredPosition().y});
        }
    }
    HideFrom(icons_, used);
}

}  // namespace engine
