#include "engine/camera/CameraShake.h"

namespace engine {

void ShakenNoise::Start(CameraNoise& noise, float frequency, float amplitude) {
    noise_ = &noise;
    noise.amplitudeGain = amplitude;
    noise.frequencyGain = frequency;
}

void ShakenNoise::Still() {
    if (CameraNoise* noise = noise_.get()) {
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
    }
    noise_ = nullptr;
}

}  // namespace engine
