/*
 * Paints pictures on the CPU from signed distances. `Paint` asks a shader for the colour at each
 * pixel centre and makes a sprite from the result, while `Picture` gathers layers of filled shapes
 * and converts them to bytes at the end. The functions in `shape` wrap distance formulas in
 * closures that can be nested, and both paths turn a distance into partial cover at the edge.
 * Colours are straight in `Paint` and `Over` but premultiplied inside `Picture`, so the two blends
 * can't be swapped.
 */
#include "engine/ui/SpritePaint.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

std::shared_ptr<const Sprite> Paint(std::string name, int width, int height, const Shader& shader,
                                    glm::vec4 border) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Clamped so that each channel fits a byte; 0.5 becomes 127.5 and rounds to 128.
            glm::vec4 c =
                glm::clamp(shader({x + 0.5f, y + 0.5f}), glm::vec4(0.0f), glm::vec4(1.0f));
            std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k)
                pixels[i + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    }
    // `Make` hands out a const pointer to an object it created non-const, so the border can still
    // be set here, before anyone else shares the sprite.
    auto sprite = std::const_pointer_cast<Sprite>(
        Sprite::Make(std::move(name), width, height, std::move(pixels)));
    sprite->border = border;
    return sprite;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Folds the point into one quadrant and measures from a box shrunk by the radius, which is then
// subtracted again. With half size 10 and radius 2, a point 12 right of the centre gives q = (4,
// -8) and a distance of 4 - 2 = 2; the centre itself gives -10.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps. The floor under the divisor keeps h at 0 when both
    // ends coincide, which draws a dot.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness * 0.5f;
}

// Keeps the least squared distance to an edge and takes one root at the end. The sign flips at
// each edge that a ray toward +x crosses, so an odd count means inside, whichever way the corners
// wind. Fewer than three corners read as far away and paint nothing.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge includes one end's height and excludes the other's, so a corner shared by two
        // edges isn't counted twice as the ray passes it.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// An edge through the pixel centre covers half; cover is full at -0.5 and gone at 0.5.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Each colour is weighted by its alpha, then divided by the combined alpha to stay straight.
// Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75; a result of zero returns early to
// avoid dividing by it.
glm::vec4 Over(glm::vec4 below, glm::vec4 above, float amount) {
    float a = std::clamp(above.a * amount, 0.0f, 1.0f);
    float out = a + below.a * (1.0f - a);
    if (out <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 rgb = (glm::vec3(above) * a + glm::vec3(below) * below.a * (1.0f - a)) / out;
    return {rgb, out};
}

namespace shape {

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return paint::Circle(p, centre, radius); };
}

Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) { return paint::RoundedBox(p, centre, half, radius); };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float thickness) {
    return [=](glm::vec2 p) { return paint::Segment(p, a, b, thickness); };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float thicknessA, float thicknessB) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float h =
            std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        // The thickness is taken at the nearest point of the axis: from 4 to 2, it is 3 halfway
        // along.
        return glm::length(p - a - ab * h) - 0.5f * (thicknessA + (thicknessB - thicknessA) * h);
    };
}

Shape Polygon(std::vector<glm::vec2> corners, float rounding) {
    return [corners = std::move(corners), rounding](glm::vec2 p) {
        // Rounding moves the outline outward, so a square 10 wide with a rounding of 2 spans 14.
        return paint::Polygon(p, corners) - rounding;
    };
}

Shape Arc(glm::vec2 centre, float radius, float thickness, float facing, float aperture) {
    const glm::vec2 sc{std::sin(aperture), std::cos(aperture)};
    // Measured with y up and turned so that `facing` points up the arc's axis of symmetry.
    const float turn = kPi * 0.5f + facing;
    const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    return [=](glm::vec2 p) {
        glm::vec2 q{p.x - centre.x, centre.y - p.y};
        q = {q.x * cosTurn - q.y * sinTurn, q.x * sinTurn + q.y * cosTurn};
        q.x = std::abs(q.x);
        // Past the aperture the nearest point is the arc's end, which gives a round cap; within
        // it, the nearest point lies on the circle.
        const float d = sc.y * q.x > sc.x * q.y ? glm::length(q - sc * radius)
                                                : std::abs(glm::length(q) - radius);
        return d - thickness * 0.5f;
    };
}

// Works on a heart of unit size and scales the distance back, so edges stay equally sharp at
// different sizes. Mirroring x leaves one half to solve: the lobe's circle above the line x + y =
// 1, and the notch or slanted side below it.
Shape Heart(glm::vec2 tip, float size) {
    return [=](glm::vec2 p) {
        // Measured upward from the tip, so the lobes lie at positive y.
        glm::vec2 q = glm::vec2(p.x - tip.x, tip.y - p.y) / size;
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

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        // An empty union stays at this distance and paints nothing.
        float d = 1e9f;
        for (const Shape& part : parts) d = std::min(d, part(p));
        return d;
    };
}

