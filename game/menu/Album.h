#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
}

namespace game {

class Menu_UI_Manager;

/// A roster dinosaur's facts, shown by the menu's album panel.
class Album : public engine::Component {
public:
    /// Taken from `Menu_UI_Manager::ins` on the first frame.
    engine::Ref<Menu_UI_Manager> ui;
    std::shared_ptr<const engine::Sprite> playerSprite;
    /// The internal name and the facts in English; the shown words are their translations.
    std::string name, period, when, where, length, height, weight, diet, posture;

    void OnFirstFrame() override;

    /// Writes the picture and the facts, in the saved language, into the album panel.
    void SetAlbum();
};

}  // namespace game
