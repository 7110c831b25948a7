/*
 * Paints HUD pictures as distance-field shaders: each pixel asks how far it lies from a shape,
 * turns that into coverage, and lays colours over one another from back to front. `PaintPanel`
 * chooses a shader by name and works in a 100-unit box, so its drawings scale with the picture,
 * while `PaintIslandMap` samples the world through two callbacks. Distances must be back in pixels
 * before they reach `Coverage`, hence the multiplications by the scale.
 */
#include "content/art/Panels.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/SpritePaint.h"

namespace game {
namespace {

using engine::paint::Circle;
using engine::paint::Coverage;
using engine::paint::Over;
using engine::paint::Polygon;
using engine::paint::RoundedBox;
using engine::paint::Segment;
using glm::vec2;
using glm::vec4;

constexpr vec4 kOutline{0.10f, 0.08f, 0.12f, 1.0f};

// A shape filled in `top` shading to `bottom`, with a dark outline round it: the chunky icon
// look. `shape` gives distances in a 100-unit box.
using Shape = std::function<float(vec2)>;
// `p` is in pixels and `scale` is pixels per unit. The outline straddles the shape's edge: the
// dark layer reaches half its width outside and the face stops half its width inside. With the
// default 6 units in a 200-pixel picture, that is 6 pixels each way.
vec4 Chunky(vec2 p, float scale, const Shape& shape, vec4 top, vec4 bottom, float outline = 6.0f) {
    const vec2 q = p / scale;
    const float d = shape(q) * scale;
    vec4 c = Over(vec4(0.0f), kOutline, Coverage(d - outline * scale * 0.5f));
    // Clamped because the outline can carry pixels of a shape beyond the box, where the blend
    // would overshoot its two colours.
    const vec4 face = glm::mix(top, bottom, std::clamp(q.y / 100.0f, 0.0f, 1.0f));
    c = Over(c, face, Coverage(d + outline * scale * 0.5f));
    // A highlight along the upper left.
    const float shine = Coverage(shape(q + vec2(6.0f, 8.0f)) * scale + 7.0f * scale);
    // The highlight is the shape moved up and left by (6, 8) and shrunk by 7 units. Multiplying by
    // the shape shrunk by a whole outline keeps it clear of the dark edge.
    return Over(c, vec4(1.0f, 1.0f, 1.0f, 0.35f), shine * Coverage(d + outline * scale));
}

}  // namespace

std::shared_ptr<const engine::Sprite> PaintPanel(const std::string& name, int size) {
    const float s = static_cast<float>(size) / 100.0f;
    auto paint = [&](auto shader) { return engine::paint::Paint(name, size, size, shader); };
    // The inner shader copies the shape, scale and colours, so it does not lean on this call's
    // locals.
    auto chunky = [&](Shape shape, vec4 top, vec4 bottom) {
        return paint([=](vec2 p) { return Chunky(p, s, shape, top, bottom); });
    };

    if (name == "RadarDisc")
        return paint([=](vec2 p) {
            vec2 q = p / s;
            float r = glm::length(q - vec2(50));
            vec4 c = Over(vec4(0.0f), vec4(0.02f, 0.08f, 0.12f, 0.6f), Coverage((r - 49.0f) * s));
            // A band 1.5 units either side of 47.5 covers 46 to 49, so its outer side meets the
            // edge of the disc.
            c = Over(c, vec4(0.5f, 0.9f, 1.0f, 0.9f), Coverage((std::abs(r - 47.5f) - 1.5f) * s));
            for (float ring : {16.0f, 32.0f})
                c = Over(c, vec4(0.5f, 0.9f, 1.0f, 0.35f),
                         Coverage((std::abs(r - ring) - 0.4f) * s));
            // The player: an arrow pointing up, the way it faces.
            return Over(c, vec4(1.0f, 0.85f, 0.2f, 1.0f),
                        Coverage(Polygon(q, {{50, 40}, {58, 58}, {50, 54}, {42, 58}}) * s));
        });
    if (name == "IndicatorArrow")
        return chunky(
            [](vec2 q) {
                // y grows downwards, so the tip is at the top; the point at y 64, above the barbs
                // at 80, cuts the notch in the tail.
                return Polygon(q, {{50, 10}, {88, 80}, {50, 64}, {12, 80}});
            },
            {1.0f, 0.9f, 0.35f, 1}, {1.0f, 0.55f, 0.1f, 1});
    if (name == "PlayerArrow")
        return chunky(
            [](vec2 q) {
                return Polygon(q, {{50, 8}, {86, 88}, {50, 70}, {14, 88}});
            },
            {1.0f, 0.9f, 0.35f, 1}, {1.0f, 0.6f, 0.1f, 1});
    // `RoundedPanel` is given pixels, not box units, so its measures are fractions of `size`: 35,
    // 7 and 8 for a 100-pixel card.
    if (name == "PanelCard")
        return engine::paint::RoundedPanel(name, size, 0.35f * size, 0.07f * size,
                                           {0.11f, 0.2f, 0.3f, 0.96f}, {0.45f, 0.8f, 0.95f, 1},
                                           0.08f * size, {0.03f, 0.07f, 0.12f, 0.9f});
    if (name == "Pill")
        return engine::paint::RoundedPanel(name, size, 0.48f * size, 0.0f, vec4(1.0f), vec4(1.0f));
    if (name == "PillTrack")
        return engine::paint::RoundedPanel(name, size, 0.48f * size, 0.08f * size,
                                           {0.0f, 0.0f, 0.0f, 0.55f}, {0.05f, 0.05f, 0.08f, 0.9f});
    // Anything else: a card with a three-toed footprint.
    return paint([=](vec2 p) {
        vec2 q = p / s;
        vec4 c = Chunky(
            p, s,
            [](vec2 r) {
                return RoundedBox(r, {50, 50}, {44, 44}, 18);
            },
            {0.98f, 0.92f, 0.75f, 1}, {0.85f, 0.7f, 0.45f, 1}, 5.0f);
        // The smallest distance joins the pad and three toes into one shape, so their overlaps are
        // not darkened twice by the translucent brown.
        float print =
            std::min({Circle(q, {50, 64}, 14), Segment(q, {50, 56}, {50, 24}, 10),
                      Segment(q, {48, 58}, {28, 34}, 10), Segment(q, {52, 58}, {72, 34}, 10)});
        return Over(c, vec4(0.45f, 0.3f, 0.18f, 0.9f), Coverage(print * s));
    });
}

std::shared_ptr<const engine::Sprite> PaintIslandMap(
    const std::string& name, int size, glm::vec2 worldMin, glm::vec2 worldMax,
    const std::function<float(float, float)>& height,
    const std::function<bool(float, float)>& water) {
    const float s = static_cast<float>(size);
    // With a world from (-100, -100) to (100, 100) and a 200-pixel map, the point (50, 50) becomes
    // (0.25, 0.75) of the way across, which is world (-50, 50).
    return engine::paint::Paint(name, size, size, [=](vec2 p) {
        // North (+Z) at the top.
        const vec2 world = worldMin + (worldMax - worldMin) * vec2(p.x / s, 1.0f - p.y / s);
        // Bands are tested from the lowest up, so their order matters. `water` is asked only at
        // heights of 0 or more, and deep sea wins over it. A height of 15 is halfway through the
        // rock blend, which stops at 21.
        const float h = height(world.x, world.y);
        vec4 c;
        if (h < -2.5f)
            c = {0.08f, 0.32f, 0.6f, 1};
        else if (h < 0.0f || water(world.x, world.y))
            c = {0.2f, 0.65f, 0.8f, 1};
        else if (h < 1.2f)
            c = {0.93f, 0.85f, 0.6f, 1};
        else if (h < 9.0f)
            c = glm::mix(vec4(0.45f, 0.75f, 0.3f, 1), vec4(0.25f, 0.55f, 0.22f, 1), h / 9.0f);
        else
            c = glm::mix(vec4(0.45f, 0.45f, 0.42f, 1), vec4(0.8f, 0.8f, 0.78f, 1),
                         std::min((h - 9.0f) / 12.0f, 1.0f));
        // A rounded frame.
        const float d = RoundedBox(p, vec2(s * 0.5f), vec2(s * 0.5f - 1.0f), s * 0.14f);
        // The frame colour fills the whole rounded box, then the map covers all but the outer 3
        // percent of the width, about 7.7 pixels at 256.
        vec4 out = Over(vec4(0.0f), vec4(0.45f, 0.8f, 0.95f, 1.0f), Coverage(d));
        return Over(out, c, Coverage(d + s * 0.03f));
    });
}

}  // namespace game
