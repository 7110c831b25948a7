#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

/// A camera pose the main camera can take. Of the active virtual cameras, the one with the
/// highest priority is live, and the camera brain puts the main camera where it is.
class VirtualCamera : public Component {
public:
    int priority = 10;
    /// When set, the camera sits at `followOffset` from this target: the offset turns with the
    /// target's heading and keeps world up, so the camera stays behind a turning target.
    Ref<Object> follow;
    /// When set, the camera faces this target.
    Ref<Object> lookAt;
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};

    /// Active and enabled: only such a camera can be live.
    bool isActive() const { return isActiveAndEnabled(); }
    bool IsLive() const;
    /// Moves this camera's own transform to where follow and look-at put it this frame.
    void UpdatePose();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class CameraSystem;
    std::uint64_t activation_ = 0;  // rises with each activation; breaks priority ties
};

/// Shake for the virtual camera on the same object: a deterministic wobble of position and
/// turn, scaled by the amplitude gain and sped up by the frequency gain. Zero amplitude is
/// exactly still.
class CameraNoise : public Component {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    struct Offset {
        /// Metres along the camera's own axes.
        glm::vec3 position{0.0f};
        /// Pitch, yaw and roll in degrees.
        glm::vec3 eulerDegrees{0.0f};
    };
    /// At amplitude 1 the wobble stays within these per axis.
    static constexpr float kPositionAmplitude = 0.1f;
    static constexpr float kAngleAmplitude = 1.0f;

    /// Moves the wobble on by `seconds` of game time, at the current frequency gain.
    void Advance(float seconds);
    Offset Current() const;

private:
    double phase_ = 0.0;
};

}  // namespace engine
