// The cross-promotion tile: a draw at each showing, the button it finds, and the link that
// button opens in either mode, with and without a default link.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ads/CrossPromo.h"
#include "support/Stage.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The name is what the tests use to tell which picture is shown.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::Make(name, 4, 4);
}

// `count` games, game g with `pictures` pictures "g<g>-<p>" and the link "link<g>".
std::vector<CrossPromo::Games> Games(int count, int pictures = 2) {
    std::vector<CrossPromo::Games> games(static_cast<std::size_t>(count));
    for (int g = 0; g < count; ++g) {
        for (int p = 0; p < pictures; ++p) {
            games[g].sprite.push_back(Picture("g" + std::to_string(g) + "-" + std::to_string(p)));
        }
        games[g].link = "link" + std::to_string(g);
    }
    return games;
}

// Plain pointers to the parts of one tile; they own nothing and are of use only within the stage
// the tile was made in.
struct Tile {
    CrossPromo* promo = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
};

// The tile as the menu has it: the picture and the button are children of the tile.
Tile MakeTile(bool showRandomGame, std::vector<CrossPromo::Games> games, int defaultPictures,
              std::string defaultLink) {
    Tile tile;
    engine::Object* root = engine::Object::Create("CrossPromo");
    // The tile stays inactive while it is built, so the first draw waits until a test shows it.
    root->SetActive(false);
    tile.image = engine::Object::Create("Picture", root)->AddComponent<engine::Image>();
    // The button is not handed to the component, which has to find it among the tile's children.
    tile.button = engine::Object::Create("Download", root)->AddComponent<engine::Button>();
    tile.promo = root->AddComponent<CrossPromo>([&](CrossPromo& c) {
        c.image = tile.image;
        c.showRandomGame = showRandomGame;
        for (int d = 0; d < defaultPictures; ++d)
            c.defaultSprite.push_back(Picture("d" + std::to_string(d)));
        c.defaultLink = std::move(defaultLink);
        c.games = std::move(games);
    });
    return tile;
}

// Shows the tile again until it draws `wanted` (each showing draws anew).
bool ShowUntil(stage::Stage& stage, Tile& tile, int wanted) {
    // The limit keeps a number that is never drawn from looping forever. With even draws from four
    // pictures, missing one 200 times in a row has a chance of about 1 in 10^25.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Only the change from inactive to active counts as a showing, so the tile is switched off
        // first.
        tile.promo->object().SetActive(false);
        tile.promo->object().SetActive(true);
        stage.RunFrames(1);
        if (tile.promo->randomGameNumber == wanted) return true;
    }
    return false;
}

