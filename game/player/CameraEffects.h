#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
class RenderTexture;
}  // namespace engine

namespace game {

/// The camera's own look, run on every rendered frame: saturation, lens distortion, a soft
/// blur and a pass-through effect, each a full-screen material. Its numbers are scene data that
/// nothing changes in play (the freeze's tint and blur come from the post-processing settings).
class CameraEffects : public engine::Component {
public:
    float saturationValue = 1.0f;
    /// Reads "_SaturationValue".
    std::shared_ptr<engine::Material> saturationMaterial;
    float distortionStrength = 0.1f;
    float barrelDistortion = 0.05f;
    float pincushionDistortion = 0.05f;
    /// Reads "_DistortionStrength", "_BarrelDistortion" and "_PincushionDistortion".
    std::shared_ptr<engine::Material> lensDistortMaterial;
    int blurOn = 0;
    float blurSize = 10.0f;
    /// Reads "_BlurSize" and "_Toggle".
    std::shared_ptr<engine::Material> dofBlurMaterial;
    std::shared_ptr<engine::Material> dummyEffectMaterial;
    /// Made on the first frame at the screen's size then, and kept at that size.
    std::unique_ptr<engine::RenderTexture> intermediateRT;

    CameraEffects();
    ~CameraEffects() override;

    void OnFirstFrame() override;
    void OnAfterRender(engine::RenderTexture& source, engine::RenderTexture* destination) override;
};

}  // namespace game
