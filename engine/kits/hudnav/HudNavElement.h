#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/NameId.h"

namespace engine {

/// How one HUD widget shows a marker.
struct HudNavIcon {
    bool enabled = true;
    /// The sprite's name, as the UI looks sprites up.
    std::string sprite;
    glm::vec4 color{1.0f};
    /// `sprite` interned, the first time a widget shows the marker: widgets place their markers
    /// every frame.
    mutable NameId spriteId{};
};

/// Marks its object for the HUD's navigation widgets: the radar, the compass bar, the
/// off-screen indicator and the minimap. The marker stands at the object's position. While
/// active and enabled it is listed by the HUD navigation system.
class HudNavElement : public Component {
public:
    HudNavIcon radarIcon;
    HudNavIcon compassBarIcon;
    HudNavIcon indicatorIcon;
    HudNavIcon minimapIcon;

    glm::vec3 position() const;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
