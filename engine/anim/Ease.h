#pragma once

namespace engine {

/// The shape of a motion's progress between its start and its end, shared by animation curves
/// and tweens so that one easing name means one shape everywhere.
enum class Ease {
    Linear,
    /// Slow out of the start and into the end (smoothstep): the usual feel of a pop-up.
    InOut,
    /// Quadratic ease-out, 1 - (1 - t)^2: quick at first, settling gently into the end.
    Out,
};

/// The eased fraction at normalised time `t`, clamped to 0..1: 0 at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
