#pragma once

#include <functional>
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
    /// A clip whose samples are made the first time a device needs them. Its length is known
    /// at once, so sources time it without the work; the null backend never asks, so headless
    /// runs never pay for it. `make` must give `lengthSeconds` × `sampleRate` samples.
    static std::shared_ptr<AudioClip> Deferred(std::string name, float lengthSeconds,
                                               int sampleRate,
                                               std::function<std::vector<float>()> make);

    /// Makes a deferred clip's samples, once; nothing for any other clip. Called on the game's
    /// thread by the backends that play samples, before the clip is handed to a device.
    void Realise();

private:
    std::function<std::vector<float>()> make_;
};

}  // namespace engine
