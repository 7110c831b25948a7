#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace engine {

class HudNavElement;
class Object;
class Transform;

/// Where the navigation markers lie as seen from the player, for the HUD to draw. Distances
/// and bearings are measured on the ground plane: height does not move a marker round the
/// compass, and a marker on a cliff above is as near as the map says.
class HudNavSystem final : public Service {
public:
    enum class Side { OnScreen, Left, Right };

    static HudNavSystem& Get();

    void SetPlayer(Object* player);
    void SetPlayer(Transform* player);
    /// The player's transform, or nullptr when none is set or it is gone.
    Transform* player() const;

    /// Active markers in activation order.
    const std::vector<HudNavElement*>& elements() const { return elements_; }

    /// Metres on the ground plane from the player; 0 without a player.
    float Distance(const HudNavElement& element) const;
    /// Degrees from the player's heading to the marker, in (-180, 180]: 0 dead ahead, positive
    /// to the right, 180 straight behind. 0 without a player.
    float Bearing(const HudNavElement& element) const;
    /// On screen when the bearing is within `halfViewDegrees` either side of the heading;
    /// otherwise the side the indicator goes to, which for a marker behind is the nearer way
    /// round.
    Side SideOf(const HudNavElement& element, float halfViewDegrees) const;
    /// More than 90 degrees off the heading.
    bool IsBehind(const HudNavElement& element) const;

    void OnComponentDoomed(Component& component) override;

private:
    friend class HudNavElement;
    void Add(HudNavElement& element);
    void Remove(HudNavElement& element);

    Ref<Object> player_;
    std::vector<HudNavElement*> elements_;
};

}  // namespace engine
