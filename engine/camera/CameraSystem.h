#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Camera;
class TargetGroup;
class VirtualCamera;

/// The engine-owned registry of cameras, virtual cameras and target groups. It answers which
/// virtual camera is live and which camera is main, and drops destroyed objects from every
/// target group the moment their destruction falls due.
class CameraSystem final : public Service {
public:
    static CameraSystem& Get();

    /// The highest-priority active virtual camera; of equals, the one activated last.
    VirtualCamera* LiveCamera() const;
    bool IsLive(const VirtualCamera& camera) const;
    /// Active virtual cameras in activation order.
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

    Camera* MainCamera() const;
    /// Active cameras in drawing order: rising depth, then activation order.
    std::vector<Camera*> cameras() const;

    void OnObjectDoomed(Object& object) override;
    void OnComponentDoomed(Component& component) override;

private:
    friend class Camera;
    friend class VirtualCamera;
    friend class TargetGroup;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(TargetGroup& group);
    void Remove(TargetGroup& group);

    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<TargetGroup*> groups_;
    std::uint64_t activations_ = 0;
};

}  // namespace engine
