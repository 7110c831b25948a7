#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

/// A small line that tells the player while their progress does not reach the disk: writes
/// the store holds because the file does not take them, or a file that could not be read. It
/// hides as soon as the writes land. Lives on a survivor, so it is there in every scene.
class SaveNotice : public engine::Component {
public:
    /// The panel that is shown and hidden, and the text in it.
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Text> label;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    enum class Shown { Nothing, NotSaved, NotLoaded };
    void Show(Shown shown);

    Shown shown_ = Shown::Nothing;
    int language_ = -1;
};

}  // namespace game
