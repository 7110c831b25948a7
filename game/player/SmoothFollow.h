#pragma once

#include <vector>

#include "engine/camera/CameraShake.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class PostProcessSettings;
class TargetGroup;
class Terrain;
class VirtualCamera;
}  // namespace engine

namespace game {

/// The game scene's camera rig: follows the player with damped height and heading, turns with
/// swipes, frames engaged enemies through the target group, and shakes the live camera.
class SmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    engine::Ref<engine::Object> mainTrans;
    engine::Ref<engine::Terrain> terrain;
    std::vector<engine::Ref<engine::VirtualCamera>> vcams;
    engine::Ref<engine::TargetGroup> targetGroup;
    engine::Ref<engine::Object> groupVcam;
    engine::Ref<engine::PostProcessSettings> camEffectsSettings;
    static engine::Ref<SmoothFollow> ins;
    engine::RoutineHandle ShakeCamera_Cor;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void OnPhysicsStep() override;

    void ChangeTargetGroup(bool add, engine::Object& target, float weight, float radius);
    void ShakeCamera(float _frequency, float _amplitude, float _duration);
    engine::VirtualCamera* GetCurrentVirtualCam() const;

private:
    engine::ShakenNoise shaken_;
};

}  // namespace game
