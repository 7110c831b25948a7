#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Ease.h"

namespace engine {

/// One key of a `Curve`: a value at a normalised time (0 is the start, 1 the end).
struct CurveKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// A value over normalised time, as a short list of keys in time order. Before the first key it
/// holds the first value, after the last key the last. Scalar properties read `value.x`.
struct Curve {
    std::vector<CurveKey> keys{};
    Ease ease = Ease::Linear;

    /// From `from` at 0 to `to` at 1.
    static Curve FromTo(const glm::vec3& from, const glm::vec3& to, Ease ease = Ease::Linear);
    static Curve FromTo(float from, float to, Ease ease = Ease::Linear);

    /// The value at `t`; an empty curve gives zero.
    glm::vec3 Evaluate(float t) const;
};

}  // namespace engine
