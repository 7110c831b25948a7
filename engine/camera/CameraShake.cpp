/*
 * Shakes a camera by raising the gains of its noise, waiting, then zeroing them, with a Ref that
 * remembers which noise to still and reads empty if it is destroyed meanwhile.
 */
#include "engine/camera/CameraShake.h"

#include "engine/core/Object.h"

namespace engine {

void ShakenNoise::Start(CameraNoise& noise, float frequency, float amplitude) {
    noise_ = &noise;
    noise.amplitudeGain = amplitude;
    noise.frequencyGain = frequency;
}

Routine ShakenNoise::Shake(VirtualCamera* live, float frequency, float amplitude, float duration) {
    CameraNoise* noise = live ? live->object().GetComponent<CameraNoise>() : nullptr;
    // Returns before Start, so a noise remembered from earlier is left as it was.
    if (!noise) co_return;
    Start(*noise, frequency, amplitude);
    co_await Wait(duration);
    Still();
}

void ShakenNoise::Still() {
    if (CameraNoise* noise = noise_.get()) {
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
    }
    noise_ = nullptr;
}

}  // namespace engine
