/*
 * Draws the menu tile that advertises other games and generates its pictures in code.
 * BuildCrossPromoTile lays out a card, a picture and a button under the hub, then fills a
 * CrossPromo component with the image, the default sprites and one entry per row of kGames. The
 * sprites come through Painted, which runs a painter only when no sprite is registered under the
 * requested name. A painter fills shapes in order, later ones over earlier ones, and its flag
 * picks one of two colour moods. A further game needs a painter and a row in kGames.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePaint.h"
#include "game/ads/CrossPromo.h"

namespace game::scene {
namespace {

using engine::Object;
using ui::Place;
namespace shape = engine::paint::shape;

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 180;
// Pictures are laid out in a 160 × 90 box.
constexpr float kUnits = 160.0f / kPictureWidth;

glm::vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// The studio's other games, each drawn in two moods.
void PaintSkies(engine::paint::Picture& p, bool dusk) {
    // A box is given by its centre and half-size, so {80, 45} twice covers the whole 160 × 90
    // picture. It has to be filled first, or it would hide everything else.
    p.Fill(shape::RoundedBox({80, 45}, {80, 45}),
           dusk ? Rgb(0.98f, 0.6f, 0.4f) : Rgb(0.5f, 0.8f, 1.0f),
           dusk ? Rgb(0.55f, 0.35f, 0.6f) : Rgb(0.85f, 0.95f, 1.0f));
    p.Fill(shape::Circle({128, 22}, 11), dusk ? Rgb(1.0f, 0.85f, 0.5f) : Rgb(1.0f, 0.97f, 0.7f));
    // Each cloud is two overlapping circles. For x = 20 the second reaches 20 + 14 + 11 = 45, just
    // short of the next cloud's left edge at 62 - 14 = 48.
    for (float x : {20.0f, 62.0f, 104.0f}) {
        p.Fill(shape::Circle({x, 58}, 14), Rgb(1, 1, 1, 0.7f));
        p.Fill(shape::Circle({x + 14, 60}, 11), Rgb(1, 1, 1, 0.7f));
    }
    // A pterosaur: two swept wings and a crested head.
    const glm::vec4 body = dusk ? Rgb(0.25f, 0.15f, 0.3f) : Rgb(0.45f, 0.3f, 0.2f);
    p.Fill(shape::Polygon({{40, 40}, {78, 33}, {70, 40}, {42, 44}}, 1.0f), body);
    p.Fill(shape::Polygon({{78, 33}, {118, 26}, {84, 41}}, 1.0f), body);
    p.Fill(shape::Polygon({{70, 36}, {86, 34}, {98, 30}, {84, 40}}, 1.0f), body);
    p.Fill(shape::Polygon({{92, 31}, {104, 24}, {99, 31}}, 0.5f), body);
    // Y grows downwards in these pictures: a centre of 82 with a half-height of 8 puts the ground
    // from 74 to 90, the bottom edge.
    p.Fill(shape::RoundedBox({80, 82}, {80, 8}), Rgb(0.2f, 0.5f, 0.25f), Rgb(0.1f, 0.35f, 0.15f));
}

void PaintReef(engine::paint::Picture& p, bool deep) {
    p.Fill(shape::RoundedBox({80, 45}, {80, 45}),
           deep ? Rgb(0.1f, 0.45f, 0.7f) : Rgb(0.2f, 0.8f, 0.85f),
           deep ? Rgb(0.02f, 0.12f, 0.35f) : Rgb(0.05f, 0.4f, 0.6f));
    for (float x : {18.0f, 44.0f, 120.0f, 146.0f}) {
        p.Fill(shape::Polygon({{x - 8, 90}, {x, 60}, {x + 8, 90}}, 2.0f), Rgb(0.95f, 0.45f, 0.55f));
    }
    const glm::vec4 fish = deep ? Rgb(1.0f, 0.85f, 0.3f) : Rgb(1.0f, 0.55f, 0.15f);
    // The parts of a fish are offsets from its centre, so another fish needs just another point.
    // The tail starts at +6, inside the body's radius of 8, which leaves no gap between them.
    for (glm::vec2 at : {glm::vec2(70, 38), glm::vec2(100, 52), glm::vec2(52, 60)}) {
        p.Fill(shape::Circle(at, 8), fish);
        p.Fill(
            shape::Polygon({at + glm::vec2(6, 0), at + glm::vec2(16, -7), at + glm::vec2(16, 7)}),
            fish);
        p.Fill(shape::Circle(at + glm::vec2(-3, -2), 1.6f), Rgb(0.1f, 0.1f, 0.15f));
    }
    for (float y : {20.0f, 30.0f, 40.0f}) p.Fill(shape::Circle({130, y}, 2.5f), Rgb(1, 1, 1, 0.6f));
}

void PaintVolcano(engine::paint::Picture& p, bool night) {
    p.Fill(shape::RoundedBox({80, 45}, {80, 45}),
           night ? Rgb(0.12f, 0.08f, 0.25f) : Rgb(1.0f, 0.75f, 0.45f),
           night ? Rgb(0.4f, 0.12f, 0.15f) : Rgb(0.95f, 0.45f, 0.3f));
    p.Fill(shape::Polygon({{20, 90}, {66, 30}, {94, 30}, {140, 90}}, 2.0f),
           Rgb(0.35f, 0.25f, 0.25f), Rgb(0.2f, 0.14f, 0.14f));
    // The lava goes on after the cone and starts at y = 31, one unit below the cone's flat top and
    // inside its 66 to 94 width.
    p.Fill(shape::Polygon({{70, 31}, {90, 31}, {86, 50}, {80, 70}, {76, 48}}, 1.5f),
           Rgb(1.0f, 0.55f, 0.1f), Rgb(0.95f, 0.2f, 0.05f));
    for (glm::vec2 at : {glm::vec2(72, 16), glm::vec2(88, 10), glm::vec2(80, 4)}) {
        p.Fill(shape::Circle(at, 6),
               night ? Rgb(1.0f, 0.45f, 0.1f, 0.9f) : Rgb(0.5f, 0.45f, 0.45f, 0.8f));
    }
    // A little raptor running from it.
    const glm::vec4 raptor = Rgb(0.3f, 0.6f, 0.3f);
    p.Fill(shape::Polygon({{100, 74}, {122, 68}, {130, 62}, {134, 66}, {124, 74}, {104, 78}}, 1.0f),
           raptor);
    p.Fill(shape::Segment({112, 76}, {108, 86}, 2.0f), raptor);
    p.Fill(shape::Segment({118, 75}, {122, 86}, 2.0f), raptor);
}

// The tile's own picture when it shows no game: three little cards of the studio's games.
void PaintMoreGames(engine::paint::Picture& p, bool warm) {
    p.Fill(shape::RoundedBox({80, 45}, {80, 45}),
           warm ? Rgb(0.98f, 0.75f, 0.3f) : Rgb(0.35f, 0.55f, 0.95f),
           warm ? Rgb(0.9f, 0.45f, 0.15f) : Rgb(0.2f, 0.3f, 0.7f));
    const std::array<glm::vec4, 3> cards = {Rgb(0.5f, 0.8f, 1.0f), Rgb(0.2f, 0.8f, 0.85f),
                                            Rgb(1.0f, 0.6f, 0.35f)};
    // The cards are centred at x = 36, 80 and 124. With a half-width of 18 the first ends at 54
    // and the second starts at 62, so 8 units stay between them.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(36.0f + 44.0f * static_cast<float>(i), 45.0f);
        p.Fill(shape::RoundedBox(at + glm::vec2(2, 3), {18, 24}, 5), Rgb(0, 0, 0, 0.25f));
        p.Fill(shape::RoundedBox(at, {18, 24}, 5), cards[static_cast<std::size_t>(i)]);
        p.Fill(shape::Polygon({at + glm::vec2(-6, -9), at + glm::vec2(-6, 9), at + glm::vec2(9, 0)},
                              1.5f),
               Rgb(1, 1, 1, 0.9f));
    }
}

using Painter = void (*)(engine::paint::Picture&, bool);

// Painted once a run and kept under their names, as every generated picture is.
std::shared_ptr<const engine::Sprite> Painted(const std::string& name, Painter paint, bool mood) {
    // The name is the whole key: painter and mood are not compared. Two pictures sharing a name
    // would both show whichever was painted first, so each painter and mood pair needs its own.
    if (auto sprite = engine::Sprites::Find(name)) return sprite;
    engine::paint::Picture picture(kPictureWidth, kPictureHeight, kUnits);
    paint(picture, mood);
    auto sprite = engine::Sprite::Make(name, kPictureWidth, kPictureHeight, picture.Rgba());
    engine::Sprites::Register(sprite);
    return sprite;
}

// The name is only a stem, completed with Day or Dusk when the sprites are made. Plain pointers to
// literals and functions let the table be constexpr.
struct Promoted {
    const char* name;
    Painter paint;
    const char* link;
};
constexpr std::array<Promoted, 3> kGames = {{
    {"PromoPterosaurSkies", PaintSkies, "market://details?id=com.corvane.pterosaurskies"},
    {"PromoReefRangers", PaintReef, "market://details?id=com.corvane.reefrangers"},
    {"PromoVolcanoDash", PaintVolcano, "market://details?id=com.corvane.volcanodash"},
}};
constexpr const char* kMoreGamesLink = "market://dev?id=corvane";

}  // namespace

void BuildCrossPromoTile(Object* hub) {
    // Bottom centre-left: right of the day and night choice, under the map, left of the play
    // buttons.
    Object* tile = ui::Element("CrossPromo", hub,
                               Place::At(ui::kBottomLeft, {745.0f, 120.0f}, {560.0f, 200.0f}));
    engine::Image* card = ui::Card(tile, {0.0f, 0.0f}, {560.0f, 200.0f});
    card->raycastTarget = false;
    // Measured from the tile's centre, the picture spans -255 to 65 and the button 85 to 255. That
    // leaves 20 between them and 25 to the card's edge at either side.
    engine::Image* picture =
        ui::ImageAt("Picture", tile, Place::Centre({-95.0f, 0.0f}, {320.0f, 180.0f}), menu::kWhite);
    picture->raycastTarget = false;
    menu::IconButton("Download", tile, Place::Centre({170.0f, 0.0f}, {170.0f, 150.0f}), "",
                     "DownloadIcon", menu::kPlayGreen, nullptr);
    // The hook captures locals by reference, so it has to run before AddComponent returns.
    tile->AddComponent<CrossPromo>([&](CrossPromo& promo) {
        promo.image = picture;
        promo.showRandomGame = true;
        promo.defaultSprite = {Painted("PromoMoreGamesWarm", PaintMoreGames, true),
                               Painted("PromoMoreGamesCool", PaintMoreGames, false)};
        promo.defaultLink = kMoreGamesLink;
        // The first row gives PromoPterosaurSkiesDay and PromoPterosaurSkiesDusk, in that order,
        // together with the link of the same row.
        for (const Promoted& game : kGames) {
            promo.games.push_back({{Painted(std::string(game.name) + "Day", game.paint, false),
                                    Painted(std::string(game.name) + "Dusk", game.paint, true)},
                                   game.link});
        }
    });
}

}  // namespace game::scene
