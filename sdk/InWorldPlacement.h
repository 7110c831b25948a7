#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/MeshRenderer.h"

namespace sdk {

/// A board of the world that the in-world ad service fills: a flat rectangle of `width` ×
/// `height` metres in its object's local x-y plane, centred on the object, whose `surface`
/// shows the ad's picture. The service sees every active placement of the current engine.
class InWorldPlacement : public engine::Component {
public:
    std::string placementId;
    float width = 4.0f;
    float height = 2.0f;
    /// The renderer whose material's "_MainTex" the served ad's picture goes into.
    engine::Ref<engine::MeshRenderer> surface;

    /// The player interacted with the board (tapped it, walked into it): the service counts a
    /// click if it has an ad in it.
    void Interact();

    void OnActivate() override;
    void OnDeactivate() override;
};

/// The active placements of one engine, in the order they became active, and the interactions
/// not yet handed to the service.
class PlacementRegistry final : public engine::Service {
public:
    static PlacementRegistry& Get();

    const std::vector<engine::Ref<InWorldPlacement>>& active() const { return active_; }
    /// The interactions since the last call, oldest first.
    std::vector<engine::Ref<InWorldPlacement>> TakeInteractions();

    void OnComponentDoomed(engine::Component& component) override;

private:
    friend class InWorldPlacement;
    void Add(InWorldPlacement& placement);
    void Remove(const InWorldPlacement& placement);

    std::vector<engine::Ref<InWorldPlacement>> active_;
    std::vector<engine::Ref<InWorldPlacement>> interactions_;
};

}  // namespace sdk