Shape Grow(Shape shape, float by) {
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p) - by; };
}

Shape Shift(Shape shape, glm::vec2 by) {
    // The point moves back instead of the shape moving forward: shifted by 5, x = 15 reads the
    // original at 10.
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p - by); };
}

Shape Ring(Shape shape, float halfWidth) {
    return [shape = std::move(shape), halfWidth](glm::vec2 p) {
        // With a half width of 2, a distance of 1 becomes -1, inside the band, while -5 becomes 3,
        // so the interior is left hollow.
        return std::abs(shape(p)) - halfWidth;
    };
}

}  // namespace shape

Picture::Picture(int width, int height, float unitsPerPixel)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      unitsPerPixel_(unitsPerPixel),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Picture::Fill(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float soften) {
    const float edge = std::max(unitsPerPixel_, soften);
    // A distance says how far the shape is, so a tile whose middle lies well outside it holds
    // none of it and is skipped whole: most of a picture of a few shapes is empty.
    constexpr int kTile = 8;
    // At one unit per pixel this is 9 + 1 = 10, while a tile's farthest pixel centre is about 5
    // from its middle. A shape that overstates its distance by more than the slack can lose whole
    // tiles.
    const float reach = unitsPerPixel_ * kTile * 0.75f * 1.5f + edge;
    for (int tileTop = 0; tileTop < height_; tileTop += kTile) {
        for (int left = 0; left < width_; left += kTile) {
            const glm::vec2 middle =
                (Point(left, tileTop) + Point(left + kTile - 1, tileTop + kTile - 1)) * 0.5f;
            if (shape(middle) > reach) continue;
            for (int row = tileTop; row < std::min(tileTop + kTile, height_); ++row) {
                for (int column = left; column < std::min(left + kTile, width_); ++column) {
                    Blend(column, row, shape, top, bottom, edge, soften > 0.0f);
                }
            }
        }
    }
}

std::vector<std::uint8_t> Picture::Rgba() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const glm::vec4& p : pixels_) {
        // Undoes the premultiplying: (0.5, 0, 0, 0.5) becomes (1, 0, 0, 0.5). Clear pixels have no
        // colour to recover and would divide by zero.
        const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        for (float channel : {straight.r, straight.g, straight.b, p.a}) {
            bytes.push_back(
                static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return bytes;
}

glm::vec2 Picture::Point(int column, int row) const {
    return glm::vec2(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f) *
           unitsPerPixel_;
}

void Picture::Blend(int column, int row, const Shape& shape, glm::vec4 top, glm::vec4 bottom,
                    float edge, bool soft) {
    const glm::vec2 p = Point(column, row);
    float cover = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
    if (cover <= 0.0f) return;
    if (soft) cover = cover * cover * (3.0f - 2.0f * cover);
    // The shading follows the picture's height, not the shape's, so a shape in the lower half
    // starts at least midway between the colours.
    const float down = p.y / (static_cast<float>(height_) * unitsPerPixel_);
    const glm::vec4 c = glm::mix(top, bottom, std::clamp(down, 0.0f, 1.0f));
    const float a = c.a * cover;
    glm::vec4& out = pixels_[static_cast<std::size_t>(row) * width_ + column];
    // Premultiplied blending treats colour and alpha alike and needs no division. Later fills
    // cover earlier ones, so call order is layer order.
    out = glm::vec4(glm::vec3(c) * a, a) + out * (1.0f - a);
}

std::shared_ptr<const Sprite> RoundedPanel(std::string name, int size, float radius,
                                           float borderWidth, glm::vec4 face, glm::vec4 border,
                                           float lip, glm::vec4 lipColor) {
    const float s = static_cast<float>(size);
    // The body is raised by half the lip and the lip is the same box moved down. At size 32 with a
    // lip of 4, the body spans y 1 to 27 and the lip 5 to 31, leaving a strip of 4 in view.
    const glm::vec2 centre(s * 0.5f, (s - lip) * 0.5f);
    const glm::vec2 half(s * 0.5f - 1.0f, (s - lip) * 0.5f - 1.0f);
    auto shader = [=](glm::vec2 p) {
        glm::vec4 c(0.0f);
        if (lip > 0.0f)
            c = Over(c, lipColor,
                     Coverage(RoundedBox(p, centre + glm::vec2(0, lip), half, radius)));
        float outer = RoundedBox(p, centre, half, radius);
        c = Over(c, border, Coverage(outer));
        // Adding the border width to the distance shrinks the box, so the border shows around the
        // face.
        c = Over(c, face, Coverage(outer + borderWidth));
        return c;
    };
    // The slice margins take in the corner curve, the border and the one-pixel inset: radius 8 and
    // border 2 give 11, plus the lip at the bottom.
    const float edge = radius + borderWidth + 1.0f;
    return Paint(std::move(name), size, size, shader, {edge, edge + lip, edge, edge});
}

}  // namespace engine::paint
