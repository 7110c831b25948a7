#pragma once

#include "engine/core/Component.h"

namespace game {

/// Starts the native statistics bridge when its object is made; the object survives scene
/// loads.
class UseOfPrefListner : public engine::Component {
public:
    /// The native library's wait time that `SetWaitTimer` sets, in its own units.
    static constexpr long kWaitTime = 2700;

    void OnCreate() override;

    void SetHandler();
    void SetWaitTimer();
};

}  // namespace game
