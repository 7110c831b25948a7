#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

/// The camera noise a shake has set going. A shake cut short by a newer one stills it first:
/// the newer one may find another camera live (after a cut), and the one shaken before would
/// otherwise keep its noise for good.
class ShakenNoise {
public:
    void Start(CameraNoise& noise, float frequency, float amplitude);
    /// A routine for the owner to start: shakes `live`'s noise for `duration` seconds of game
    /// time, then stills it. No camera, or one without noise, shakes nothing.
    Routine Shake(VirtualCamera* live, float frequency, float amplitude, float duration);
    /// Sets both gains of the shaken camera back to 0, if it is still there.
    void Still();

private:
    Ref<CameraNoise> noise_;
};

}  // namespace engine
