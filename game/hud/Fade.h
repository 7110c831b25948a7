#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

/// A text that rises and fades away, then removes itself (the hit numbers over enemies).
class Fade : public engine::Component {
public:
    engine::Ref<engine::Text> txt;
    float fadeSpeed = 2.0f;

    void OnFrame() override;
};

}  // namespace game
