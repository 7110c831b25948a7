#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

/// Fades a whole UI subtree, and can take it out of input: its alpha multiplies the colour of
/// every element below it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    /// Off: no control below takes a press.
    bool interactable = true;
    /// Off: the pointer passes through everything below as if it were not there, so a panel
    /// faded out to nothing stops swallowing taps.
    bool blocksRaycasts = true;

    /// The product of the alphas (each clamped to 0..1) of the enabled groups on `object` and
    /// above it.
    static float AlphaAt(const Object& object);
    /// No enabled group on `object` or above it has interaction off.
    static bool InteractableAt(const Object& object);
};

}  // namespace engine
