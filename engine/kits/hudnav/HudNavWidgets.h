#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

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

/// A north-up map on a UI rect: the world square `worldMin`..`worldMax` fills the rect, and
/// each marker's minimap icon sits at its place on it. The icons go under `markerLayer` (the
/// minimap itself when unset), and `playerIcon`, made by the HUD after that layer so it draws on
/// top, follows the player and turns to its heading.
class HudNavMinimap : public Component {
public:
    glm::vec2 worldMin{-100.0f};
    glm::vec2 worldMax{100.0f};
    float iconSize = 36.0f;
    Ref<Object> markerLayer;
    Ref<Object> playerIcon;

    void OnAfterFrame() override;

private:
    std::vector<Ref<Object>> icons_;
};

/// Indicators over a full-screen UI rect for the markers, seen through the main camera: a
/// marker in view gets its indicator icon `lift` metres above it; one out of view (or behind)
/// is pinned to the nearest screen edge, `margin` units in, with an arrow child pointing out
/// towards it.
class HudNavIndicators : public Component {
public:
    float lift = 2.5f;
    float margin = 70.0f;
    float iconSize = 56.0f;
    /// The picture of the edge arrows, by name, pointing up.
    std::string arrowSprite;

    void OnAfterFrame() override;

private:
    std::vector<Ref<Object>> icons_;
};

}  // namespace engine
