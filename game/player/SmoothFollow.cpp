#include "game/player/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Terrain.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<SmoothFollow> SmoothFollow::ins;

namespace {

// The swipe gain the camera was tuned with is 3 at the default sensitivity of 0.5; the saved
// setting scales it from there.
constexpr float kSwipeGainAtDefault = 3.0f;
constexpr float kDefaultSensitivity = 0.5f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// From `current` toward `wanted` along the shorter way round the circle.
float LerpAngle(float current, float wanted, float t) {
    float delta = std::fmod(wanted - current, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return current + delta * Clamp01(t);
}

}  // namespace

void SmoothFollow::OnCreate() {
    if (!ins) ins = this;
}

void SmoothFollow::OnFirstFrame() {
    if (engine::Terrain* active = engine::Terrain::activeTerrain()) terrain = active;
    mainTrans = &object();
}

void SmoothFollow::OnAfterFrame() {
    engine::Object* followed = target.get();
    if (!followed) return;
    engine::Transform& rig = transform();
    const engine::Transform& aim = followed->transform();
    const float dt = engine::Time::deltaTime();

    const float wantedHeading = aim.eulerAngles().y;
    const float wantedHeight = aim.position().y + height;

    // The rig's own turn is left alone (only swipes change it), so each frame starts again from
    // it and only drifts part of the way round behind the target.
    const float heading = LerpAngle(rig.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float currentHeight = rig.position().y;
    const float newHeight =
        currentHeight + (wantedHeight - currentHeight) * Clamp01(heightDamping * dt);

    const glm::quat turn = engine::QuatFromEuler({0.0f, heading, 0.0f});
    glm::vec3 place = aim.position() - turn * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
    place.y = newHeight;
    rig.SetPosition(place);
}

void SmoothFollow::OnPhysicsStep() {
    // While the group camera frames a fight, the framing is its business, not the swipe's.
    if (groupVcam && groupVcam->activeInHierarchy()) return;
    const float gain = kSwipeGainAtDefault * GlobalData::sensitivity() / kDefaultSensitivity;
    engine::Transform& rig = transform();
    glm::vec3 euler = rig.eulerAngles();
    euler.y += gain * engine::Input::GetAxis("Mouse X");
    const glm::quat wanted = engine::QuatFromEuler(euler);
    const float t = Clamp01(engine::Time::smoothDeltaTime() * 100.0f);
    rig.SetRotation(glm::slerp(rig.rotation(), wanted, t));
}

void SmoothFollow::ChangeTargetGroup(bool add, engine::Object& target, float weight, float radius) {
    if (targetGroup) {
        if (add) {
            targetGroup->AddMember(&target, weight, radius);
        } else {
            targetGroup->RemoveMember(&target);
        }
    }
    const std::size_t members = targetGroup ? targetGroup->members.size() : 0;
    if (groupVcam) groupVcam->SetActive(members > 1);
    // Without a group camera the stick stays relative to the rig rather than to nothing.
    mainTrans = (members < 2 || !groupVcam) ? engine::Ref<engine::Object>(&object()) : groupVcam;
}

void SmoothFollow::ShakeCamera(float _frequency, float _amplitude, float _duration) {
    if (IsRunning(ShakeCamera_Cor)) {
        StopRoutine(ShakeCamera_Cor);
        shaken_.Still();
    }
    ShakeCamera_Cor =
        StartRoutine(shaken_.Shake(GetCurrentVirtualCam(), _frequency, _amplitude, _duration));
}

engine::VirtualCamera* SmoothFollow::GetCurrentVirtualCam() const {
    engine::VirtualCamera* current = nullptr;
    for (const engine::Ref<engine::VirtualCamera>& vcam : vcams) {
        if (vcam && vcam->IsLive()) current = vcam.get();
    }
    return current;
}

}  // namespace game
