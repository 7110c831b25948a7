#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine::paint {

/// The colour of the picture at a point, in pixels from its top-left corner (pixel centres at
/// .5), y down.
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

/// A chunky rounded panel for nine slicing, `size` pixels square: a darker lip along the bottom
/// for depth, a border, and the face. Corners stay round at any size.
std::shared_ptr<const Sprite> RoundedPanel(std::string name, int size, float radius,
                                           float borderWidth, glm::vec4 face, glm::vec4 border,
                                           float lip = 0.0f, glm::vec4 lipColor = {});

}  // namespace engine::paint
