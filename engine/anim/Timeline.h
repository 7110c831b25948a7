#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A time range on a track, in seconds from the start of the timeline: live from `start` up to
/// (not including) `end`. A clip that reaches the end of the timeline stays live while the
/// timeline holds its last frame.
struct TimelineClip {
    double start = 0.0;
    double end = 0.0;
};

/// A pose of the target at a time; between keys position and rotation are interpolated.
struct TransformKey {
    double time = 0.0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Moves and turns its target (local position and rotation) through the keys, which are in
/// time order. Before the first key it holds the first pose, after the last key the last.
struct TransformTrack {
    /// The binding that names the target on the director.
    std::string binding{};
    std::vector<TransformKey> keys{};
};

/// Its target is active during its clips and inactive outside them.
struct ActivationTrack {
    std::string binding{};
    std::vector<TimelineClip> clips{};
};

/// One shot of a camera-cut track: the bound camera object is live during the clip.
struct CameraCut {
    double start = 0.0;
    double end = 0.0;
    /// The binding that names the camera object on the director.
    std::string camera{};
};

/// Cuts between camera objects: during a clip its camera is active and every other camera of
/// the track is inactive. Between clips the last cut stays.
struct CameraCutTrack {
    std::vector<CameraCut> clips{};
};

/// A timeline: shared, read-only data that directors play. Tracks name their targets by
/// binding, and each director binds those names to objects of its own, so one asset can serve
/// several copies of a scene or prefab.
struct TimelineAsset {
    double duration = 0.0;
    std::vector<TransformTrack> transformTracks{};
    std::vector<ActivationTrack> activationTracks{};
    std::vector<CameraCutTrack> cameraCutTracks{};
};

}  // namespace engine