TEST(CrossPromoTile, TheButtonOpensTheDrawnGameOrTheDefaultLink) {
    struct Case {
        const char* what;
        bool showRandomGame;
        int games, defaultPictures;
        const char* defaultLink;
        int drawn;
        const char* picture;  // the prefix of the picture shown
        std::vector<std::string> opened;
    };
    // In default mode the drawn number picks a default picture. Without a default link the same
    // number also picks the game: 1 of 2 games opens "link1", while 3 is past the end of the list
    // and opens nothing.
    const Case cases[] = {
        {"a random game: the second of three", true, 3, 0, "", 1, "g1-", {"link1"}},
        {"a random game ignores the default link", true, 3, 2, "default", 1, "g1-", {"link1"}},
        {"default picture 3 of 4 with 2 games", false, 2, 4, "", 3, "d3", {}},
        {"default picture 3 of 4 with a default link",
         false,
         2,
         4,
         "default",
         3,
         "d3",
         {"default"}},
        {"default picture 1 of 4 with 2 games", false, 2, 4, "", 1, "d1", {"link1"}},
        {"default picture 1 of 4 with a default link",
         false,
         2,
         4,
         "default",
         1,
         "d1",
         {"default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Stage stage;
        Tile tile = MakeTile(c.showRandomGame, Games(c.games), c.defaultPictures, c.defaultLink);
        ASSERT_TRUE(ShowUntil(stage, tile, c.drawn));
        ASSERT_NE(tile.image->sprite, nullptr);
        // A game has two pictures and either may be shown, so only the prefix is fixed: "g1-"
        // accepts both "g1-0" and "g1-1".
        EXPECT_TRUE(tile.image->sprite->name.starts_with(c.picture)) << tile.image->sprite->name;
        EXPECT_EQ(tile.promo->downloadBtn.get(), tile.button);
        tile.button->onClick.Invoke();
        // The tile may have been shown many times by now, so comparing the whole list also checks
        // that repeated showings do not make one press open several links.
        EXPECT_EQ(engine::Application::openedURLs(), c.opened);
    }
}

TEST(CrossPromoTile, EachShowingDrawsAnew) {
    stage::Stage stage;
    Tile tile = MakeTile(true, Games(3), 0, "");
    std::vector<bool> seen(3, false);
    // With even draws, the chance that one of the three games is missing after 60 showings is
    // below 1 in 10^10.
    for (int showing = 0; showing < 60; ++showing) {
        tile.promo->object().SetActive(false);
        tile.promo->object().SetActive(true);
        // No frame is run before this read, so the draw has to happen during activation itself.
        // The number must stay within 0 to 2 to index the list.
        seen[static_cast<std::size_t>(tile.promo->randomGameNumber)] = true;
    }
    EXPECT_THAT(seen, ElementsAre(true, true, true));
}

TEST(CrossPromoTile, AnEmptyListLeavesThePictureAndDrawsZero) {
    struct Case {
        const char* what;
        bool showRandomGame;
        int games, pictures, defaultPictures;
        std::vector<std::string> opened;
    };
    // Without a picture to draw the number is 0, and the button still follows it: it opens "link0"
    // if there is a game 0, and nothing if there are no games.
    const Case cases[] = {
        {"no games", true, 0, 0, 0, {}},
        {"a game without pictures", true, 1, 0, 0, {"link0"}},
        {"no default pictures", false, 1, 2, 0, {"link0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::Stage stage;
        Tile tile = MakeTile(c.showRandomGame, Games(c.games, c.pictures), c.defaultPictures, "");
        const auto before = Picture("before");
        // Set before the tile is shown, so an unchanged picture means that the showing did not
        // replace it.
        tile.image->sprite = before;
        tile.promo->object().SetActive(true);
        stage.RunFrames(1);
        EXPECT_EQ(tile.image->sprite, before);
        EXPECT_EQ(tile.promo->randomGameNumber, 0);
        tile.button->onClick.Invoke();
        EXPECT_EQ(engine::Application::openedURLs(), c.opened);
    }
}

TEST(CrossPromoTile, TheButtonIsTheTilesOwnElseTheFirstAmongItsChildrenElseNone) {
    for (const char* where : {"own", "child", "none"}) {
        SCOPED_TRACE(where);
        stage::Stage stage;
        engine::Object* root = engine::Object::Create("CrossPromo");
        engine::Button* own =
            std::string(where) == "own" ? root->AddComponent<engine::Button>() : nullptr;
        // The child button sits below this holder, two levels under the tile, so a search of
        // direct children alone would miss it.
        engine::Object* holder = engine::Object::Create("Holder", root);
        // In the "own" case both buttons exist, which is what tests that the tile's own button
        // comes first.
        engine::Button* child =
            std::string(where) != "none"
                ? engine::Object::Create("Download", holder)->AddComponent<engine::Button>()
                : nullptr;
        auto* promo = root->AddComponent<CrossPromo>([](CrossPromo& c) { c.games = Games(1); });
        stage.RunFrames(1);
        engine::Button* expected = own ? own : child;
        EXPECT_EQ(promo->downloadBtn.get(), expected);
        if (expected) {
            expected->onClick.Invoke();
            EXPECT_THAT(engine::Application::openedURLs(), ElementsAre("link0"));
        }
        // The child button was passed over, so pressing it must not add to the one link already
        // opened.
        if (own && child) {
            child->onClick.Invoke();
            EXPECT_EQ(engine::Application::openedURLs().size(), 1u) << "only the tile's own";
        }
    }
}

}  // namespace
}  // namespace game
