#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

/// Something a canvas draws over the rect of its object: the base of text and images.
class Graphic : public Component {
public:
    /// RGBA, each 0..1.
    glm::vec4 color{1.0f};
    /// Whether the pointer can land on it; off, presses fall through to what lies beneath.
    bool raycastTarget = true;

    /// The rect on the same object, or nullptr.
    RectTransform* rectTransform() const;
    /// The alpha it is drawn with: its colour's alpha times every canvas group above it.
    float EffectiveAlpha() const;
};

}  // namespace engine
