#pragma once

#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

/// Sits on the main camera and, after every frame's movement, puts it at the live virtual
/// camera's pose plus that camera's noise. With no live virtual camera it leaves it alone.
/// Changes of live camera are cuts.
class CameraBrain : public Component {
public:
    /// The virtual camera the last frame followed, or nullptr.
    VirtualCamera* activeVirtualCamera() const;

    void OnAfterFrame() override;

private:
    Ref<VirtualCamera> active_;
};

}  // namespace engine
