#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

/// A promotion tile for other games: a picture and a download button. Each time the tile is
/// shown it draws a promoted game (or one of the default pictures), and the button opens the
/// drawn game's store page.
class CrossPromo : public engine::Component {
public:
    /// One promoted game: its pictures and its store page.
    struct Games {
        std::vector<std::shared_ptr<const engine::Sprite>> sprite;
        std::string link;
    };

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> downloadBtn;
    bool showRandomGame = true;
    std::vector<std::shared_ptr<const engine::Sprite>> defaultSprite;
    /// Opened by the button in default mode, when set, in place of a promoted game's page: a
    /// link configured beside the default pictures is the one meant for them.
    std::string defaultLink;
    std::vector<Games> games;
    int randomGameNumber = 0;

    void OnActivate() override;
    void OnFirstFrame() override;

    void OpenLink();
};

}  // namespace game
