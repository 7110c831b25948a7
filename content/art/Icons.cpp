/*
 * Draws the game's icons and button faces from geometry rather than image files, and hands them
 * out as sprites. Each drawing function builds shapes in a 100-unit box and paints them onto a
 * Picture in layers, so the order of the fills decides what covers what. Most go through one
 * shared routine for shadow, outline, gradients and gloss, then add flat details on top. A table
 * ties each name and pixel size to its drawing function; lookup by name walks that table, paints
 * the picture and wraps the pixels in a sprite. Registration draws the whole table once, keeps the
 * sprites for the rest of the run and registers those same sprites on every call.
 */
#include "content/art/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePaint.h"

namespace game {
namespace {

// Icons are drawn as signed distances (engine::paint): every shape tells how far a point lies
// outside it, so edges, outlines and shadows all come anti-aliased from one description. An
// icon is laid out in a 100-unit box, y down, whatever its size in pixels.
using engine::paint::Picture;
using engine::paint::Shape;
namespace shape = engine::paint::shape;
using glm::vec2;

constexpr float kPi = 3.14159265f;
constexpr float kBox = 100.0f;
constexpr vec2 kMiddle{50.0f, 50.0f};
constexpr glm::vec3 kInk{0.09f, 0.07f, 0.12f};
// Thick dark edges keep an icon legible over any part of the island.
constexpr float kOutline = 3.75f;

glm::vec4 Opaque(glm::vec3 c) {
    return {c, 1.0f};
}

// A star of `points` points, the first straight up.
std::vector<vec2> StarPoints(vec2 centre, int points, float outer, float inner) {
    // Corners alternate between the outer and inner radius, so the polygon has twice as many
    // corners as the star has points. Five points give ten corners 36 degrees apart: corner 0 lies
    // at -90 degrees, which is straight up because y runs down, and corner 1 at -126 degrees, up
    // and to the left. Even indices take the outer radius, odd ones the inner.
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float angle = -kPi * 0.5f - kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(centre + r * vec2(std::cos(angle), std::sin(angle)));
    }
    return v;
}

// One coloured piece of a chunky icon.
struct Piece {
    Shape shape;
    glm::vec3 top;
    glm::vec3 bottom;
};

// The house style: a soft drop shadow, one thick dark outline around all the pieces, each
// piece in its own top-to-bottom gradient, and a gloss across the upper half.
void Chunky(Picture& picture, const std::vector<Piece>& pieces, float outline = kOutline,
            glm::vec3 ink = kInk) {
    // Outline, shadow and gloss are all worked out from the union, not from the single pieces.
    // Overlapping pieces therefore get no ink line between them, while pieces with a narrow gap
    // between them get the gap filled with ink.
    std::vector<Shape> shapes;
    for (const Piece& piece : pieces) shapes.push_back(piece.shape);
    const Shape all = shape::Union(shapes);
    const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.35f};
    // The order of the fills matters: shadow, then ink, then the pieces in list order, then the
    // gloss, each painted over the last. The shadow starts from the outlined shape moved down 3
    // units. With the default outline, a shape that reaches y 93 has its ink end near 96.75 and
    // its shadow near 99.75, so there is hardly any room below that in the 100-unit box.
    picture.Fill(shape::Shift(shape::Grow(all, outline), {0.0f, 3.0f}), shadow, shadow, 4.0f);
    picture.Fill(shape::Grow(all, outline), Opaque(ink));
    // A later piece hides an earlier one where they overlap, so callers list their pieces from
    // back to front.
    for (const Piece& piece : pieces) {
        picture.Fill(piece.shape, Opaque(piece.top), Opaque(piece.bottom));
    }
    // The gloss: the upper part of the shape, pulled in from its edge.
    const Shape inner = shape::Grow(all, -3.5f);
    // A large circle centred above the box, whose lower edge makes the curved end of the gloss. It
    // reaches down to y 45 at x 37.5, but only to y 20 at x 87.5, so the light seems to come from
    // the upper left.
    const Shape upper = shape::Circle({37.5f, -17.5f}, 62.5f);
    // The larger of two signed distances is negative only where both are, so this keeps the
    // overlap of the two shapes. The gloss is the last fill here: whatever a caller paints
    // afterwards lies on top of it and has neither outline nor shadow of its own.
    picture.Fill([inner, upper](vec2 p) { return std::max(inner(p), upper(p)); },
                 {1.0f, 1.0f, 1.0f, 0.3f});
}

const glm::vec3 kWhiteTop{1.0f, 1.0f, 1.0f};
const glm::vec3 kWhiteBottom{0.82f, 0.86f, 0.92f};

void White(Picture& picture, Shape shape) {
    Chunky(picture, {{std::move(shape), kWhiteTop, kWhiteBottom}});
}

// --- The icons ------------------------------------------------------------------------------

void DrawHeart(Picture& p) {
    Chunky(p, {{shape::Heart({50.0f, 87.0f}, 66.5f), {1.0f, 0.42f, 0.45f}, {0.78f, 0.08f, 0.16f}}});
}

void DrawLightning(Picture& p) {
    Chunky(p, {{shape::Polygon({{46.0f, 8.0f},
                                {73.0f, 8.0f},
                                {55.0f, 40.0f},
                                {72.0f, 40.0f},
                                {34.0f, 93.0f},
                                {47.0f, 54.0f},
                                {29.0f, 54.0f}},
                               1.0f),
                {1.0f, 0.95f, 0.45f},
                {0.98f, 0.62f, 0.08f}}});
}

void DrawDrumstick(Picture& p) {
    const glm::vec3 boneTop{1.0f, 0.97f, 0.88f}, boneBottom{0.84f, 0.78f, 0.68f};
    // The bone comes first so that the meat, listed second, covers its upper left end. The meat is
    // one tapered stroke, 46 units thick at the far end and 20 where the bone comes out.
    Chunky(
        p,
        {{shape::Union({shape::Segment({52.5f, 52.5f}, {75.0f, 75.0f}, 10.0f),
                        shape::Circle({82.0f, 71.0f}, 7.0f), shape::Circle({71.0f, 82.0f}, 7.0f)}),
          boneTop, boneBottom},
         {shape::Segment({34.0f, 34.0f}, {56.0f, 56.0f}, 46.0f, 20.0f),
          {0.9f, 0.45f, 0.25f},
          {0.62f, 0.22f, 0.1f}}});
}

