#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The ear of the scene, usually on the main camera. Its volume is the master volume of every
/// source in the current engine.
class AudioListener : public Component {
public:
    /// 0..1, 1 by default.
    static float volume();
    /// Clamped to 0..1; sounds already playing follow by the end of the frame.
    static void SetVolume(float volume);
};

}  // namespace engine
