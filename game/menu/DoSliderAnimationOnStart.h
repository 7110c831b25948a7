#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace game {

/// A scroll list that, as it opens, shows its bottom, holds there a moment and runs up to its
/// top, with the UI's input held off meanwhile.
class DoSliderAnimationOnStart : public engine::Component {
public:
    /// The UI input dispatcher's object, remembered while input is held off.
    engine::Ref<engine::Object> _eventSystem;
    engine::Ref<engine::ScrollRect> ScrollRect;
    /// Plays on every activation when on.
    bool ActiveOnEnable = true;
    /// Seconds of the run to the top.
    float DelayTime = 0.5f;

    void OnActivate() override;
    void OnDeactivate() override;

    void ActiveScrollBarFunction();
    void StartScrollAnimation();

private:
    /// Gives input back; however the animation ends, the menu must not stay dead to input.
    void RestoreInput();
};

}  // namespace game
