#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class Object;

/// A round radar on a UI rect: the player at the centre facing up, each marker's radar icon
/// placed by its bearing and its distance over `range`. Markers beyond the range sit on the rim.
class HudNavRadar : public Component {
public:
    float range = 80.0f;
    /// Of each marker's icon, in canvas units.
    float iconSize = 44.0f;

    void OnAfterFrame() override;

private:
    std::vector<Ref<Object>> icons_;
};

/// A compass strip on a UI rect: markers within `halfViewDegrees` of the heading slide along it
/// by their bearing, and the cardinal points' children ("N", "E", "S", "W", made by the HUD)
/// slide the same way.
class HudNavCompassBar : public Component {
public:
    float halfViewDegrees = 90.0f;
    float iconSize = 40.0f;
    /// Children placed by the compass heading they name: north, east, south, west.
    std::vector<Ref<Object>> cardinals;

    void OnAfterFrame() override;

private:
    std::vector<Ref<Object>> icons_;
};

}  // namespace engine