// A drop hanging from its tip: a circle and the two lines from the tip that just touch it.
Shape Drop(vec2 centre, float radius) {
    // With the tip two radii above the centre, the angle at the centre between the tip and each
    // touching point has cosine 1/2, which is 60 degrees. Hence the sine and cosine of pi/3 below.
    // For radius 27.5 around (50, 63) the tip is at y 8 and the lines touch at y 49.25, about 23.8
    // units to either side. Another tip distance would need another angle, or the sides would show
    // a kink.
    const vec2 tip = centre - vec2(0.0f, radius * 2.0f);
    const float s = std::sin(kPi / 3.0f) * radius, c = std::cos(kPi / 3.0f) * radius;
    return shape::Union({shape::Circle(centre, radius),
                         shape::Polygon({tip, centre + vec2(-s, -c), centre + vec2(s, -c)})});
}

void DrawDrop(Picture& p) {
    Chunky(p, {{Drop({50.0f, 63.0f}, 27.5f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
    p.Fill(shape::Segment({35.0f, 57.0f}, {40.0f, 70.0f}, 7.0f), {1.0f, 1.0f, 1.0f, 0.8f});
}

void DrawCoin(Picture& p, glm::vec3 top, glm::vec3 bottom, glm::vec3 rim) {
    Chunky(p, {{shape::Circle(kMiddle, 40.0f), top, bottom}});
    p.Fill(shape::Ring(shape::Circle(kMiddle, 28.0f), 2.25f), Opaque(rim));
    // The star's colours are the coin's own, pulled towards the rim colour: slightly at the top
    // and more than half way at the bottom. One function thus serves both gold and silver, with no
    // star colour to pass in.
    p.Fill(shape::Polygon(StarPoints({50.0f, 51.0f}, 5, 18.0f, 8.0f), 1.0f),
           Opaque(glm::mix(top, rim, 0.15f)), Opaque(glm::mix(bottom, rim, 0.6f)));
}

void DrawStar(Picture& p) {
    Chunky(p, {{shape::Polygon(StarPoints({50.0f, 53.0f}, 5, 42.0f, 20.0f), 2.5f),
                {0.62f, 0.9f, 1.0f},
                {0.3f, 0.4f, 0.98f}}});
}

void DrawSnowflake(Picture& p) {
    std::vector<Shape> arms;
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart, the first pointing straight up. Each is 40 units long and
        // sends out two twigs of 14 units from 22 units along, turned 45 degrees to either side of
        // the arm.
        float angle = -kPi * 0.5f - kPi / 3.0f * static_cast<float>(i);
        vec2 along{std::cos(angle), std::sin(angle)};
        arms.push_back(shape::Segment(kMiddle, kMiddle + along * 40.0f, 7.5f));
        for (float side : {-1.0f, 1.0f}) {
            float twig = angle + side * kPi / 4.0f;
            vec2 from = kMiddle + along * 22.0f;
            arms.push_back(
                shape::Segment(from, from + 14.0f * vec2(std::cos(twig), std::sin(twig)), 6.0f));
        }
    }
    arms.push_back(shape::Circle(kMiddle, 8.5f));
    // The default outline width is spelled out only because the ink colour comes after it in the
    // parameter list. Pale ice gets a dark blue ink here instead of the usual near-black.
    Chunky(p, {{shape::Union(std::move(arms)), {0.92f, 0.99f, 1.0f}, {0.5f, 0.82f, 1.0f}}},
           kOutline, {0.05f, 0.16f, 0.34f});
}

void DrawClaws(Picture& p) {
    std::vector<Shape> slashes;
    for (float i : {-1.0f, 0.0f, 1.0f}) {
        vec2 shift = i * vec2(17.0f, -5.0f);
        vec2 a = vec2(64.0f, 11.0f) + shift, b = vec2(35.0f, 87.0f) + shift;
        // Each slash is two tapered strokes that meet at their thickest, 13 units, and thin to 2
        // at the ends. Moving the meeting point off the straight line bends the slash: for the
        // middle one the halfway point (49.5, 49) becomes (52.5, 50). Both strokes must use the
        // same point and the same thickness there, or a step would show.
        vec2 middle = (a + b) * 0.5f + vec2(3.0f, 1.0f);
        slashes.push_back(shape::Segment(a, middle, 2.0f, 13.0f));
        slashes.push_back(shape::Segment(middle, b, 13.0f, 2.0f));
    }
    White(p, shape::Union(std::move(slashes)));
}

void DrawFangs(Picture& p) {
    Chunky(p, {{shape::RoundedBox(kMiddle, {40.0f, 28.0f}, 18.0f),
                {0.72f, 0.16f, 0.2f},
                {0.4f, 0.05f, 0.1f}}});
    std::vector<Shape> teeth;
    for (float x : {25.0f, 41.5f, 58.5f, 75.0f}) {
        // The outer teeth stand 25 units from the middle and count as fangs; the inner two stand
        // 8.5 away and do not. Fangs reach from y 25 down to 50, the inner teeth only to 39, which
        // leaves room for a lower tooth under each inner one, rising from 75 to 62.
        bool fang = std::abs(x - 50.0f) > 15.0f;
        float reach = fang ? 25.0f : 14.0f;
        teeth.push_back(
            shape::Polygon({{x - 8.0f, 25.0f}, {x + 8.0f, 25.0f}, {x, 25.0f + reach}}, 1.0f));
        if (!fang) {
            teeth.push_back(
                shape::Polygon({{x - 7.0f, 75.0f}, {x, 62.0f}, {x + 7.0f, 75.0f}}, 1.0f));
        }
    }
    p.Fill(shape::Union(std::move(teeth)), Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawPause(Picture& p) {
    White(p, shape::Union({shape::RoundedBox({35.0f, 50.0f}, {8.5f, 31.0f}, 4.0f),
                           shape::RoundedBox({65.0f, 50.0f}, {8.5f, 31.0f}, 4.0f)}));
}

Shape PlayTriangle(vec2 centre, float size) {
    // Size scales the rounding along with the corners, so the small triangle on the video icon
    // keeps the proportions of the full one. At 0.56 the half height is about 18.5 units and the
    // rounding 2.24.
    return shape::Polygon({centre + size * vec2(-20.0f, -33.0f),
                           centre + size * vec2(-20.0f, 33.0f), centre + size * vec2(35.0f, 0.0f)},
                          4.0f * size);
}

void DrawPlay(Picture& p) {
    White(p, PlayTriangle({49.0f, 50.0f}, 1.0f));
}

void DrawHome(Picture& p) {
    White(p, shape::Union({shape::Polygon({{8.0f, 49.0f}, {50.0f, 10.0f}, {92.0f, 49.0f}}, 2.5f),
                           shape::RoundedBox({50.0f, 68.0f}, {27.0f, 22.0f}, 3.0f)}));
    // The door runs down to y 90.5, just past the wall's lower edge at 90, so it joins the dark
    // outline with no white line beneath it.
    p.Fill(shape::RoundedBox({50.0f, 76.0f}, {7.5f, 14.5f}, 4.0f), Opaque(kInk));
}

void DrawNext(Picture& p) {
    White(p,
          shape::Union({shape::RoundedBox({36.0f, 50.0f}, {22.0f, 10.0f}, 3.0f),
                        shape::Polygon({{51.0f, 19.0f}, {51.0f, 81.0f}, {87.0f, 50.0f}}, 2.5f)}));
}

// An arrow down into a tray: get the game.
void DrawDownload(Picture& p) {
    White(p, shape::Union({shape::RoundedBox({50.0f, 30.0f}, {10.0f, 20.0f}, 3.0f),
                           shape::Polygon({{24.0f, 45.0f}, {76.0f, 45.0f}, {50.0f, 72.0f}}, 2.5f),
                           shape::RoundedBox({50.0f, 85.0f}, {36.0f, 6.0f}, 3.0f),
                           shape::RoundedBox({17.0f, 77.0f}, {6.0f, 11.0f}, 3.0f),
                           shape::RoundedBox({83.0f, 77.0f}, {6.0f, 11.0f}, 3.0f)}));
}

void DrawRetry(Picture& p) {
    // A circle arrow: an arc open at the upper right, its head pointing into the gap.
    const float radius = 27.0f;
    const float end = -kPi / 12.0f;
    // The two axes of the arrowhead at the arc's end: away from the centre, and along the circle.
    // With y down and an angle of -15 degrees, the second points up and a little to the left,
    // which is counter-clockwise on screen. The head is 16 units wide to each side of the arc's
    // line and 19 long, so both vectors must come from the same angle for it to sit square on the
    // arc.
    const vec2 outward{std::cos(end), std::sin(end)};
    const vec2 ahead{std::sin(end), -std::cos(end)};
    const vec2 at = kMiddle + radius * outward;
    White(p, shape::Union(
                 {shape::Arc(kMiddle, radius, 13.0f, -kPi * 1.25f, kPi * 0.82f),
                  shape::Polygon({at + outward * 16.0f, at + ahead * 19.0f, at - outward * 16.0f},
                                 1.5f)}));
}

void DrawVideo(Picture& p) {
    Chunky(p, {{shape::RoundedBox(kMiddle, {39.0f, 28.0f}, 10.0f),
                {1.0f, 0.4f, 0.38f},
                {0.8f, 0.1f, 0.16f}}});
    p.Fill(PlayTriangle({52.0f, 50.0f}, 0.56f), Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawLock(Picture& p) {
    // The shackle is the ring of an upright capsule, so it is closed at the bottom too. The body,
    // listed second and starting at y 46, covers that lower end and leaves only the arch in view.
    const Shape loop = shape::Segment({50.0f, 35.0f}, {50.0f, 50.0f}, 32.0f);
    Chunky(p, {{shape::Ring(loop, 4.5f), {0.9f, 0.92f, 0.96f}, {0.55f, 0.6f, 0.68f}},
               {shape::RoundedBox({50.0f, 68.0f}, {30.0f, 22.0f}, 6.0f),
                {1.0f, 0.84f, 0.3f},
                {0.86f, 0.5f, 0.1f}}});
    p.Fill(shape::Union({shape::Circle({50.0f, 64.0f}, 5.5f),
                         shape::RoundedBox({50.0f, 73.0f}, {2.5f, 7.5f}, 1.5f)}),
           Opaque(kInk));
}

void DrawBadge(Picture& p, glm::vec3 top, glm::vec3 bottom, Shape mark) {
    Chunky(p, {{shape::Circle(kMiddle, 40.0f), top, bottom}});
    // The mark's dark edge is a grown copy painted first; the white mark then covers all but a
    // 2.5-unit rim of it. Both go on after the disc is finished, so the disc's gloss does not wash
    // over the mark.
    p.Fill(shape::Grow(mark, 2.5f), Opaque(kInk));
    p.Fill(mark, Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawYes(Picture& p) {
    DrawBadge(p, {0.5f, 0.92f, 0.38f}, {0.14f, 0.6f, 0.16f},
              shape::Union({shape::Segment({31.0f, 48.0f}, {45.0f, 65.0f}, 13.0f),
                            shape::Segment({45.0f, 65.0f}, {70.0f, 33.0f}, 13.0f)}));
}

void DrawNo(Picture& p) {
    DrawBadge(p, {1.0f, 0.42f, 0.38f}, {0.76f, 0.1f, 0.12f},
              shape::Union({shape::Segment({35.0f, 65.0f}, {65.0f, 35.0f}, 12.0f),
                            shape::Segment({35.0f, 35.0f}, {65.0f, 65.0f}, 12.0f)}));
}

void DrawSkull(Picture& p) {
    Chunky(p, {{shape::Union({shape::Circle({50.0f, 42.0f}, 31.0f),
                              shape::RoundedBox({50.0f, 71.0f}, {18.0f, 13.0f}, 6.0f)}),
                {1.0f, 0.98f, 0.92f},
                {0.8f, 0.77f, 0.7f}}});
    // The three tooth lines end at y 84, the same height as the jaw's lower edge, so they run into
    // the outline and look like gaps between teeth.
    p.Fill(shape::Union({shape::Circle({37.0f, 46.0f}, 8.5f), shape::Circle({63.0f, 46.0f}, 8.5f),
                         shape::Polygon({{50.0f, 55.0f}, {45.5f, 63.5f}, {54.5f, 63.5f}}, 1.0f),
                         shape::RoundedBox({42.5f, 78.0f}, {1.25f, 6.0f}),
                         shape::RoundedBox({50.0f, 78.0f}, {1.25f, 6.0f}),
                         shape::RoundedBox({57.5f, 78.0f}, {1.25f, 6.0f})}),
           Opaque(kInk));
}

void DrawSprint(Picture& p) {
    std::vector<Shape> chevrons;
    for (float x : {35.0f, 59.0f}) {
        chevrons.push_back(shape::Segment({x - 12.0f, 24.0f}, {x + 12.0f, 50.0f}, 12.0f));
        chevrons.push_back(shape::Segment({x + 12.0f, 50.0f}, {x - 12.0f, 76.0f}, 12.0f));
    }
    White(p, shape::Union(std::move(chevrons)));
}

void DrawWater(Picture& p) {
    // A sine band written directly as a distance: 3.5 units to each side of a line that swings 3.5
    // units about y 78. At x 50 it covers y 74.5 to 81.5. One wave is about 35 units long, so
    // roughly two fit between the cuts at x 14 and 86. The distance is measured straight up and
    // down rather than at right angles to the curve.
    const Shape waves = [](vec2 q) {
        float band = std::abs(q.y - 78.0f + 3.5f * std::sin(0.18f * (q.x - 50.0f))) - 3.5f;
        return std::max(band, std::abs(q.x - 50.0f) - 36.0f);
    };
    Chunky(p, {{Drop({50.0f, 47.0f}, 19.0f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}},
               {waves, {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
}

// The progress bar's step: a plain disc the HUD tints by how far the quest has come.
void DrawProgressDot(Picture& p) {
    // Kept to white and greys, because a tint can only show its own hue on a neutral picture.
    Chunky(p, {{shape::Circle(kMiddle, 36.0f), {1.0f, 1.0f, 1.0f}, {0.86f, 0.86f, 0.86f}}});
    p.Fill(shape::Circle(kMiddle, 15.0f), Opaque({0.78f, 0.78f, 0.78f}));
}

// The step being played: a bright target ring around its dot, open in the middle.
void DrawProgressMarker(Picture& p) {
    const Shape band = shape::Ring(shape::Circle(kMiddle, 37.0f), 5.0f);
    // Painted without the shared routine, so the ring gets its ink edge but no drop shadow and no
    // gloss. The ink must come first, since the band covers all of it but the edge.
    p.Fill(shape::Grow(band, 3.0f), Opaque(kInk));
    p.Fill(band, Opaque({1.0f, 0.96f, 0.55f}), Opaque({1.0f, 0.7f, 0.1f}));
}

// The frame round the chosen avatar: a thick golden band, open in the middle.
void DrawAvatarRing(Picture& p) {
    Chunky(p,
           {{shape::Ring(shape::Circle(kMiddle, 42.0f), 4.5f),
             {1.0f, 0.9f, 0.42f},
             {0.93f, 0.6f, 0.1f}}},
           2.5f);
}

void DrawStickBase(Picture& p) {
    const Shape disc = shape::Circle(kMiddle, 45.0f);
    p.Fill(disc, {1.0f, 1.0f, 1.0f, 0.45f});
    p.Fill(shape::Ring(disc, 2.0f), Opaque(kWhiteTop));
}

void DrawStickKnob(Picture& p) {
    Chunky(p, {{shape::Circle(kMiddle, 40.0f), kWhiteTop, {0.74f, 0.78f, 0.86f}}}, 2.5f,
           {0.35f, 0.38f, 0.45f});
}

// The shared button face; sliced, so its rounded corners keep their size on any button.
void DrawButtonFace(Picture& p, glm::vec3 lip, glm::vec3 top, glm::vec3 bottom) {
    const Shape face = shape::RoundedBox(kMiddle, {47.0f, 47.0f}, 27.5f);
    p.Fill(face, Opaque(lip));  // the lip under the face
    // The face sits a little high on the lip: it covers y 4 to 88 while the lip covers 3 to 97, so
    // 9 units of lip show below and only 1 above, which makes the button look raised. The lower
    // corners of the face start curving 36 units above the bottom of the box, about 23 pixels at
    // the button's size, and must stay inside the sliced border of 24.
    p.Fill(shape::RoundedBox({50.0f, 46.0f}, {43.5f, 42.0f}, 24.0f), Opaque(top), Opaque(bottom));
}

// White, so the image's colour tints it.
void DrawButton(Picture& p) {
    DrawButtonFace(p, {0.62f, 0.62f, 0.62f}, {1.0f, 1.0f, 1.0f}, {0.86f, 0.86f, 0.86f});
}

// The daily task's button: green once the task can be claimed, amber while it is open (its
// black label must read on it).
void DrawClaimButton(Picture& p) {
    DrawButtonFace(p, {0.12f, 0.46f, 0.14f}, {0.45f, 0.86f, 0.35f}, {0.24f, 0.66f, 0.2f});
}
void DrawTaskOpenButton(Picture& p) {
    DrawButtonFace(p, {0.72f, 0.48f, 0.06f}, {1.0f, 0.88f, 0.42f}, {0.98f, 0.72f, 0.2f});
}
// --- The menu's icons -----------------------------------------------------------------------

// The menu's icons are laid out on -1..1 with y up; these carry that layout into the 100-unit
// box with y down.
vec2 At(vec2 p) {
    // The corner (-1, 1) becomes (0, 0) and the point (0.5, -0.5) becomes (75, 75). This is for
    // positions only: lengths are scaled by the helpers below, without the shift and the flip.
    return {50.0f + 50.0f * p.x, 50.0f - 50.0f * p.y};
}
Shape OCircle(vec2 centre, float radius) {
    return shape::Circle(At(centre), 50.0f * radius);
}
Shape OStroke(vec2 a, vec2 b, float radius) {
    // The factor is 100 and not 50 because the stroke is given its full thickness, while a circle
    // is given its radius. A radius of 0.15 here makes a stroke 15 units thick, as wide as a
    // circle of radius 0.15 made by the helper above.
    return shape::Segment(At(a), At(b), 100.0f * radius);
}
Shape OStroke(vec2 a, vec2 b, float radiusA, float radiusB) {
    return shape::Segment(At(a), At(b), 100.0f * radiusA, 100.0f * radiusB);
}
Shape OBox(vec2 centre, vec2 half, float rounding = 0.0f) {
    return shape::RoundedBox(At(centre), 50.0f * half, 50.0f * rounding);
}
Shape OPolygon(std::vector<vec2> corners, float rounding = 0.0f) {
    // The corners arrive by value, so they can be converted in place without touching the caller's
    // list.
    for (vec2& corner : corners) corner = At(corner);
    return shape::Polygon(std::move(corners), 50.0f * rounding);
}
Shape OLambda(std::function<float(vec2)> distance) {
    return [distance](vec2 p) {
        // The point is carried back into the -1..1 layout, and the answer is scaled up by 50 so
        // that it is again a distance in box units. Without that, growing or outlining the result
        // would use the wrong scale: a half thickness of 0.045 has to come out as 2.25 units. The
        // function is captured by copy, since the returned shape outlives this call.
        return 50.0f * distance({(p.x - 50.0f) / 50.0f, (50.0f - p.y) / 50.0f});
    };
}

void DrawGear(Picture& p) {
    std::vector<Shape> parts{OCircle({0.0f, 0.0f}, 0.56f)};
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        parts.push_back(OStroke(along * 0.5f, along * 0.74f, 0.15f));
    }
    const Shape wheel = shape::Union(std::move(parts));
    const Shape hole = OCircle({0.0f, 0.0f}, 0.22f);
    // Taking the larger of one distance and the negative of another cuts the second shape out of
    // the first. The outline follows this combined distance, so ink also lines the hole: its
    // radius is 11 units, of which about 7 stay open.
    White(p, [wheel, hole](vec2 q) { return std::max(wheel(q), -hole(q)); });
}

void DrawBook(Picture& p) {
    Chunky(
        p,
        {{OBox({-0.38f, 0.0f}, {0.36f, 0.62f}, 0.08f), {0.98f, 0.62f, 0.22f}, {0.84f, 0.36f, 0.1f}},
         {OBox({0.38f, 0.0f}, {0.36f, 0.62f}, 0.08f),
          {0.98f, 0.62f, 0.22f},
          {0.84f, 0.36f, 0.1f}}});
    std::vector<Shape> lines;
    for (float y : {0.3f, 0.08f, -0.14f}) {
        lines.push_back(OStroke({-0.58f, y}, {-0.2f, y}, 0.04f));
        lines.push_back(OStroke({0.2f, y}, {0.58f, y}, 0.04f));
    }
    p.Fill(shape::Union(std::move(lines)), Opaque({1.0f, 0.95f, 0.82f}));
}

// A three-toed footprint: the park's sign.
void DrawFootprint(Picture& p) {
    White(p, shape::Union({OCircle({0.0f, -0.36f}, 0.3f),
                           OStroke({0.0f, -0.2f}, {0.0f, 0.66f}, 0.14f, 0.06f),
                           OStroke({-0.08f, -0.2f}, {-0.56f, 0.46f}, 0.14f, 0.06f),
                           OStroke({0.08f, -0.2f}, {0.56f, 0.46f}, 0.14f, 0.06f)}));
}

void DrawGlobe(Picture& p) {
    Chunky(p, {{OCircle({0.0f, 0.0f}, 0.74f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
    const Shape ring = OCircle({0.0f, 0.0f}, 0.74f);
    std::vector<Shape> lines{OStroke({-0.74f, 0.0f}, {0.74f, 0.0f}, 0.045f),
                             OStroke({0.0f, -0.74f}, {0.0f, 0.74f}, 0.045f)};
    for (float y : {0.38f, -0.38f}) lines.push_back(OStroke({-0.62f, y}, {0.62f, y}, 0.04f));
    // An ellipse made by squeezing x: scaling it by 1.9 before measuring gives a curve 0.74 high
    // but only about 0.39 wide to each side. The line itself is squeezed too, so it is thinnest
    // where it crosses the equator.
    const Shape meridian = OLambda(
        [](vec2 q) { return std::abs(glm::length(q * glm::vec2(1.9f, 1.0f)) - 0.74f) - 0.045f; });
    lines.push_back(meridian);
    const Shape grid = shape::Union(std::move(lines));
    // The grid is cut to the disc because its lines run past it. At y 0.38 the disc is about 0.635
    // wide to each side, while the parallel with its round end reaches 0.66.
    p.Fill([grid, ring](vec2 q) { return std::max(grid(q), ring(q)); },
           Opaque({0.92f, 0.98f, 1.0f}));
}

void DrawSun(Picture& p) {
    std::vector<Shape> rays;
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        rays.push_back(OStroke(along * 0.58f, along * 0.84f, 0.09f, 0.04f));
    }
    Chunky(p, {{shape::Union(std::move(rays)), {1.0f, 0.86f, 0.3f}, {0.98f, 0.56f, 0.1f}},
               {OCircle({0.0f, 0.0f}, 0.44f), {1.0f, 0.93f, 0.45f}, {1.0f, 0.66f, 0.12f}}});
}

void DrawMoon(Picture& p) {
    const Shape disc = OCircle({0.0f, 0.0f}, 0.7f);
    // The crescent is the disc with this smaller circle, set off to the upper right, cut out of
    // it; the outline then follows the inner curve as well.
    const Shape bite = OCircle({0.36f, 0.26f}, 0.56f);
    Chunky(p, {{[disc, bite](vec2 q) { return std::max(disc(q), -bite(q)); },
                {0.96f, 0.96f, 1.0f},
                {0.66f, 0.72f, 0.9f}},
               {OCircle({0.5f, -0.42f}, 0.1f), {1.0f, 0.95f, 0.6f}, {1.0f, 0.85f, 0.4f}}});
}

void DrawBack(Picture& p) {
    White(p, shape::Union({OBox({0.24f, 0.0f}, {0.46f, 0.2f}, 0.06f),
                           OPolygon({{-0.02f, 0.62f}, {-0.02f, -0.62f}, {-0.74f, 0.0f}}, 0.05f)}));
}

void DrawUpgrade(Picture& p) {
    Chunky(p, {{shape::Union({OPolygon({{-0.66f, 0.06f}, {0.66f, 0.06f}, {0.0f, 0.78f}}, 0.06f),
                              OBox({0.0f, -0.3f}, {0.28f, 0.44f}, 0.06f)}),
                {0.56f, 0.96f, 0.4f},
                {0.14f, 0.62f, 0.16f}}});
}

void DrawTarget(Picture& p) {
    const Shape outer = OCircle({0.0f, 0.0f}, 0.72f);
    const Shape middle = OCircle({0.0f, 0.0f}, 0.46f);
    // Shifting the distance before taking its absolute value puts the whole band inside the
    // circle's edge: it is negative from the edge to 10 units within. The outer ring thus covers
    // radii 26 to 36 and the white one, with 4.5, covers 14 to 23. The gaps left, 3 units and 5.5
    // out to the centre dot, are narrower than two outlines, so ink fills them completely.
    Chunky(p, {{[outer](vec2 q) { return std::abs(outer(q) + 5.0f) - 5.0f; },
                {1.0f, 0.45f, 0.4f},
                {0.8f, 0.12f, 0.14f}},
               {[middle](vec2 q) { return std::abs(middle(q) + 4.5f) - 4.5f; },
                {1.0f, 1.0f, 1.0f},
                {0.85f, 0.86f, 0.9f}},
               {OCircle({0.0f, 0.0f}, 0.17f), {1.0f, 0.45f, 0.4f}, {0.8f, 0.12f, 0.14f}}});
}

void DrawPlus(Picture& p) {
    DrawBadge(p, {0.5f, 0.92f, 0.38f}, {0.14f, 0.6f, 0.16f},
              shape::Union({OStroke({-0.38f, 0.0f}, {0.38f, 0.0f}, 0.13f),
                            OStroke({0.0f, -0.38f}, {0.0f, 0.38f}, 0.13f)}));
}

void DrawShield(Picture& p) {
    DrawBadge(
        p, {0.5f, 0.74f, 1.0f}, {0.16f, 0.36f, 0.86f},
        OPolygon({{-0.36f, 0.4f}, {0.36f, 0.4f}, {0.36f, 0.0f}, {0.0f, -0.46f}, {-0.36f, 0.0f}},
                 0.08f));
}

// A map pin: reached locations show it bright, locations ahead show the lock.
void DrawMapPin(Picture& p) {
    Chunky(p, {{shape::Union({OCircle({0.0f, 0.22f}, 0.5f),
                              OPolygon({{-0.42f, 0.0f}, {0.42f, 0.0f}, {0.0f, -0.8f}}, 0.04f)}),
                {1.0f, 1.0f, 1.0f},
                {0.84f, 0.86f, 0.9f}}});
    p.Fill(OCircle({0.0f, 0.22f}, 0.2f), Opaque({0.86f, 0.2f, 0.16f}));
}

void DrawExclamation(Picture& p) {
    DrawBadge(p, {1.0f, 0.42f, 0.38f}, {0.76f, 0.1f, 0.12f},
              shape::Union({OStroke({0.0f, 0.42f}, {0.0f, -0.06f}, 0.12f, 0.09f),
                            OCircle({0.0f, -0.36f}, 0.11f)}));
}

// A clipboard with a ticked line: the daily task.
void DrawClipboard(Picture& p) {
    Chunky(
        p,
        {{OBox({0.0f, -0.06f}, {0.6f, 0.76f}, 0.12f), {0.86f, 0.58f, 0.3f}, {0.62f, 0.38f, 0.16f}},
         {OBox({0.0f, -0.12f}, {0.46f, 0.58f}, 0.06f), {1.0f, 1.0f, 1.0f}, {0.88f, 0.9f, 0.94f}},
         {OBox({0.0f, 0.7f}, {0.26f, 0.12f}, 0.08f), {0.8f, 0.84f, 0.9f}, {0.56f, 0.6f, 0.68f}}});
    // The tick and the text lines come after the shared routine, so they stay flat and lie over
    // the gloss. The two strokes of the tick share the point (-0.1, 0.02), which keeps the joint
    // closed.
    p.Fill(shape::Union({OStroke({-0.26f, 0.18f}, {-0.1f, 0.02f}, 0.06f),
                         OStroke({-0.1f, 0.02f}, {0.26f, 0.4f}, 0.06f)}),
           Opaque({0.2f, 0.7f, 0.22f}));
    p.Fill(shape::Union({OStroke({-0.28f, -0.28f}, {0.28f, -0.28f}, 0.035f),
                         OStroke({-0.28f, -0.48f}, {0.16f, -0.48f}, 0.035f)}),
           Opaque({0.6f, 0.66f, 0.74f}));
}

// --- The daily prizes' icons ----------------------------------------------------------------

const glm::vec3 kGoldTop{1.0f, 0.9f, 0.38f}, kGoldBottom{0.93f, 0.56f, 0.08f};
const glm::vec3 kGoldRim{0.78f, 0.45f, 0.05f};

// A coin lying flat, seen from the side: a thick disc with a lit top face.
Shape CoinEdge(vec2 centre, float halfWidth) {
    // The rounding equals the half height, so both ends are full half circles.
    return shape::RoundedBox(centre, {halfWidth, 7.0f}, 7.0f);
}

// A present: a box with its lid and a ribbon tied in a bow.
void DrawGift(Picture& p) {
    const glm::vec3 boxTop{1.0f, 0.45f, 0.4f}, boxBottom{0.8f, 0.12f, 0.14f};
    const glm::vec3 ribbonTop{1.0f, 0.92f, 0.45f}, ribbonBottom{0.95f, 0.66f, 0.1f};
    // The bow's loops come first because the lid must cover their lower ends: they reach down to y
    // 35 and the lid begins at 30. The ribbon and the knot are painted last, over both lid and
    // box.
    Chunky(p, {{shape::Union(
                    {shape::Circle({38.0f, 24.0f}, 11.0f), shape::Circle({62.0f, 24.0f}, 11.0f)}),
                ribbonTop, ribbonBottom},
               {shape::RoundedBox({50.0f, 65.0f}, {31.0f, 25.0f}, 4.0f), boxTop, boxBottom},
               {shape::RoundedBox({50.0f, 39.0f}, {37.0f, 9.0f}, 4.0f), boxTop, boxBottom}});
    p.Fill(shape::Union({shape::RoundedBox({50.0f, 64.0f}, {7.0f, 27.0f}, 1.5f),
                         shape::Circle({50.0f, 30.0f}, 7.0f)}),
           Opaque(ribbonTop), Opaque(ribbonBottom));
}

// A stack of coins with one standing behind it: more than a coin, less than a chest.
void DrawCoinStack(Picture& p) {
    std::vector<Piece> pieces;
    for (int i = 0; i < 3; ++i) {
        // Coins are 14 units thick and placed 15 apart, at y 80, 65 and 50, so a thin ink line
        // shows between them. The middle one is moved 3 units to the right to make the pile look
        // uneven.
        const float y = 80.0f - 15.0f * static_cast<float>(i);
        pieces.push_back({CoinEdge({48.0f + 3.0f * static_cast<float>(i % 2), y}, 30.0f), kGoldTop,
                          kGoldBottom});
    }
    // Being last in the list, the standing coin is painted over the flat ones. Its lower edge
    // reaches y 57, which is also where the top flat coin ends.
    pieces.push_back({shape::Circle({60.0f, 33.0f}, 24.0f), kGoldTop, kGoldBottom});
    Chunky(p, pieces);
    p.Fill(shape::Ring(shape::Circle({60.0f, 33.0f}, 16.0f), 2.0f), Opaque(kGoldRim));
    p.Fill(shape::Polygon(StarPoints({60.0f, 33.5f}, 5, 10.0f, 4.5f), 0.5f),
           Opaque(glm::mix(kGoldTop, kGoldRim, 0.15f)),
           Opaque(glm::mix(kGoldBottom, kGoldRim, 0.6f)));
}

// A chest heaped with coins.
void DrawCoinChest(Picture& p) {
    const glm::vec3 woodTop{0.74f, 0.44f, 0.22f}, woodBottom{0.48f, 0.24f, 0.1f};
    Chunky(
        p,
        {{shape::Union({shape::Circle({34.0f, 40.0f}, 15.0f), shape::Circle({52.0f, 33.0f}, 16.0f),
                        shape::Circle({68.0f, 41.0f}, 14.0f)}),
          kGoldTop, kGoldBottom},
         {shape::RoundedBox({50.0f, 68.0f}, {38.0f, 22.0f}, 5.0f), woodTop, woodBottom}});
    p.Fill(shape::RoundedBox({50.0f, 56.0f}, {38.0f, 3.5f}, 1.5f), Opaque(kGoldRim));
    p.Fill(shape::RoundedBox({50.0f, 68.0f}, {7.0f, 9.0f}, 2.0f), Opaque(kGoldTop),
           Opaque(kGoldBottom));
    p.Fill(shape::Circle({50.0f, 67.0f}, 2.5f), Opaque(kInk));
}

// The five places of the campaign map, each a round picture of its landscape.
void DrawPlace(Picture& p, glm::vec3 skyTop, glm::vec3 skyBottom, glm::vec3 groundTop,
               glm::vec3 groundBottom, const Shape& landmark, glm::vec3 markTop,
               glm::vec3 markBottom) {
    const Shape disc = OCircle({0.0f, 0.0f}, 0.84f);
    // Ground is the part of the disc below y 60, which is -0.2 in the -1..1 layout. Landmarks that
    // stand on it therefore have their base at -0.2.
    const Shape ground = [disc](vec2 q) { return std::max(disc(q), 60.0f - q.y); };
    // Landmark and ground are both cut to the disc, so the union of the pieces is the disc itself
    // and the outline stays round, however far a landmark reaches.
    const Shape mark = [disc, landmark](vec2 q) { return std::max(disc(q), landmark(q)); };
    Chunky(p, {{disc, skyTop, skyBottom},
               {mark, markTop, markBottom},
               {ground, groundTop, groundBottom}});
}

void DrawBeach(Picture& p) {
    DrawPlace(
        p, {0.55f, 0.85f, 1.0f}, {0.8f, 0.95f, 1.0f}, {0.98f, 0.86f, 0.55f}, {0.86f, 0.68f, 0.36f},
        shape::Union({OStroke({0.2f, -0.2f}, {0.34f, 0.4f}, 0.06f), OCircle({0.34f, 0.46f}, 0.2f)}),
        {0.3f, 0.7f, 0.25f}, {0.2f, 0.5f, 0.15f});
}

void DrawForest(Picture& p) {
    DrawPlace(p, {0.6f, 0.86f, 0.98f}, {0.85f, 0.95f, 1.0f}, {0.36f, 0.7f, 0.25f},
              {0.2f, 0.48f, 0.16f},
              shape::Union({OPolygon({{-0.62f, -0.2f}, {-0.08f, -0.2f}, {-0.35f, 0.52f}}, 0.04f),
                            OPolygon({{0.0f, -0.2f}, {0.6f, -0.2f}, {0.3f, 0.62f}}, 0.04f)}),
              {0.2f, 0.55f, 0.2f}, {0.1f, 0.36f, 0.12f});
}

void DrawLakes(Picture& p) {
    DrawPlace(p, {0.62f, 0.86f, 0.96f}, {0.85f, 0.94f, 1.0f}, {0.25f, 0.62f, 0.9f},
              {0.1f, 0.38f, 0.78f},
              shape::Union({OCircle({-0.3f, -0.1f}, 0.3f), OCircle({0.3f, -0.16f}, 0.26f)}),
              {0.36f, 0.7f, 0.25f}, {0.24f, 0.52f, 0.18f});
}

void DrawRocks(Picture& p) {
    DrawPlace(p, {0.72f, 0.82f, 0.92f}, {0.9f, 0.94f, 0.98f}, {0.6f, 0.56f, 0.5f},
              {0.42f, 0.38f, 0.34f},
              OPolygon({{-0.7f, -0.2f}, {-0.3f, 0.5f}, {0.0f, 0.1f}, {0.3f, 0.62f}, {0.72f, -0.2f}},
                       0.04f),
              {0.7f, 0.7f, 0.72f}, {0.46f, 0.46f, 0.5f});
}

void DrawVolcano(Picture& p) {
    DrawPlace(
        p, {0.96f, 0.56f, 0.3f}, {1.0f, 0.82f, 0.5f}, {0.34f, 0.28f, 0.26f}, {0.2f, 0.16f, 0.16f},
        shape::Union(
            {OPolygon({{-0.62f, -0.2f}, {-0.16f, 0.44f}, {0.16f, 0.44f}, {0.62f, -0.2f}}, 0.04f),
             OCircle({0.0f, 0.62f}, 0.16f)}),
        {0.94f, 0.36f, 0.12f}, {0.5f, 0.2f, 0.12f});
}

constexpr int kIconSize = 128;
// This size also acts as a marker: a picture of exactly this size is given the sliced border when
// it is drawn, so an ordinary icon must not use it.
constexpr int kButtonSize = 64;
// The campaign map's markers and the big picture of the place the player has reached.
constexpr int kMarkerSize = 96;
constexpr int kPlaceSize = 256;
// In pixels of the finished sprite, not in box units. At 64 pixels for 100 units it is 37.5 units,
// enough to hold the rounded corners, and it leaves the middle 16 pixels to stretch.
constexpr float kButtonBorder = 24.0f;

struct Recipe {
    IconName icon;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*draw)(Picture&);
};

// The length is deduced from the entries, so adding an icon takes just one more line here. Names
// should be unique: lookup stops at the first match, and a second entry with the same name would
// never be drawn. One drawing function may serve several names, as the lock does at two sizes.
const std::array kRecipes = {
    Recipe{{"HealthIcon", kIconSize}, DrawHeart},
    Recipe{{"StaminaIcon", kIconSize}, DrawLightning},
    Recipe{{"HungerIcon", kIconSize}, DrawDrumstick},
    Recipe{{"ThirstIcon", kIconSize}, DrawDrop},
    Recipe{{"Coin", kIconSize},
           [](Picture& p) {
               DrawCoin(p, {1.0f, 0.9f, 0.38f}, {0.93f, 0.56f, 0.08f}, {0.78f, 0.45f, 0.05f});
           }},
    Recipe{{"SilverCoin", kIconSize},
           [](Picture& p) {
               DrawCoin(p, {0.97f, 0.98f, 1.0f}, {0.6f, 0.65f, 0.74f}, {0.46f, 0.5f, 0.6f});
           }},
    Recipe{{"XpStar", kIconSize}, DrawStar},
    Recipe{{"FreezeIcon", kIconSize}, DrawSnowflake},
    Recipe{{"AttackIcon", kIconSize}, DrawClaws},
    Recipe{{"SprintIcon", kIconSize}, DrawSprint},
    Recipe{{"EatIcon", kIconSize}, DrawFangs},
    Recipe{{"DrinkIcon", kIconSize}, DrawWater},
    Recipe{{"PauseIcon", kIconSize}, DrawPause},
    Recipe{{"PlayIcon", kIconSize}, DrawPlay},
    Recipe{{"HomeIcon", kIconSize}, DrawHome},
    Recipe{{"NextIcon", kIconSize}, DrawNext},
    Recipe{{"DownloadIcon", kIconSize}, DrawDownload},
    Recipe{{"RetryIcon", kIconSize}, DrawRetry},
    Recipe{{"VideoMark", kIconSize}, DrawVideo},
    Recipe{{"LockIcon", kIconSize}, DrawLock},
    Recipe{{"SkullIcon", kIconSize}, DrawSkull},
    Recipe{{"Yes", kIconSize}, DrawYes},
    Recipe{{"No", kIconSize}, DrawNo},
    Recipe{{"ProgressDot", kIconSize}, DrawProgressDot},
    Recipe{{"ProgressMarker", kIconSize}, DrawProgressMarker},
    Recipe{{"StickBase", kIconSize}, DrawStickBase},
    Recipe{{"StickKnob", kIconSize}, DrawStickKnob},
    Recipe{{"SettingsIcon", kIconSize}, DrawGear},
    Recipe{{"AlbumIcon", kIconSize}, DrawBook},
    Recipe{{"ParkIcon", kIconSize}, DrawFootprint},
    Recipe{{"LanguageIcon", kIconSize}, DrawGlobe},
    Recipe{{"SunIcon", kIconSize}, DrawSun},
    Recipe{{"MoonIcon", kIconSize}, DrawMoon},
    Recipe{{"BackIcon", kIconSize}, DrawBack},
    Recipe{{"UpgradeIcon", kIconSize}, DrawUpgrade},
    Recipe{{"RangeIcon", kIconSize}, DrawTarget},
    Recipe{{"PlusIcon", kIconSize}, DrawPlus},
    Recipe{{"PrivacyIcon", kIconSize}, DrawShield},
    Recipe{{"MapPin", kMarkerSize}, DrawMapPin},
    Recipe{{"MapLock", kMarkerSize}, DrawLock},
    Recipe{{"NoticeBadge", kIconSize}, DrawExclamation},
    Recipe{{"GiftIcon", kIconSize}, DrawGift},
    Recipe{{"CoinStack", kIconSize}, DrawCoinStack},
    Recipe{{"CoinChest", kIconSize}, DrawCoinChest},
    Recipe{{"PlaceBeach", kPlaceSize}, DrawBeach},
    Recipe{{"PlaceForest", kPlaceSize}, DrawForest},
    Recipe{{"PlaceLakes", kPlaceSize}, DrawLakes},
    Recipe{{"PlaceRocks", kPlaceSize}, DrawRocks},
    Recipe{{"PlaceVolcano", kPlaceSize}, DrawVolcano},
    Recipe{{"RoundedButton", kButtonSize}, DrawButton},
    Recipe{{"ClaimButton", kButtonSize}, DrawClaimButton},
    Recipe{{"TaskOpenButton", kButtonSize}, DrawTaskOpenButton},
    Recipe{{"TasksIcon", kIconSize}, DrawClipboard},
    Recipe{{"AvatarRing", kPlaceSize}, DrawAvatarRing},
};

// Must stay below the recipes, since it copies from them while it is being initialised. It keeps
// their order.
const std::array<IconName, kRecipes.size()> kNames = [] {
    std::array<IconName, kRecipes.size()> names{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].icon;
    return names;
}();

}  // namespace

std::span<const IconName> IconNames() {
    // The span points at an array that lives as long as the program, so callers may keep it.
    return kNames;
}

std::shared_ptr<const engine::Sprite> DrawIcon(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (name != recipe.icon.name) continue;
        // The last argument is the number of box units to a pixel: 0.78125 for a 128-pixel icon
        // and 1.5625 for a 64-pixel button. This is what lets a drawing function work at any size
        // without knowing it.
        Picture picture(recipe.icon.size, recipe.icon.size,
                        kBox / static_cast<float>(recipe.icon.size));
        recipe.draw(picture);
        auto made = engine::Sprite::Make(recipe.icon.name, recipe.icon.size, recipe.icon.size,
                                         picture.Rgba());
        // Button faces stretch to any size with their round corners kept.
        if (recipe.icon.size != kButtonSize) return made;
        // The border is set on a copy because the finished sprite is not changed in place; the
        // copy is what callers get.
        auto sliced = std::make_shared<engine::Sprite>(*made);
        sliced->border = glm::vec4(kButtonBorder);
        return sliced;
    }
    // An unknown name gives a null pointer, which the caller has to check for.
    return nullptr;
}

void RegisterIcons() {
    // Drawn once a run: content is registered again for every fresh engine.
    static const std::vector<std::shared_ptr<const engine::Sprite>> drawn = [] {
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        // Goes through the lookup by name, so each sprite is the same as one asked for singly. The
        // names come from the table itself, so the lookup always finds an entry here.
        for (const IconName& icon : kNames) sprites.push_back(DrawIcon(icon.name));
        return sprites;
    }();
    for (const auto& sprite : drawn) engine::Sprites::Register(sprite);
}

}  // namespace game
