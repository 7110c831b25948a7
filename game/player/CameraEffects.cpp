#include "game/player/CameraEffects.h"

#include "engine/app/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace game {

CameraEffects::CameraEffects() = default;

CameraEffects::~CameraEffects() = default;

void CameraEffects::OnFirstFrame() {
    intermediateRT = std::make_unique<engine::RenderTexture>(engine::Screen::width(),
                                                             engine::Screen::height(), false);
}

void CameraEffects::OnAfterRender(engine::RenderTexture& source,
                                  engine::RenderTexture* destination) {
    // A camera made during this frame renders before its first frame: its picture goes out as
    // it was drawn this once.
    if (!intermediateRT) return;
    // A pass whose material the scene left out is skipped in place, and copies across.
    if (saturationMaterial) {
        saturationMaterial->SetFloat("_SaturationValue", saturationValue);
        engine::Graphics::Blit(source, &source, saturationMaterial.get());
    }
    if (lensDistortMaterial) {
        lensDistortMaterial->SetFloat("_DistortionStrength", distortionStrength);
        lensDistortMaterial->SetFloat("_BarrelDistortion", barrelDistortion);
        lensDistortMaterial->SetFloat("_PincushionDistortion", pincushionDistortion);
        engine::Graphics::Blit(source, &source, lensDistortMaterial.get());
    }
    if (dofBlurMaterial) {
        dofBlurMaterial->SetFloat("_BlurSize", blurSize);
        dofBlurMaterial->SetFloat("_Toggle", static_cast<float>(blurOn));
        engine::Graphics::Blit(source, &source, dofBlurMaterial.get());
    }
    if (dummyEffectMaterial) engine::Graphics::Blit(source, &source, dummyEffectMaterial.get());
    engine::Graphics::Blit(source, intermediateRT.get(), dummyEffectMaterial.get());
    engine::Graphics::Blit(*intermediateRT, destination, dofBlurMaterial.get());
}

}  // namespace game
