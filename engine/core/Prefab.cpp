/*
 * Turns a stored factory into object trees through the current engine: one dormant tree shared by
 * copies of the prefab, and a fresh one for each Instantiate.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Prefab::Prefab(Factory factory) : state_(std::make_shared<State>()) {
    state_->factory = std::move(factory);
}

Object* Prefab::Template() const {
    if (!state_) return nullptr;
    // The ref goes empty with the engine that built it, so a new engine builds its own.
    if (!state_->dormant) state_->dormant = Engine::Current().BuildTemplate(state_->factory);
    return state_->dormant.get();
}

Object* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                    Object* parent) {
    if (!prefab.state_) return nullptr;
    Engine& engine = Engine::Current();
    // Creation hooks are held back until EndBuild, so the parent and pose set below are in place
    // when they run.
    engine.BeginBuild();
    Object* root = prefab.state_->factory();
    if (root) {
        if (parent) root->transform().SetParent(&parent->transform(), false);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    engine.EndBuild();
    // A hook may have destroyed the new root already, and the caller then gets nullptr.
    return root && root->IsAlive() ? root : nullptr;
}

}  // namespace engine
