#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine::paint {

/// One coordinate convention holds for everything painted here: points are measured from the
/// picture's top-left corner with y down (pixel centres at .5, or the caller's units scaled to
/// pixels).

/// The colour of the picture at a point, in pixels from its top-left corner, y down.
using Shader = std::function<glm::vec4(glm::vec2 point)>;

/// A sprite drawn pixel by pixel by `shader`, with straight (not premultiplied) alpha.
/// `border` (left, bottom, right, top) is kept unstretched when the sprite is sliced.
std::shared_ptr<const Sprite> Paint(std::string name, int width, int height, const Shader& shader,
                                    glm::vec4 border = glm::vec4(0.0f));

/// Signed distances in pixels: negative inside.
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);

/// How much of a pixel a shape covers, from its distance: edges come out smooth.
float Coverage(float distance);
/// `above` laid over `below` with `amount` of its alpha.
glm::vec4 Over(glm::vec4 below, glm::vec4 above, float amount = 1.0f);

/// A shape: the signed distance from a point to it, negative inside, in the units its picture
/// lays shapes out in.
using Shape = std::function<float(glm::vec2 point)>;

/// The distance functions above, and a few more, as shapes that combine.
namespace shape {
Shape Circle(glm::vec2 centre, float radius);
Shape RoundedBox(glm::vec2 centre, glm::vec2 half, float radius = 0.0f);
Shape Segment(glm::vec2 a, glm::vec2 b, float thickness);
/// A stroke whose thickness runs from `thicknessA` at `a` to `thicknessB` at `b`.
Shape Segment(glm::vec2 a, glm::vec2 b, float thicknessA, float thicknessB);
/// A simple polygon (convex or not), its corners rounded by `rounding`.
Shape Polygon(std::vector<glm::vec2> corners, float rounding = 0.0f);
/// An arc of `radius` and `thickness` around `centre`, spanning `aperture` radians either side
/// of the direction `facing` (radians from +x, turning toward +y, which is down).
Shape Arc(glm::vec2 centre, float radius, float thickness, float facing, float aperture);
/// A heart with its tip at `tip` and its lobes above, `size` from the tip to the top of the
/// lobes (about 1.1 times).
Shape Heart(glm::vec2 tip, float size);

Shape Union(std::vector<Shape> parts);
/// `shape` pushed out by `by` (pulled in when negative).
Shape Grow(Shape shape, float by);
Shape Shift(Shape shape, glm::vec2 by);
/// The band `halfWidth` either side of `shape`'s edge.
Shape Ring(Shape shape, float halfWidth);
}  // namespace shape

/// A picture painted in layers: each `Fill` lays a colour over every point inside a shape.
/// Shapes are laid out in units of `unitsPerPixel` pixels' width, from the top-left corner with
/// y down, as everywhere in this painter; a picture of n pixels with 100 / n units per pixel
/// takes its shapes in a 100-unit box whatever its size.
class Picture {
public:
    Picture(int width, int height, float unitsPerPixel = 1.0f);

    /// Lays `top` shading to `bottom` (from the picture's top edge to its bottom edge) over
    /// every point inside `shape`. The edge is smoothed over a pixel, or over `soften` units for
    /// a soft shadow.
    void Fill(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float soften = 0.0f);
    void Fill(const Shape& shape, glm::vec4 color) { Fill(shape, color, color); }

    /// The picture as straight (not premultiplied) 8-bit RGBA, row by row from the top.
    std::vector<std::uint8_t> Rgba() const;

private:
    glm::vec2 Point(int column, int row) const;
    void Blend(int column, int row, const Shape& shape, glm::vec4 top, glm::vec4 bottom, float edge,
               bool soft);

    int width_;
    int height_;
    float unitsPerPixel_;
    std::vector<glm::vec4> pixels_;  // premultiplied
};

/// A chunky rounded panel for nine slicing, `size` pixels square: a darker lip along the bottom
/// for depth, a border, and the face. Corners stay round at any size.
std::shared_ptr<const Sprite> RoundedPanel(std::string name, int size, float radius,
                                           float borderWidth, glm::vec4 face, glm::vec4 border,
                                           float lip = 0.0f, glm::vec4 lipColor = {});

}  // namespace engine::paint
