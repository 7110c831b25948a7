#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Texture2D;

/// The built-in 5 × 7 pixel font for ASCII, drawn until real fonts arrive. Every other
/// character shows as a box. Glyphs sit in 6 × 8 cells (with a pixel of spacing right and below)
/// on an atlas of 16 × 6 cells, white with the shape in alpha.
class BitmapFont {
public:
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 8;
    static constexpr int kColumns = 16;
    static constexpr int kRows = 6;
    /// A cell's width over its height: the advance of a glyph at a line height of 1.
    static constexpr float kAdvance =
        static_cast<float>(kCellWidth) / static_cast<float>(kCellHeight);

    static const Texture2D& Atlas();
    /// The cell of `codepoint` on the atlas: left, top, right, bottom in 0..1.
    static glm::vec4 CellUv(char32_t codepoint);
    /// Whether the glyph's pixel (x 0..4 from the left, y 0..6 from the top) is set.
    static bool Pixel(char32_t codepoint, int x, int y);
};

}  // namespace engine
