#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Full-screen effects for the camera on the same object, applied by the renderer.
class PostProcessSettings : public Component {
public:
    /// A share of the picture's height (0.01 is a hundredth of it); 0 is no blur.
    float blurRadius = 0.0f;
    /// 0..1: how much of the colour lookup shows; 0 is the plain image.
    float colorLookupIntensity = 0.0f;
    /// 0..1: the knee below the bloom threshold over which bloom fades in.
    float bloomSoftThreshold = 0.5f;
};

}  // namespace engine
