/*
 * Builds two-key curves and samples them, blending the neighbouring keys' values by the eased
 * fraction between their times.
 */
#include "engine/anim/Curve.h"

#include <algorithm>

namespace engine {

Curve Curve::FromTo(const glm::vec3& from, const glm::vec3& to, Ease ease) {
    return Curve{{{0.0f, from}, {1.0f, to}}, ease};
}

Curve Curve::FromTo(float from, float to, Ease ease) {
    return FromTo(glm::vec3(from), glm::vec3(to), ease);
}

glm::vec3 Curve::Evaluate(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t inside the keys' range, so the first later key has a predecessor:
    // t 0.75 among keys 0, 0.5, 1 gives fraction 0.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float at, const CurveKey& key) { return at < key.time; });
    const CurveKey& b = *after;
    const CurveKey& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return glm::mix(a.value, b.value, EaseValue(ease, (t - a.time) / span));
}

}  // namespace engine
