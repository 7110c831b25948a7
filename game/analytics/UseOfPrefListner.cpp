/*
 * Starts the native bridge's listening when the object is created and leaves the handler set-up to
 * a delayed Invoke, after listening has begun.
 */
#include "game/analytics/UseOfPrefListner.h"

#include "engine/core/SceneManager.h"
#include "game/analytics/PrefListner.h"

namespace game {

void UseOfPrefListner::OnCreate() {
    engine::KeepAcrossLoads(&object());
    PrefListner::StartListening();
    Invoke(&UseOfPrefListner::SetHandler, 1.0);
}

void UseOfPrefListner::SetHandler() {
    PrefListner::SetHandler();
}

void UseOfPrefListner::SetWaitTimer() {
    PrefListner::UpdateWaitTime(kWaitTime);
    SetHandler();
}

}  // namespace game
