#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace engine {

/// The camera noise a shake has set going. A shake cut short by a newer one stills it first:
/// the newer one may find another camera live (after a cut), and the one shaken before would
/// otherwise keep its noise for good.
class ShakenNoise {
public:
    void Start(CameraNoise& noise, float frequency, float amplitude);
    /// Sets both gains of the shaken camera back to 0, if it is still there.
    void Still();

private:
    Ref<CameraNoise> noise_;
};

}  // namespace engine
