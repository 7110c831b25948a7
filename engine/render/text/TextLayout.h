#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/text/Fonts.h"
#include "engine/ui/Text.h"

namespace engine::text {

/// One glyph as shaping left it: in drawing order from left to right, at a pixel size.
struct ShapedGlyph {
    const Face* face = nullptr;
    /// The face's glyph number; 0 is the face's "missing" box.
    std::uint32_t glyph = 0;
    /// The first character (in the paragraph's logical order) of the cluster it draws.
    std::uint32_t cluster = 0;
    /// Pixels.
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
    /// Odd for right-to-left runs.
    std::uint8_t level = 0;
};

/// The region Han characters take in a text that names none and has no kana or hangul to tell
/// (設定 reads alike in all three): the game sets it from its interface language. Chinese
/// until set.
void SetDefaultCjkRegion(CjkRegion region);
CjkRegion DefaultCjkRegion();

/// Shapes one line of UTF-8 text, without wrapping: bidi, a face per script, and HarfBuzz's
/// shaping (joining, reordering, marks) of each run. `region` is the text's own, if it names
/// one (see `Text::cjkRegion`).
std::vector<ShapedGlyph> ShapeLine(std::string_view utf8, FontStyle style, int pixelSize,
                                   std::optional<CjkRegion> region = std::nullopt);

/// A glyph placed in its text's rect, in pixels from the rect's lower-left corner, y up.
struct PlacedGlyph {
    const Face* face = nullptr;
    std::uint32_t glyph = 0;
    /// The pen on the baseline.
    glm::vec2 origin{0.0f};
    glm::vec4 color{1.0f};
};

struct LayoutRequest {
    std::vector<TextRun> runs;
    FontStyle style = FontStyle::Body;
    /// The rect, and the number of pixels to a canvas unit.
    glm::vec2 size{0.0f};
    float pixelScale = 1.0f;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    /// Shrinks the size, down to `minSize`, until the text fits the rect.
    bool bestFit = false;
    int minSize = 10;
    /// The text's own region for its Han characters, if it names one.
    std::optional<CjkRegion> cjkRegion;
};

struct TextLayout {
    /// The pixel size drawn at.
    int pixelSize = 0;
    /// The size in canvas units that best fit chose (the requested one otherwise).
    int fontSize = 0;
    int lines = 0;
    /// Glyphs no face had: drawn as the missing box.
    int missing = 0;
    std::vector<PlacedGlyph> glyphs;
};

TextLayout LayOut(const LayoutRequest& request);

/// Lays out through a cache kept across frames: a text that did not change is not shaped
/// again. Entries unused for a few seconds are dropped.
const TextLayout& CachedLayout(const LayoutRequest& request);
/// Tells the caches (layouts and the glyph atlas) that a frame began.
void NextLayoutFrame();

/// The distance between two baselines, over the pixel size.
inline constexpr float kLineSpacing = 1.28f;

}  // namespace engine::text
