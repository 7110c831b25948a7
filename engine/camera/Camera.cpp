/*
 * Keeps the lists of cameras, virtual cameras and target groups, and picks the live virtual camera
 * and the main camera from them on each request. Cameras enter and leave through their activation
 * hooks, while a target group is listed from construction to destruction. After each frame's
 * movement the brain asks for the live virtual camera, lets it place itself by its follow and
 * look-at targets, adds noise to a copy of that pose and writes the result to its own transform.
 * The lists hold raw pointers, so the doom hooks take cameras out before the engine frees them.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// --- Registry -------------------------------------------------------------------------------

CameraSystem& CameraSystem::Get() {
    return Engine::Current().GetService<CameraSystem>();
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : virtualCameras_) {
        // Each activation takes a new stamp from one counter, so equal priorities still give one
        // winner. With (priority, stamp) of (10, 1), (10, 3) and (5, 4) the second wins: its stamp
        // beats the first's, and the third loses on priority before its newer stamp counts.
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->activation_ > live->activation_)) {
            live = camera;
        }
    }
    return live;
}

bool CameraSystem::IsLive(const VirtualCamera& camera) const {
    return LiveCamera() == &camera;
}

// Searches in activation order, not depth order, so of several tagged cameras the one activated
// earliest wins.
Camera* CameraSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->object().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> CameraSystem::cameras() const {
    std::vector<Camera*> ordered = cameras_;
    // The sort must be stable to keep cameras of equal depth in activation order, and it works on
    // a copy because MainCamera depends on the order of cameras_ itself.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return ordered;
}

void CameraSystem::OnObjectDoomed(Object&) {
    // The doomed object's refs already read empty, so every member that reads empty is it or
    // went before it.
    for (TargetGroup* group : groups_) group->DropDestroyed();
}

void CameraSystem::OnComponentDoomed(Component& component) {
    // Deactivation hooks wait for the end of the frame; a doomed camera must not be live or
    // main until then.
    const TypeId type = component.typeId();
    // The later OnDeactivate removes the camera again; by then std::erase finds nothing and does
    // no harm.
    if (auto* camera = TypedCast<Camera>(&component, type)) Remove(*camera);
    if (auto* virtualCamera = TypedCast<VirtualCamera>(&component, type)) Remove(*virtualCamera);
}

void CameraSystem::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}
void CameraSystem::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void CameraSystem::Add(VirtualCamera& camera) {
    // The stamp is renewed even for a camera already listed, so the latest activation wins ties.
    // Stamps start at 1, which leaves 0 for a camera that was never activated.
    camera.activation_ = ++activations_;
    if (std::find(virtualCameras_.begin(), virtualCameras_.end(), &camera) ==
        virtualCameras_.end()) {
        virtualCameras_.push_back(&camera);
    }
}
void CameraSystem::Remove(VirtualCamera& camera) {
    std::erase(virtualCameras_, &camera);
}

void CameraSystem::Add(TargetGroup& group) {
    groups_.push_back(&group);
}
void CameraSystem::Remove(TargetGroup& group) {
    std::erase(groups_, &group);
}

// --- Camera ---------------------------------------------------------------------------------

Camera* Camera::main() {
    return CameraSystem::Get().MainCamera();
}
void Camera::OnActivate() {
    CameraSystem::Get().Add(*this);
}
void Camera::OnDeactivate() {
    CameraSystem::Get().Remove(*this);
}

// --- Virtual camera -------------------------------------------------------------------------

bool VirtualCamera::IsLive() const {
    return CameraSystem::Get().IsLive(*this);
}
void VirtualCamera::OnActivate() {
    CameraSystem::Get().Add(*this);
}
void VirtualCamera::OnDeactivate() {
    CameraSystem::Get().Remove(*this);
}

void VirtualCamera::UpdatePose() {
    Transform& own = transform();
    if (Object* target = follow.get()) {
        Transform& followed = target->transform();
        glm::vec3 ahead = followed.forward();
        // Only the heading is taken, so a target that pitches or rolls does not swing the camera
        // up or down. A target facing +X gives atan2(1, 0), a quarter turn, which takes an offset
        // of (0, 0, -10) to (-10, 0, 0), still behind it.
        float yaw = std::atan2(ahead.x, ahead.z);  // +Z ahead, +X to the right
        glm::quat heading = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        own.SetPosition(followed.position() + heading * followOffset);
    }
    // Aiming comes after the move, because the direction to the target depends on where the camera
    // now stands.
    if (Object* target = lookAt.get()) own.LookAt(target->transform().position());
}

// --- Noise ----------------------------------------------------------------------------------

namespace {
// Two sines per channel with unrelated rates, so the wobble never visibly repeats.
struct Channel {
    // The rates are in cycles per unit of phase, the two phase offsets in radians.
    double slow, fast, phaseSlow, phaseFast;
};
// Entries 0 to 2 drive the position axes and 3 to 5 the angles, as Current indexes them.
constexpr Channel kChannels[6] = {
    {2.31, 5.73, 0.00, 1.70}, {2.77, 6.41, 2.10, 0.40}, {1.93, 7.13, 4.20, 3.30},
    {2.59, 6.07, 1.10, 5.20}, {3.07, 5.29, 3.70, 2.60}, {2.13, 7.87, 5.60, 0.90},
};

// The weights 0.6 and 0.4 add up to 1, so the result stays within -1..1 and the amplitude
// constants are true limits.
float Wobble(const Channel& c, double phase) {
    constexpr double tau = 2.0 * std::numbers::pi;
    return static_cast<float>(0.6 * std::sin(tau * c.slow * phase + c.phaseSlow) +
                              0.4 * std::sin(tau * c.fast * phase + c.phaseFast));
}
}  // namespace

void CameraNoise::Advance(float seconds) {
    // The phase is accumulated rather than computed as time times gain, so a change of
    // frequencyGain alters the speed from here on without making the wobble jump.
    phase_ += static_cast<double>(seconds) * frequencyGain;
}

CameraNoise::Offset CameraNoise::Current() const {
    Offset offset;
    if (amplitudeGain == 0.0f) return offset;
    // Reads the phase without moving it, so repeated calls between two Advance calls agree. An
    // amplitudeGain of 2 allows up to 0.2 of position and 2 degrees of turn per axis.
    for (int axis = 0; axis < 3; ++axis) {
        offset.position[axis] =
            amplitudeGain * kPositionAmplitude * Wobble(kChannels[axis], phase_);
        offset.eulerDegrees[axis] =
            amplitudeGain * kAngleAmplitude * Wobble(kChannels[axis + 3], phase_);
    }
    return offset;
}

// --- Brain ----------------------------------------------------------------------------------

VirtualCamera* CameraBrain::activeVirtualCamera() const {
    return active_.get();
}

void CameraBrain::OnAfterFrame() {
    VirtualCamera* live = CameraSystem::Get().LiveCamera();
    // Stored before the null check, so activeVirtualCamera reads empty once no virtual camera is
    // live.
    active_ = live;
    if (!live) return;
    live->UpdatePose();
    // Noise goes onto these copies and never into the virtual camera's own transform; otherwise
    // each frame's shake would build on the last for a camera without targets.
    glm::vec3 position = live->transform().position();
    glm::quat rotation = live->transform().rotation();
    auto* noise = live->object().GetComponent<CameraNoise>();
    if (noise && noise->isActiveAndEnabled()) {
        noise->Advance(Time::deltaTime());
        CameraNoise::Offset offset = noise->Current();
        // The offset is turned into world space with the rotation as it was before the noise, so
        // this line must precede the next.
        position += rotation * offset.position;
        rotation = rotation * QuatFromEuler(offset.eulerDegrees);
    }
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

// --- Target group ---------------------------------------------------------------------------

TargetGroup::TargetGroup() {
    // Registered from birth, active or not: a destroyed member must leave every group.
    if (Engine::HasCurrent()) {
        // Kept so that the destructor can unregister without Engine::Current, which aborts when no
        // engine is running. It stays null for a group made without an engine.
        registry_ = &CameraSystem::Get();
        registry_->Add(*this);
    }
}

TargetGroup::~TargetGroup() {
    if (registry_) registry_->Remove(*this);
}

void TargetGroup::AddMember(Object* target, float weight, float radius) {
    // Adding an existing member again changes nothing: it keeps its first weight and radius.
    if (!target || !target->IsAlive() || FindMember(target) >= 0) return;
    members.push_back({Ref<Object>(target), weight, radius});
}

void TargetGroup::AddMember(Transform& target, float weight, float radius) {
    AddMember(&target.object(), weight, radius);
}

void TargetGroup::RemoveMember(const Object* target) {
    int index = FindMember(target);
    if (index >= 0) members.erase(members.begin() + index);
}

int TargetGroup::FindMember(const Object* target) const {
    // Without this check a null target would match a member whose ref has gone empty.
    if (!target) return -1;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].target.get() == target) return static_cast<int>(i);
    }
    return -1;
}

bool TargetGroup::IsEmpty() const {
    return std::none_of(members.begin(), members.end(),
                        [](const Member& m) { return m.weight > 0.0f && m.target; });
}

glm::vec3 TargetGroup::Center() const {
    glm::vec3 sum(0.0f);
    float weights = 0.0f;
    for (const Member& m : members) {
        Object* target = m.target.get();
        // Skipping weights of zero or less keeps the divisor positive and agrees with what IsEmpty
        // counts. Weight 1 at x = 0 and weight 3 at x = 8 give 24 / 4 = 6.
        if (!target || m.weight <= 0.0f) continue;
        sum += target->transform().position() * m.weight;
        weights += m.weight;
    }
    return weights > 0.0f ? sum / weights : transform().position();
}

TargetGroup::Sphere TargetGroup::BoundingSphere() const {
    Sphere sphere{Center(), 0.0f};
    for (const Member& m : members) {
        Object* target = m.target.get();
        if (!target || m.weight <= 0.0f) continue;
        // With the centre at x = 6, a member at 0 with radius 1 reaches 7 and one at 8 with radius
        // 1 reaches 3, so the sphere's radius is 7. The centre stays the weighted one, so this
        // need not be the smallest enclosing sphere.
        float reach = glm::length(target->transform().position() - sphere.center) + m.radius;
        sphere.radius = std::max(sphere.radius, reach);
    }
    return sphere;
}

void TargetGroup::DropDestroyed() {
    std::erase_if(members, [](const Member& m) { return !m.target; });
}

}  // namespace engine
