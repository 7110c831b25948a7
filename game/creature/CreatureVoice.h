#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class CreatureLocomotion;
class shared;

/// A dinosaur's voice, on the first audio source of its own object: the snap of its jaws as
/// each bite strikes, and, for the island's creatures, a roar when one takes a creature as its
/// target (a bigger form that arrives with its target roars as it arrives). The dead are
/// silent. Sources play flat, so the voice fades with the distance to the
/// main camera instead: full at the camera, gone at `hearingDistance`.
class CreatureVoice : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> biteSound;
    std::shared_ptr<engine::AudioClip> roarSound;
    float hearingDistance = 45.0f;  // metres

    void OnFirstFrame() override;
    void OnFrame() override;

    /// 0..1: how loud this creature is where the main camera stands (1 with no camera).
    float Loudness() const;

private:
    void Say(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<engine::AudioSource> source_;
    engine::Ref<CreatureLocomotion> legs_;
    engine::Ref<shared> creature_;
    bool striking_ = false;
    bool hunting_ = false;
};

}  // namespace game
