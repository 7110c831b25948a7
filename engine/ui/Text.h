#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The regional form Han characters are drawn in: the same character has different shapes in
/// Chinese, Japanese and Korean type.
enum class CjkRegion : std::uint8_t { Chinese, Japanese, Korean };

/// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Text on a canvas. With `richText`, `<color=#rrggbb>` and `<color=#rrggbbaa>` ... `</color>`
/// colour what they enclose, and nest.
class Text : public Graphic {
public:
    std::string text;
    /// "Display" for titles, buttons and big numbers; "Body" or empty for the rest. Each
    /// script has a face of each.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Lines break to fit the rect's width; off, each line runs on as long as it is.
    bool wrap = true;
    /// Shrinks the size, down to `minFontSize`, until the text fits its rect: a translation
    /// longer than the English keeps to the space laid out for it.
    bool bestFit = false;
    int minFontSize = 10;
    /// A dark edge round every glyph (with `outline`) or a drop shadow by `effectDistance`, in
    /// canvas units, so text reads over any background. None while the alpha is 0.
    glm::vec4 effectColor{0.0f};
    glm::vec2 effectDistance{2.0f, -2.0f};
    bool outline = false;
    /// The region this text's Han characters take when it names its own, as a language's name
    /// written in that language does. Otherwise kana or hangul in the text decide, and text with
    /// neither takes the text system's default (`text::SetDefaultCjkRegion`).
    std::optional<CjkRegion> cjkRegion;

    /// The coloured runs to draw, in order; tags are markup only when `richText` is on.
    std::vector<TextRun> Runs() const;
    /// The text a reader sees: the tags taken out.
    std::string PlainText() const;

    /// Splits `source` into coloured runs. A tag's colour replaces `baseColor`'s, and its alpha
    /// (1 for #rrggbb) multiplies the base alpha, so a fading label fades its coloured words too.
    /// Tags that do not parse, closings with no opening and openings never closed stay as
    /// literal text, so a slip in a translated string shows up instead of swallowing the rest.
    /// Adjacent runs of one colour are merged, and empty runs dropped.
    static std::vector<TextRun> ParseRichText(std::string_view source, glm::vec4 baseColor);
};

}  // namespace engine
