/*
 * Keeps the list of navigation markers and works out where each lies from the player. Markers add
 * themselves on activation and leave on deactivation or as soon as they are doomed, so the raw
 * pointers in the list depend on those hooks. Distance, bearing and side are computed on request
 * from the current transforms, using X and Z alone.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/kits/hudnav/HudNavSystem.h"

namespace engine {

glm::vec3 HudNavElement::position() const {
    return transform().position();
}
void HudNavElement::OnActivate() {
    HudNavSystem::Get().Add(*this);
}
void HudNavElement::OnDeactivate() {
    HudNavSystem::Get().Remove(*this);
}

HudNavSystem& HudNavSystem::Get() {
    return Engine::Current().GetService<HudNavSystem>();
}

void HudNavSystem::SetPlayer(Object* player) {
    player_ = player;
}
void HudNavSystem::SetPlayer(Transform* player) {
    player_ = player ? &player->object() : nullptr;
}

Transform* HudNavSystem::player() const {
    // Looked up through the Ref at each call, so callers must handle null.
    Object* player = player_.get();
    return player ? &player->transform() : nullptr;
}

float HudNavSystem::Distance(const HudNavElement& element) const {
    Transform* from = player();
    if (!from) return 0.0f;
    glm::vec3 offset = element.position() - from->position();
    return std::hypot(offset.x, offset.z);
}

float HudNavSystem::Bearing(const HudNavElement& element) const {
    Transform* from = player();
    if (!from) return 0.0f;
    glm::vec3 ahead = from->forward();
    glm::vec3 to = element.position() - from->position();
    // +X is to the right of +Z: the cross term is positive for a marker on the right.
    float cross = ahead.z * to.x - ahead.x * to.z;
    // Cross and dot are the sine and cosine parts of the angle, scaled alike, so neither vector
    // needs normalizing. Facing +Z with a marker at +X, cross is 1 and dot 0, giving 90 degrees.
    float dot = ahead.x * to.x + ahead.z * to.z;
    // A marker at the player's own spot has no direction and counts as dead ahead.
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    float degrees = glm::degrees(std::atan2(cross, dot));
    // atan2 can return either end for a marker straight behind; folding -180 into 180 gives it one
    // value, so SideOf() sends it right.
    return degrees <= -180.0f ? 180.0f : degrees;
}

HudNavSystem::Side HudNavSystem::SideOf(const HudNavElement& element, float halfViewDegrees) const {
    float bearing = Bearing(element);
    // With a half view of 30, a bearing of -30 is still on screen, while -150 goes left.
    if (std::fabs(bearing) <= halfViewDegrees) return Side::OnScreen;
    return bearing < 0.0f ? Side::Left : Side::Right;
}

bool HudNavSystem::IsBehind(const HudNavElement& element) const {
    return std::fabs(Bearing(element)) > 90.0f;
}

void HudNavSystem::OnComponentDoomed(Component& component) {
    // A doomed marker must vanish from the HUD now, not when its hooks run at the frame's end.
    if (auto* element = TypedCast<HudNavElement>(&component, component.typeId())) Remove(*element);
}

void HudNavSystem::Add(HudNavElement& element) {
    // Adding a marker twice keeps its first place and avoids drawing it double.
    if (std::find(elements_.begin(), elements_.end(), &element) == elements_.end()) {
        elements_.push_back(&element);
    }
}

void HudNavSystem::Remove(HudNavElement& element) {
    // Does nothing for a marker not listed, so one removed when doomed can be removed again on
    // deactivation.
    std::erase(elements_, &element);
}

}  // namespace engine
