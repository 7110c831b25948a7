#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// The double-reward offer on the completion panel: a plain button on the first completed
/// quest, and from the second on a counting button whose video starts by itself after 3 s.
class x2Counter : public engine::Component {
public:
    float timer = 0.0f;
    engine::Ref<engine::Object> simple2x_Button;
    engine::Ref<engine::Object> counter2x_Button;
    bool adShown = false;

    void OnActivate() override;
    void OnFrame() override;
};

}  // namespace game
