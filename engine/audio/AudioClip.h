#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound: a name, its length and rate, and its mono samples when it has them. A clip may
/// carry a length alone, which is all the null backend needs. Clips are shared: sources hold
/// them by `shared_ptr`.
class AudioClip {
public:
    std::string name;
    /// Seconds.
    float length = 0.0f;
    /// Samples per second.
    int sampleRate = 44100;
    /// Mono samples in -1..1; empty for a clip known by its length only.
    std::vector<float> samples;

    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds,
                                             int sampleRate = 44100);
    /// The length follows from the samples and the rate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate = 44100);
};

}  // namespace engine
