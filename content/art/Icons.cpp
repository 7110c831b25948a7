#include "content/art/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace game {
namespace {

// Icons are drawn as signed distances: every shape is a function that tells how far a point
// lies outside it (negative inside), so edges, outlines and shadows all come anti-aliased from
// one description. An icon spans -1..1 on both axes, y up.
using Sdf = std::function<float(glm::vec2)>;

constexpr float kPi = 3.14159265f;
constexpr glm::vec3 kInk{0.09f, 0.07f, 0.12f};
// Thick dark edges keep an icon legible over any part of the island.
constexpr float kOutline = 0.075f;

// --- Shapes ---------------------------------------------------------------------------------

Sdf Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Box(glm::vec2 centre, glm::vec2 half, float rounding = 0.0f) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - centre) - half + rounding;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
    };
}

// A stroke from `a` to `b` whose thickness runs from `ra` to `rb`.
Sdf Stroke(glm::vec2 a, glm::vec2 b, float ra, float rb) {
    return [=](glm::vec2 p) {
        glm::vec2 ab = b - a;
        float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - a - ab * h) - (ra + (rb - ra) * h);
    };
}

Sdf Stroke(glm::vec2 a, glm::vec2 b, float radius) {
    return Stroke(a, b, radius, radius);
}

// A simple polygon (convex or not), its corners rounded by `rounding`.
Sdf Polygon(std::vector<glm::vec2> v, float rounding = 0.0f) {
    return [v = std::move(v), rounding](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i];
            glm::vec2 w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - rounding;
    };
}

// An arc of radius `radius` and thickness 2 × `half` around `centre`, spanning `aperture`
// radians either side of the direction `facing` (radians from +x).
Sdf Arc(glm::vec2 centre, float radius, float half, float facing, float aperture) {
    const glm::vec2 sc{std::sin(aperture), std::cos(aperture)};
    const float turn = kPi * 0.5f - facing;
    return [=](glm::vec2 p) {
        glm::vec2 q = p - centre;
        q = {q.x * std::cos(turn) - q.y * std::sin(turn),
             q.x * std::sin(turn) + q.y * std::cos(turn)};
        q.x = std::abs(q.x);
        float d = sc.y * q.x > sc.x * q.y ? glm::length(q - sc * radius)
                                          : std::abs(glm::length(q) - radius);
        return d - half;
    };
}

// A heart with its tip at `tip`, `size` units from tip to the top of the lobes (about 1.1 ×).
Sdf Heart(glm::vec2 tip, float size) {
    return [=](glm::vec2 p) {
        glm::vec2 q = (p - tip) / size;
        q.x = std::abs(q.x);
        auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
        float d;
        if (q.y + q.x > 1.0f) {
            d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)),
                                   dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
                (q.x - q.y < 0.0f ? -1.0f : 1.0f);
        }
        return d * size;
    };
}

std::vector<glm::vec2> StarPoints(glm::vec2 centre, int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float angle = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return v;
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        float d = 1e9f;
        for (const Sdf& part : parts) d = std::min(d, part(p));
        return d;
    };
}

Sdf Grow(Sdf shape, float by) {
    return [=](glm::vec2 p) { return shape(p) - by; };
}

Sdf Shift(Sdf shape, glm::vec2 by) {
    return [=](glm::vec2 p) { return shape(p - by); };
}

// --- The picture ----------------------------------------------------------------------------

