/*
 * Clamps the time, then shapes it: 0.25 gives 0.25 for Linear, 0.15625 for InOut, 0.4375 for Out.
 */
#include "engine/anim/Ease.h"

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOut:
            return t * t * (3.0f - 2.0f * t);
        case Ease::Out:
            return t * (2.0f - t);
    }
    return t;
}

}  // namespace engine
