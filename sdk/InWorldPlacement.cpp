/*
 * Tracks active placements and queues interactions with them in a registry belonging to the
 * current engine. Placements enter and leave it as they switch on and off, and queued interactions
 * wait until they are taken.
 */
#include "sdk/InWorldPlacement.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace sdk {

void InWorldPlacement::Interact() {
    // Get needs a current engine; without one the interaction is dropped.
    if (!engine::Engine::HasCurrent()) return;
    PlacementRegistry::Get().interactions_.emplace_back(this);
}

void InWorldPlacement::OnActivate() {
    PlacementRegistry::Get().Add(*this);
}

void InWorldPlacement::OnDeactivate() {
    if (engine::Engine::HasCurrent()) PlacementRegistry::Get().Remove(*this);
}

PlacementRegistry& PlacementRegistry::Get() {
    return engine::Engine::Current().GetService<PlacementRegistry>();
}

std::vector<engine::Ref<InWorldPlacement>> PlacementRegistry::TakeInteractions() {
    return std::exchange(interactions_, {});
}

void PlacementRegistry::Add(InWorldPlacement& placement) {
    // Removing first keeps one entry per placement; adding it again moves it to the end.
    Remove(placement);
    active_.emplace_back(&placement);
}

void PlacementRegistry::Remove(const InWorldPlacement& placement) {
    std::erase_if(active_, [&placement](const engine::Ref<InWorldPlacement>& ref) {
        return !ref || ref.get() == &placement;
    });
}

void PlacementRegistry::OnComponentDoomed(engine::Component& component) {
    auto gone = [&component](const engine::Ref<InWorldPlacement>& ref) {
        return !ref || static_cast<engine::Component*>(ref.get()) == &component;
    };
    std::erase_if(active_, gone);
    // Deactivation leaves queued interactions in place, so a doomed placement must be taken out
    // here too.
    std::erase_if(interactions_, gone);
}

}  // namespace sdk