class Picture {
public:
    explicit Picture(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

    // Lays `color` (top of the icon) fading to `bottom` over every point inside `shape`. The
    // edge is smoothed over a pixel, or over `soften` units for a soft shadow.
    void Fill(const Sdf& shape, glm::vec4 color, glm::vec4 bottom, float soften = 0.0f) {
        const float pixel = 2.0f / static_cast<float>(size_);
        const float edge = std::max(pixel, soften);
        // A distance says how far the shape is, so a tile whose middle lies well outside it
        // holds none of it and is skipped whole: most of an icon is empty.
        constexpr int kTile = 8;
        const float reach = pixel * kTile * 0.75f * 1.5f + edge;
        for (int top = 0; top < size_; top += kTile) {
            for (int left = 0; left < size_; left += kTile) {
                const glm::vec2 middle =
                    (Point(left, top) + Point(left + kTile - 1, top + kTile - 1)) * 0.5f;
                if (shape(middle) > reach) continue;
                for (int row = top; row < std::min(top + kTile, size_); ++row) {
                    for (int column = left; column < std::min(left + kTile, size_); ++column) {
                        Blend(column, row, shape, color, bottom, edge, soften > 0.0f);
                    }
                }
            }
        }
    }

    void Fill(const Sdf& shape, glm::vec4 color) { Fill(shape, color, color); }

    std::vector<std::uint8_t> Rgba() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 4);
        for (const glm::vec4& p : pixels_) {
            glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
            for (float channel : {straight.r, straight.g, straight.b, p.a}) {
                bytes.push_back(static_cast<std::uint8_t>(
                    std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
        return bytes;
    }

private:
    void Blend(int column, int row, const Sdf& shape, glm::vec4 color, glm::vec4 bottom, float edge,
               bool soft) {
        glm::vec2 p = Point(column, row);
        float cover = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
        if (cover <= 0.0f) return;
        if (soft) cover = cover * cover * (3.0f - 2.0f * cover);
        glm::vec4 c = glm::mix(bottom, color, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f));
        float a = c.a * cover;
        glm::vec4& out = pixels_[static_cast<std::size_t>(row * size_ + column)];
        out = glm::vec4(glm::vec3(c) * a, a) + out * (1.0f - a);
    }

    glm::vec2 Point(int column, int row) const {
        const float n = static_cast<float>(size_);
        return {(static_cast<float>(column) + 0.5f) / n * 2.0f - 1.0f,
                1.0f - (static_cast<float>(row) + 0.5f) / n * 2.0f};
    }

    int size_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

glm::vec4 Opaque(glm::vec3 c) {
    return {c, 1.0f};
}

// One coloured piece of a chunky icon.
struct Piece {
    Sdf shape;
    glm::vec3 top;
    glm::vec3 bottom;
};

// The house style: a soft drop shadow, one thick dark outline around all the pieces, each
// piece in its own top-to-bottom gradient, and a gloss across the upper half.
void Chunky(Picture& picture, const std::vector<Piece>& pieces, float outline = kOutline,
            glm::vec3 ink = kInk) {
    std::vector<Sdf> shapes;
    for (const Piece& piece : pieces) shapes.push_back(piece.shape);
    const Sdf all = Union(shapes);
    const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.35f};
    picture.Fill(Shift(Grow(all, outline), {0.0f, -0.06f}), shadow, shadow, 0.08f);
    picture.Fill(Grow(all, outline), Opaque(ink));
    for (const Piece& piece : pieces) {
        picture.Fill(piece.shape, Opaque(piece.top), Opaque(piece.bottom));
    }
    // The gloss: the upper part of the shape, pulled in from its edge.
    const Sdf inner = Grow(all, -0.07f);
    const Sdf upper = Circle({-0.25f, 1.35f}, 1.25f);
    picture.Fill([inner, upper](glm::vec2 p) { return std::max(inner(p), upper(p)); },
                 {1.0f, 1.0f, 1.0f, 0.3f});
}

const glm::vec3 kWhiteTop{1.0f, 1.0f, 1.0f};
const glm::vec3 kWhiteBottom{0.82f, 0.86f, 0.92f};

void White(Picture& picture, Sdf shape) {
    Chunky(picture, {{std::move(shape), kWhiteTop, kWhiteBottom}});
}

// --- The icons ------------------------------------------------------------------------------

void DrawHeart(Picture& p) {
    Chunky(p, {{Heart({0.0f, -0.74f}, 1.33f), {1.0f, 0.42f, 0.45f}, {0.78f, 0.08f, 0.16f}}});
}

void DrawLightning(Picture& p) {
    Chunky(p, {{Polygon({{-0.08f, 0.84f},
                         {0.46f, 0.84f},
                         {0.1f, 0.2f},
                         {0.44f, 0.2f},
                         {-0.32f, -0.86f},
                         {-0.06f, -0.08f},
                         {-0.42f, -0.08f}},
                        0.02f),
                {1.0f, 0.95f, 0.45f},
                {0.98f, 0.62f, 0.08f}}});
}

void DrawDrumstick(Picture& p) {
    const glm::vec3 boneTop{1.0f, 0.97f, 0.88f}, boneBottom{0.84f, 0.78f, 0.68f};
    Chunky(p, {{Union({Stroke({0.05f, -0.05f}, {0.5f, -0.5f}, 0.1f), Circle({0.64f, -0.42f}, 0.14f),
                       Circle({0.42f, -0.64f}, 0.14f)}),
                boneTop, boneBottom},
               {Stroke({-0.32f, 0.32f}, {0.12f, -0.12f}, 0.46f, 0.2f),
                {0.9f, 0.45f, 0.25f},
                {0.62f, 0.22f, 0.1f}}});
}

// A drop hanging from its tip: a circle and the two lines from the tip that just touch it.
Sdf Drop(glm::vec2 centre, float radius) {
    const glm::vec2 tip = centre + glm::vec2(0.0f, radius * 2.0f);
    const float s = std::sin(kPi / 3.0f) * radius, c = std::cos(kPi / 3.0f) * radius;
    return Union({Circle(centre, radius),
                  Polygon({tip, centre + glm::vec2(-s, c), centre + glm::vec2(s, c)})});
}

void DrawDrop(Picture& p) {
    Chunky(p, {{Drop({0.0f, -0.26f}, 0.55f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
    p.Fill(Stroke({-0.3f, -0.14f}, {-0.2f, -0.4f}, 0.07f), {1.0f, 1.0f, 1.0f, 0.8f});
}

void DrawCoin(Picture& p, glm::vec3 top, glm::vec3 bottom, glm::vec3 rim) {
    Chunky(p, {{Circle({0.0f, 0.0f}, 0.8f), top, bottom}});
    const Sdf ring = Circle({0.0f, 0.0f}, 0.56f);
    p.Fill([ring](glm::vec2 q) { return std::abs(ring(q)) - 0.045f; }, Opaque(rim));
    p.Fill(Polygon(StarPoints({0.0f, -0.02f}, 5, 0.36f, 0.16f), 0.02f),
           Opaque(glm::mix(top, rim, 0.15f)), Opaque(glm::mix(bottom, rim, 0.6f)));
}

void DrawStar(Picture& p) {
    Chunky(p, {{Polygon(StarPoints({0.0f, -0.06f}, 5, 0.84f, 0.4f), 0.05f),
                {0.62f, 0.9f, 1.0f},
                {0.3f, 0.4f, 0.98f}}});
}

void DrawSnowflake(Picture& p) {
    std::vector<Sdf> arms;
    for (int i = 0; i < 6; ++i) {
        float angle = kPi * 0.5f + kPi / 3.0f * static_cast<float>(i);
        glm::vec2 along{std::cos(angle), std::sin(angle)};
        arms.push_back(Stroke({0.0f, 0.0f}, along * 0.8f, 0.075f));
        for (float side : {-1.0f, 1.0f}) {
            float twig = angle + side * kPi / 4.0f;
            glm::vec2 from = along * 0.44f;
            arms.push_back(
                Stroke(from, from + 0.28f * glm::vec2(std::cos(twig), std::sin(twig)), 0.06f));
        }
    }
    arms.push_back(Circle({0.0f, 0.0f}, 0.17f));
    Chunky(p, {{Union(std::move(arms)), {0.92f, 0.99f, 1.0f}, {0.5f, 0.82f, 1.0f}}}, kOutline,
           {0.05f, 0.16f, 0.34f});
}

void DrawClaws(Picture& p) {
    std::vector<Sdf> slashes;
    for (float i : {-1.0f, 0.0f, 1.0f}) {
        glm::vec2 shift = i * glm::vec2(0.34f, 0.1f);
        glm::vec2 a = glm::vec2(0.28f, 0.78f) + shift, b = glm::vec2(-0.3f, -0.74f) + shift;
        glm::vec2 middle = (a + b) * 0.5f + glm::vec2(0.06f, -0.02f);
        slashes.push_back(Stroke(a, middle, 0.02f, 0.13f));
        slashes.push_back(Stroke(middle, b, 0.13f, 0.02f));
    }
    White(p, Union(std::move(slashes)));
}

void DrawFangs(Picture& p) {
    Chunky(p,
           {{Box({0.0f, 0.0f}, {0.8f, 0.56f}, 0.36f), {0.72f, 0.16f, 0.2f}, {0.4f, 0.05f, 0.1f}}});
    std::vector<Sdf> teeth;
    for (float x : {-0.5f, -0.17f, 0.17f, 0.5f}) {
        bool fang = std::abs(x) > 0.3f;
        float reach = fang ? 0.5f : 0.28f;
        teeth.push_back(Polygon({{x - 0.16f, 0.5f}, {x + 0.16f, 0.5f}, {x, 0.5f - reach}}, 0.02f));
        if (!fang) {
            teeth.push_back(
                Polygon({{x - 0.14f, -0.5f}, {x, -0.5f + 0.26f}, {x + 0.14f, -0.5f}}, 0.02f));
        }
    }
    p.Fill(Union(std::move(teeth)), Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawPause(Picture& p) {
    White(p, Union({Box({-0.3f, 0.0f}, {0.17f, 0.62f}, 0.08f),
                    Box({0.3f, 0.0f}, {0.17f, 0.62f}, 0.08f)}));
}

Sdf PlayTriangle(glm::vec2 centre, float size) {
    return Polygon(
        {centre + size * glm::vec2(-0.4f, 0.66f), centre + size * glm::vec2(-0.4f, -0.66f),
         centre + size * glm::vec2(0.7f, 0.0f)},
        0.08f * size);
}

void DrawPlay(Picture& p) {
    White(p, PlayTriangle({-0.02f, 0.0f}, 1.0f));
}

void DrawHome(Picture& p) {
    White(p, Union({Polygon({{-0.84f, 0.02f}, {0.0f, 0.8f}, {0.84f, 0.02f}}, 0.05f),
                    Box({0.0f, -0.36f}, {0.54f, 0.44f}, 0.06f)}));
    p.Fill(Box({0.0f, -0.52f}, {0.15f, 0.29f}, 0.08f), Opaque(kInk));
}

void DrawNext(Picture& p) {
    White(p, Union({Box({-0.28f, 0.0f}, {0.44f, 0.2f}, 0.06f),
                    Polygon({{0.02f, 0.62f}, {0.02f, -0.62f}, {0.74f, 0.0f}}, 0.05f)}));
}

void DrawRetry(Picture& p) {
    // A circle arrow: an arc open at the upper right, its head pointing into the gap.
    const float radius = 0.54f;
    const float end = kPi / 12.0f;
    const glm::vec2 at = radius * glm::vec2(std::cos(end), std::sin(end));
    const glm::vec2 outward{std::cos(end), std::sin(end)};
    const glm::vec2 ahead{-std::sin(end), std::cos(end)};
    White(
        p,
        Union({Arc({0.0f, 0.0f}, radius, 0.13f, kPi * 1.25f, kPi * 0.82f),
               Polygon({at + outward * 0.32f, at + ahead * 0.38f, at - outward * 0.32f}, 0.03f)}));
}

void DrawVideo(Picture& p) {
    Chunky(p,
           {{Box({0.0f, 0.0f}, {0.78f, 0.56f}, 0.2f), {1.0f, 0.4f, 0.38f}, {0.8f, 0.1f, 0.16f}}});
    p.Fill(PlayTriangle({0.04f, 0.0f}, 0.56f), Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawLock(Picture& p) {
    const Sdf loop = Stroke({0.0f, 0.3f}, {0.0f, 0.0f}, 0.32f);
    Chunky(p,
           {{[loop](glm::vec2 q) { return std::abs(loop(q)) - 0.09f; },
             {0.9f, 0.92f, 0.96f},
             {0.55f, 0.6f, 0.68f}},
            {Box({0.0f, -0.36f}, {0.6f, 0.44f}, 0.12f), {1.0f, 0.84f, 0.3f}, {0.86f, 0.5f, 0.1f}}});
    p.Fill(Union({Circle({0.0f, -0.28f}, 0.11f), Box({0.0f, -0.46f}, {0.05f, 0.15f}, 0.03f)}),
           Opaque(kInk));
}

void DrawBadge(Picture& p, glm::vec3 top, glm::vec3 bottom, Sdf mark) {
    Chunky(p, {{Circle({0.0f, 0.0f}, 0.8f), top, bottom}});
    p.Fill(Grow(mark, 0.05f), Opaque(kInk));
    p.Fill(mark, Opaque(kWhiteTop), Opaque(kWhiteBottom));
}

void DrawYes(Picture& p) {
    DrawBadge(p, {0.5f, 0.92f, 0.38f}, {0.14f, 0.6f, 0.16f},
              Union({Stroke({-0.38f, 0.04f}, {-0.1f, -0.3f}, 0.13f),
                     Stroke({-0.1f, -0.3f}, {0.4f, 0.34f}, 0.13f)}));
}

void DrawNo(Picture& p) {
    DrawBadge(p, {1.0f, 0.42f, 0.38f}, {0.76f, 0.1f, 0.12f},
              Union({Stroke({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.12f),
                     Stroke({-0.3f, 0.3f}, {0.3f, -0.3f}, 0.12f)}));
}

void DrawSkull(Picture& p) {
    Chunky(p, {{Union({Circle({0.0f, 0.16f}, 0.62f), Box({0.0f, -0.42f}, {0.36f, 0.26f}, 0.12f)}),
                {1.0f, 0.98f, 0.92f},
                {0.8f, 0.77f, 0.7f}}});
    p.Fill(Union({Circle({-0.26f, 0.08f}, 0.17f), Circle({0.26f, 0.08f}, 0.17f),
                  Polygon({{0.0f, -0.1f}, {-0.09f, -0.27f}, {0.09f, -0.27f}}, 0.02f),
                  Box({-0.15f, -0.56f}, {0.025f, 0.12f}), Box({0.0f, -0.56f}, {0.025f, 0.12f}),
                  Box({0.15f, -0.56f}, {0.025f, 0.12f})}),
           Opaque(kInk));
}

void DrawSprint(Picture& p) {
    std::vector<Sdf> chevrons;
    for (float x : {-0.3f, 0.18f}) {
        chevrons.push_back(Stroke({x - 0.24f, 0.52f}, {x + 0.24f, 0.0f}, 0.12f));
        chevrons.push_back(Stroke({x + 0.24f, 0.0f}, {x - 0.24f, -0.52f}, 0.12f));
    }
    White(p, Union(std::move(chevrons)));
}

void DrawWater(Picture& p) {
    const Sdf waves = [](glm::vec2 q) {
        float band = std::abs(q.y + 0.56f - 0.07f * std::sin(q.x * 9.0f)) - 0.07f;
        return std::max(band, std::abs(q.x) - 0.72f);
    };
    Chunky(p, {{Drop({0.0f, 0.06f}, 0.38f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}},
               {waves, {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
}

// The progress bar's step: a plain disc the HUD tints by how far the quest has come.
void DrawProgressDot(Picture& p) {
    Chunky(p, {{Circle({0.0f, 0.0f}, 0.72f), {1.0f, 1.0f, 1.0f}, {0.86f, 0.86f, 0.86f}}});
    p.Fill(Circle({0.0f, 0.0f}, 0.3f), Opaque({0.78f, 0.78f, 0.78f}));
}

// The step being played: a bright target ring around its dot, open in the middle.
void DrawProgressMarker(Picture& p) {
    const Sdf ring = Circle({0.0f, 0.0f}, 0.74f);
    const Sdf band = [ring](glm::vec2 q) { return std::abs(ring(q)) - 0.1f; };
    p.Fill(Grow(band, 0.06f), Opaque(kInk));
    p.Fill(band, Opaque({1.0f, 0.96f, 0.55f}), Opaque({1.0f, 0.7f, 0.1f}));
}

void DrawStickBase(Picture& p) {
    const Sdf disc = Circle({0.0f, 0.0f}, 0.9f);
    p.Fill(disc, {1.0f, 1.0f, 1.0f, 0.45f});
    p.Fill([disc](glm::vec2 q) { return std::abs(disc(q)) - 0.04f; }, Opaque(kWhiteTop));
}

void DrawStickKnob(Picture& p) {
    Chunky(p, {{Circle({0.0f, 0.0f}, 0.8f), kWhiteTop, {0.74f, 0.78f, 0.86f}}}, 0.05f,
           {0.35f, 0.38f, 0.45f});
}

// The shared button face; sliced, so its rounded corners keep their size on any button.
void DrawButton(Picture& p) {
    const Sdf face = Box({0.0f, 0.0f}, {0.94f, 0.94f}, 0.55f);
    p.Fill(face, Opaque({0.62f, 0.62f, 0.62f}));  // the lip under the face
    p.Fill(Box({0.0f, 0.08f}, {0.87f, 0.84f}, 0.48f), Opaque({1.0f, 1.0f, 1.0f}),
           Opaque({0.86f, 0.86f, 0.86f}));
}

// --- The menu's icons -----------------------------------------------------------------------

void DrawGear(Picture& p) {
    std::vector<Sdf> parts{Circle({0.0f, 0.0f}, 0.56f)};
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        parts.push_back(Stroke(along * 0.5f, along * 0.74f, 0.15f));
    }
    const Sdf wheel = Union(std::move(parts));
    const Sdf hole = Circle({0.0f, 0.0f}, 0.22f);
    White(p, [wheel, hole](glm::vec2 q) { return std::max(wheel(q), -hole(q)); });
}

void DrawBook(Picture& p) {
    Chunky(
        p,
        {{Box({-0.38f, 0.0f}, {0.36f, 0.62f}, 0.08f), {0.98f, 0.62f, 0.22f}, {0.84f, 0.36f, 0.1f}},
         {Box({0.38f, 0.0f}, {0.36f, 0.62f}, 0.08f), {0.98f, 0.62f, 0.22f}, {0.84f, 0.36f, 0.1f}}});
    std::vector<Sdf> lines;
    for (float y : {0.3f, 0.08f, -0.14f}) {
        lines.push_back(Stroke({-0.58f, y}, {-0.2f, y}, 0.04f));
        lines.push_back(Stroke({0.2f, y}, {0.58f, y}, 0.04f));
    }
    p.Fill(Union(std::move(lines)), Opaque({1.0f, 0.95f, 0.82f}));
}

// A three-toed footprint: the park's sign.
void DrawFootprint(Picture& p) {
    White(p,
          Union({Circle({0.0f, -0.36f}, 0.3f), Stroke({0.0f, -0.2f}, {0.0f, 0.66f}, 0.14f, 0.06f),
                 Stroke({-0.08f, -0.2f}, {-0.56f, 0.46f}, 0.14f, 0.06f),
                 Stroke({0.08f, -0.2f}, {0.56f, 0.46f}, 0.14f, 0.06f)}));
}

void DrawGlobe(Picture& p) {
    Chunky(p, {{Circle({0.0f, 0.0f}, 0.74f), {0.5f, 0.85f, 1.0f}, {0.1f, 0.42f, 0.92f}}});
    const Sdf ring = Circle({0.0f, 0.0f}, 0.74f);
    std::vector<Sdf> lines{Stroke({-0.74f, 0.0f}, {0.74f, 0.0f}, 0.045f),
                           Stroke({0.0f, -0.74f}, {0.0f, 0.74f}, 0.045f)};
    for (float y : {0.38f, -0.38f}) lines.push_back(Stroke({-0.62f, y}, {0.62f, y}, 0.04f));
    const Sdf meridian = [](glm::vec2 q) {
        return std::abs(glm::length(q * glm::vec2(1.9f, 1.0f)) - 0.74f) - 0.045f;
    };
    lines.push_back(meridian);
    const Sdf grid = Union(std::move(lines));
    p.Fill([grid, ring](glm::vec2 q) { return std::max(grid(q), ring(q)); },
           Opaque({0.92f, 0.98f, 1.0f}));
}

void DrawSun(Picture& p) {
    std::vector<Sdf> rays;
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        rays.push_back(Stroke(along * 0.58f, along * 0.84f, 0.09f, 0.04f));
    }
    Chunky(p, {{Union(std::move(rays)), {1.0f, 0.86f, 0.3f}, {0.98f, 0.56f, 0.1f}},
               {Circle({0.0f, 0.0f}, 0.44f), {1.0f, 0.93f, 0.45f}, {1.0f, 0.66f, 0.12f}}});
}

void DrawMoon(Picture& p) {
    const Sdf disc = Circle({0.0f, 0.0f}, 0.7f);
    const Sdf bite = Circle({0.36f, 0.26f}, 0.56f);
    Chunky(p, {{[disc, bite](glm::vec2 q) { return std::max(disc(q), -bite(q)); },
                {0.96f, 0.96f, 1.0f},
                {0.66f, 0.72f, 0.9f}},
               {Circle({0.5f, -0.42f}, 0.1f), {1.0f, 0.95f, 0.6f}, {1.0f, 0.85f, 0.4f}}});
}

void DrawBack(Picture& p) {
    White(p, Union({Box({0.24f, 0.0f}, {0.46f, 0.2f}, 0.06f),
                    Polygon({{-0.02f, 0.62f}, {-0.02f, -0.62f}, {-0.74f, 0.0f}}, 0.05f)}));
}

void DrawUpgrade(Picture& p) {
    Chunky(p, {{Union({Polygon({{-0.66f, 0.06f}, {0.66f, 0.06f}, {0.0f, 0.78f}}, 0.06f),
                       Box({0.0f, -0.3f}, {0.28f, 0.44f}, 0.06f)}),
                {0.56f, 0.96f, 0.4f},
                {0.14f, 0.62f, 0.16f}}});
}

void DrawTarget(Picture& p) {
    const Sdf outer = Circle({0.0f, 0.0f}, 0.72f);
    const Sdf middle = Circle({0.0f, 0.0f}, 0.46f);
    Chunky(p, {{[outer](glm::vec2 q) { return std::abs(outer(q) + 0.1f) - 0.1f; },
                {1.0f, 0.45f, 0.4f},
                {0.8f, 0.12f, 0.14f}},
               {[middle](glm::vec2 q) { return std::abs(middle(q) + 0.09f) - 0.09f; },
                {1.0f, 1.0f, 1.0f},
                {0.85f, 0.86f, 0.9f}},
               {Circle({0.0f, 0.0f}, 0.17f), {1.0f, 0.45f, 0.4f}, {0.8f, 0.12f, 0.14f}}});
}

void DrawPlus(Picture& p) {
    DrawBadge(p, {0.5f, 0.92f, 0.38f}, {0.14f, 0.6f, 0.16f},
              Union({Stroke({-0.38f, 0.0f}, {0.38f, 0.0f}, 0.13f),
                     Stroke({0.0f, -0.38f}, {0.0f, 0.38f}, 0.13f)}));
}

void DrawShield(Picture& p) {
    DrawBadge(
        p, {0.5f, 0.74f, 1.0f}, {0.16f, 0.36f, 0.86f},
        Polygon({{-0.36f, 0.4f}, {0.36f, 0.4f}, {0.36f, 0.0f}, {0.0f, -0.46f}, {-0.36f, 0.0f}},
                0.08f));
}

// A map pin: reached locations show it bright, locations ahead show the lock.
void DrawMapPin(Picture& p) {
    Chunky(p, {{Union({Circle({0.0f, 0.22f}, 0.5f),
                       Polygon({{-0.42f, 0.0f}, {0.42f, 0.0f}, {0.0f, -0.8f}}, 0.04f)}),
                {1.0f, 1.0f, 1.0f},
                {0.84f, 0.86f, 0.9f}}});
    p.Fill(Circle({0.0f, 0.22f}, 0.2f), Opaque({0.86f, 0.2f, 0.16f}));
}

void DrawExclamation(Picture& p) {
    DrawBadge(p, {1.0f, 0.42f, 0.38f}, {0.76f, 0.1f, 0.12f},
              Union({Stroke({0.0f, 0.42f}, {0.0f, -0.06f}, 0.12f, 0.09f),
                     Circle({0.0f, -0.36f}, 0.11f)}));
}

// The five places of the campaign map, each a round picture of its landscape.
void DrawPlace(Picture& p, glm::vec3 skyTop, glm::vec3 skyBottom, glm::vec3 groundTop,
               glm::vec3 groundBottom, const Sdf& landmark, glm::vec3 markTop,
               glm::vec3 markBottom) {
    const Sdf disc = Circle({0.0f, 0.0f}, 0.84f);
    const Sdf ground = [disc](glm::vec2 q) { return std::max(disc(q), q.y + 0.2f); };
    const Sdf mark = [disc, landmark](glm::vec2 q) { return std::max(disc(q), landmark(q)); };
    Chunky(p, {{disc, skyTop, skyBottom},
               {mark, markTop, markBottom},
               {ground, groundTop, groundBottom}});
}

void DrawBeach(Picture& p) {
    DrawPlace(p, {0.55f, 0.85f, 1.0f}, {0.8f, 0.95f, 1.0f}, {0.98f, 0.86f, 0.55f},
              {0.86f, 0.68f, 0.36f},
              Union({Stroke({0.2f, -0.2f}, {0.34f, 0.4f}, 0.06f), Circle({0.34f, 0.46f}, 0.2f)}),
              {0.3f, 0.7f, 0.25f}, {0.2f, 0.5f, 0.15f});
}

void DrawForest(Picture& p) {
    DrawPlace(p, {0.6f, 0.86f, 0.98f}, {0.85f, 0.95f, 1.0f}, {0.36f, 0.7f, 0.25f},
              {0.2f, 0.48f, 0.16f},
              Union({Polygon({{-0.62f, -0.2f}, {-0.08f, -0.2f}, {-0.35f, 0.52f}}, 0.04f),
                     Polygon({{0.0f, -0.2f}, {0.6f, -0.2f}, {0.3f, 0.62f}}, 0.04f)}),
              {0.2f, 0.55f, 0.2f}, {0.1f, 0.36f, 0.12f});
}

void DrawLakes(Picture& p) {
    DrawPlace(p, {0.62f, 0.86f, 0.96f}, {0.85f, 0.94f, 1.0f}, {0.25f, 0.62f, 0.9f},
              {0.1f, 0.38f, 0.78f},
              Union({Circle({-0.3f, -0.1f}, 0.3f), Circle({0.3f, -0.16f}, 0.26f)}),
              {0.36f, 0.7f, 0.25f}, {0.24f, 0.52f, 0.18f});
}

void DrawRocks(Picture& p) {
    DrawPlace(p, {0.72f, 0.82f, 0.92f}, {0.9f, 0.94f, 0.98f}, {0.6f, 0.56f, 0.5f},
              {0.42f, 0.38f, 0.34f},
              Polygon({{-0.7f, -0.2f}, {-0.3f, 0.5f}, {0.0f, 0.1f}, {0.3f, 0.62f}, {0.72f, -0.2f}},
                      0.04f),
              {0.7f, 0.7f, 0.72f}, {0.46f, 0.46f, 0.5f});
}

void DrawVolcano(Picture& p) {
    DrawPlace(
        p, {0.96f, 0.56f, 0.3f}, {1.0f, 0.82f, 0.5f}, {0.34f, 0.28f, 0.26f}, {0.2f, 0.16f, 0.16f},
        Union({Polygon({{-0.62f, -0.2f}, {-0.16f, 0.44f}, {0.16f, 0.44f}, {0.62f, -0.2f}}, 0.04f),
               Circle({0.0f, 0.62f}, 0.16f)}),
        {0.94f, 0.36f, 0.12f}, {0.5f, 0.2f, 0.12f});
}

constexpr int kIconSize = 128;
constexpr int kButtonSize = 64;
// The campaign map's markers and the big picture of the place the player has reached.
constexpr int kMarkerSize = 96;
constexpr int kPlaceSize = 256;
constexpr float kButtonBorder = 24.0f;

struct Recipe {
    IconName icon;
    void (*draw)(Picture&);
};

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
    Recipe{{"PlaceBeach", kPlaceSize}, DrawBeach},
    Recipe{{"PlaceForest", kPlaceSize}, DrawForest},
    Recipe{{"PlaceLakes", kPlaceSize}, DrawLakes},
    Recipe{{"PlaceRocks", kPlaceSize}, DrawRocks},
    Recipe{{"PlaceVolcano", kPlaceSize}, DrawVolcano},
    Recipe{{"RoundedButton", kButtonSize}, DrawButton},
};

const std::array<IconName, kRecipes.size()> kNames = [] {
    std::array<IconName, kRecipes.size()> names{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].icon;
    return names;
}();

}  // namespace

std::span<const IconName> IconNames() {
    return kNames;
}

std::shared_ptr<const engine::Sprite> DrawIcon(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (name != recipe.icon.name) continue;
        Picture picture(recipe.icon.size);
        recipe.draw(picture);
        auto made = engine::Sprite::Make(recipe.icon.name, recipe.icon.size, recipe.icon.size,
                                         picture.Rgba());
        if (name != "RoundedButton") return made;
        auto sliced = std::make_shared<engine::Sprite>(*made);
        sliced->border = glm::vec4(kButtonBorder);
        return sliced;
    }
    return nullptr;
}

void RegisterIcons() {
    // Drawn once a run: content is registered again for every fresh engine.
    static const std::vector<std::shared_ptr<const engine::Sprite>> drawn = [] {
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        for (const IconName& icon : kNames) sprites.push_back(DrawIcon(icon.name));
        return sprites;
    }();
    for (const auto& sprite : drawn) engine::Sprites::Register(sprite);
}

}  // namespace game
