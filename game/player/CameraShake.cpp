/*
 * Sets a camera noise's two gains and remembers that noise, so stopping zeroes the same one.
 */
#include "game/player/CameraShake.h"

namespace game {

void ShakenNoise::Start(engine::CameraNoise& noise, float frequency, float amplitude) {
    noise_ = &noise;
    noise.amplitudeGain = amplitude;
    noise.frequencyGain = frequency;
}

void ShakenNoise::Still() {
    if (engine::CameraNoise* noise = noise_.get()) {
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
    }
    // Once forgotten, a repeated call changes nothing.
    noise_ = nullptr;
}

}  // namespace game
