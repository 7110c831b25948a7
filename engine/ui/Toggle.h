#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

/// An on/off control; a press flips it.
class Toggle : public Selectable {
public:
    /// The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;
    /// Raised with the new state whenever it changes, a programmatic change included.
    Signal<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnCreate() override { ShowState(); }

protected:
    void Press() override { SetIsOn(!isOn_); }

private:
    void ShowState();

    bool isOn_ = false;
};

}  // namespace engine
