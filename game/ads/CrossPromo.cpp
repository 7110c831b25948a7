#include "game/ads/CrossPromo.h"

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void CrossPromo::OnActivate() {
    // An empty list leaves the picture as it is; the index drawn from it is then 0.
    if (showRandomGame) {
        randomGameNumber = engine::Random::Range(0, static_cast<int>(games.size()));
        if (games.empty()) return;
        const Games& game = games[static_cast<std::size_t>(randomGameNumber)];
        if (game.sprite.empty()) return;
        const int picture = engine::Random::Range(0, static_cast<int>(game.sprite.size()));
        if (engine::Image* shown = image.get()) {
            shown->sprite = game.sprite[static_cast<std::size_t>(picture)];
        }
    } else {
        randomGameNumber = engine::Random::Range(0, static_cast<int>(defaultSprite.size()));
        if (defaultSprite.empty()) return;
        if (engine::Image* shown = image.get()) {
            shown->sprite = defaultSprite[static_cast<std::size_t>(randomGameNumber)];
        }
    }
}

void CrossPromo::OnFirstFrame() {
    engine::Button* button = object().GetComponent<engine::Button>();
    if (!button) {
        for (engine::Transform* child : transform().children()) {
            if ((button = child->object().GetComponentInChildren<engine::Button>())) break;
        }
    }
    downloadBtn = button;
    if (!button) return;
    button->onClick.AddListener([self = engine::Ref<CrossPromo>(this)] {
        if (self) self->OpenLink();
    });
}

void CrossPromo::OpenLink() {
    if (!showRandomGame && !defaultLink.empty()) {
        engine::Application::OpenURL(defaultLink);
        return;
    }
    // A drawn index with no game behind it (a default picture past the games, or no games at
    // all) has no page to open.
    if (randomGameNumber < 0 || randomGameNumber >= static_cast<int>(games.size())) return;
    engine::Application::OpenURL(games[static_cast<std::size_t>(randomGameNumber)].link);
}

}  // namespace game
