/*
 * Keeps the body registered with the physics world while active; removal needs a current engine.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnActivate() {
    Physics::World().Add(*this);
}

void Rigidbody::OnDeactivate() {
    if (Engine::HasCurrent()) Physics::World().Remove(*this);
}

}  // namespace engine
