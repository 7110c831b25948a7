/*
 * Turns coloured UTF-8 runs into glyphs placed in a box. Text is decoded, split into paragraphs at
 * newlines, given a face and direction per character, and shaped by HarfBuzz into sizes measured
 * in ems. Line breaking and placing then work on that shaped form at a given pixel size, so best
 * fit can try many sizes without shaping again. CachedLayout keeps finished layouts under a key
 * made from the whole request, and NextLayoutFrame, meant to run once a frame, ages both that
 * cache and the glyph atlas.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <hb.h>

#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/UnicodeText.h"
#include "engine/render/text/Utf8.h"

namespace engine::text {
namespace {

// Where the baseline sits below the top of a line, over the pixel size: the middle of the
// lower-case letters then lies about halfway down the line.
constexpr float kBaseline = 0.8f;

// The no-break space is not among them, so it is neither trimmed at a line's end nor skipped at a
// line's start.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    Script s = ScriptOf(c);
    return s == Script::Han || s == Script::Kana || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// A stretch of characters with one face and one embedding level, shaped in one call. Its glyphs
// lie side by side in Shaped::glyphs.
struct Item {
    std::size_t begin = 0, end = 0;
    std::uint8_t level = 0;
    std::size_t firstGlyph = 0, glyphCount = 0;
};

// A paragraph shaped once, in ems: laid out at any size by scaling.
struct Shaped {
    // The per-character vectors below are indexed like this one.
    std::u32string chars;
    std::vector<glm::vec4> colors;
    std::vector<Item> items;
    std::vector<ShapedGlyph> glyphs;  // advances and offsets in ems
    // A cluster's whole advance sits on its first character and the others hold 0, so summing over
    // characters gives the width whatever ligatures formed.
    std::vector<float> advance;       // per character, in ems
    std::vector<bool> clusterStart;
    std::vector<bool> breakBefore;
};

// Used for text that names no region and has neither kana nor hangul. It is part of the
// CachedLayout key, so changing it does not bring back layouts made for another region.
CjkRegion defaultRegion = CjkRegion::Chinese;

// Kana can only be Japanese and hangul only Korean; Han alone cannot tell.
CjkRegion RegionOf(std::u32string_view text, std::optional<CjkRegion> named) {
    if (named) return *named;
    for (char32_t c : text) {
        if (ScriptOf(c) == Script::Kana) return CjkRegion::Japanese;
        if (ScriptOf(c) == Script::Hangul) return CjkRegion::Korean;
    }
    return defaultRegion;
}

const Face* FirstWith(const std::vector<const Face*>& chain, char32_t c) {
    for (const Face* face : chain) {
        if (face->GlyphFor(c)) return face;
    }
    return nullptr;
}

// Works in two passes: characters with a script of their own choose a face first, then the neutral
// ones and the combining marks borrow from their neighbours. An entry stays null only if no loaded
// face has the character and the Latin face is missing too.
std::vector<const Face*> FacesFor(std::u32string_view chars, FontStyle style, CjkRegion region) {
    FontLibrary& fonts = FontLibrary::Get();
    const std::vector<const Face*> chain = fonts.FallbackChain(style);
    const Face* latin = fonts.FaceFor(style, Script::Latin);
    const std::size_t n = chars.size();
    std::vector<const Face*> faces(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        Script script = ScriptOf(c);
        if (script == Script::Common || IsInherited(c)) continue;
        const Face* own = fonts.FaceFor(style, script, region);
        // The script's own face comes first, then any face in the chain that has the character.
        faces[i] = own && own->GlyphFor(c) ? own : FirstWith(chain, c);
        if (!faces[i]) faces[i] = own ? own : latin;  // drawn as its missing box
    }
    // Spaces, digits and punctuation stay in the face of the text before them (or after
    // them, at the start), so a run is not split for each of them.
    for (std::size_t i = 0; i < n; ++i) {
        if (faces[i]) continue;
        const char32_t c = chars[i];
        // Already settled, since this pass runs left to right.
        const Face* around = i > 0 ? faces[i - 1] : nullptr;
        // A combining mark stays with its base even when that face lacks it, because splitting
        // them would stop the shaper from combining the two. Other neutral characters look ahead
        // for a face that has them.
        if (!around || (!around->GlyphFor(c) && !IsInherited(c))) {
            around = nullptr;
            for (std::size_t j = i + 1; j < n && !around; ++j) {
                if (faces[j] && faces[j]->GlyphFor(c)) around = faces[j];
            }
        }
        // No neighbour can draw it, as in a text of digits alone.
        if (!around) around = latin && latin->GlyphFor(c) ? latin : FirstWith(chain, c);
        faces[i] = around ? around : latin;
    }
    return faces;
}

// Han characters share code points across regions but are drawn differently, and the language tag
// lets the font choose the regional forms. Null leaves the language for HarfBuzz to guess.
const char* LanguageOf(const Face* face, CjkRegion region, std::u32string_view item) {
    bool cjk = false;
    for (char32_t c : item) cjk = cjk || IsCjk(c) || ScriptOf(c) == Script::Hangul;
    if (!cjk || !face) return nullptr;
    return region == CjkRegion::Japanese ? "ja" : region == CjkRegion::Korean ? "ko" : "zh-Hans";
}

// Works on one paragraph, which must hold no newline. Characters are cut into items wherever the
// face or the level changes, and the items stay in reading order; putting them in visual order is
// left until the lines are known.
Shaped Shape(std::u32string chars, std::vector<glm::vec4> colors, FontStyle style,
             CjkRegion region) {
    Shaped out;
    out.chars = std::move(chars);
    out.colors = std::move(colors);
    const std::size_t n = out.chars.size();
    out.advance.assign(n, 0.0f);
    out.clusterStart.assign(n, false);
    if (n == 0) return out;
    const BidiParagraph bidi = ResolveBidi(out.chars);
    out.breakBefore = LineBreakOpportunities(out.chars);
    const std::vector<const Face*> faces = FacesFor(out.chars, style, region);

    hb_buffer_t* buffer = hb_buffer_create();
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && faces[end] == faces[begin] && bidi.levels[end] == bidi.levels[begin])
            ++end;
        // Records where this item's glyphs begin. The count is filled in after shaping and stays 0
        // for an item without a face.
        Item item{begin, end, bidi.levels[begin], out.glyphs.size(), 0};
        const Face* face = faces[begin];
        if (face) {
            hb_buffer_clear_contents(buffer);
            // The whole paragraph goes in as context, so letters join across a run's edge.
            hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(out.chars.data()),
                                static_cast<int>(n), static_cast<unsigned>(begin),
                                static_cast<int>(end - begin));
            // Direction and language are set before the guess below, which only fills in what is
            // still unset. For a right-to-left item HarfBuzz returns the glyphs already in
            // left-to-right drawing order.
            hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            if (const char* language = LanguageOf(
                    face, region, std::u32string_view(out.chars).substr(begin, end - begin))) {
                hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
            }
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(face->hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
            const float em = 1.0f / face->unitsPerEm;
            for (unsigned g = 0; g < count; ++g) {
                ShapedGlyph glyph;
                glyph.face = face;
                // After shaping, this field holds a glyph number, no longer a character.
                glyph.glyph = info[g].codepoint;
                // An index into the whole paragraph, not into the item, because the full text was
                // given to the buffer. PlaceLine and the per-character vectors rely on that.
                glyph.cluster = info[g].cluster;
                glyph.advance = static_cast<float>(position[g].x_advance) * em;
                glyph.offset = {static_cast<float>(position[g].x_offset) * em,
                                static_cast<float>(position[g].y_offset) * em};
                glyph.level = item.level;
                if (glyph.cluster < n) {
                    // Added up, since one cluster can give several glyphs, such as a letter and
                    // its separate accent.
                    out.advance[glyph.cluster] += glyph.advance;
                    out.clusterStart[glyph.cluster] = true;
                }
                out.glyphs.push_back(glyph);
            }
        }
        item.glyphCount = out.glyphs.size() - item.firstGlyph;
        out.items.push_back(item);
        begin = end;
    }
    hb_buffer_destroy(buffer);
    return out;
}

// A line starts only where the break rules allow and never inside a shaped cluster.
bool CanBreakBefore(const Shaped& p, std::size_t i) {
    return i > 0 && i < p.chars.size() && p.clusterStart[i] && p.breakBefore[i];
}

// Lines of one paragraph as [begin, end) ranges with their trailing spaces left out.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(const Shaped& p, float maxWidth) {
    // `maxWidth` is in ems, like the advances. With a limit of 4 and one em per character, "ab cd"
    // overflows at "d"; the last break is before "c", so the lines are [0, 2) and [3, 5), and the
    // space belongs to neither.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    const std::size_t n = p.chars.size();
    std::size_t begin = 0;
    do {
        std::size_t cut = n, lastBreak = 0;
        float width = 0.0f;
        for (std::size_t i = begin; i < n; ++i) {
            // Noted before the width test, so a character that overflows can itself be the start
            // of the next line.
            if (i > begin && CanBreakBefore(p, i)) lastBreak = i;
            width += p.advance[i];
            // Spaces may hang past the edge without forcing a break, as they are trimmed anyway.
            // The first character of a line is accepted however wide it is, so every line takes
            // something.
            if (width > maxWidth && i > begin && !IsSpace(p.chars[i])) {
                // `cut` ends up past `begin` on either path, which is what makes the outer loop
                // finish.
                if (lastBreak > begin) {
                    cut = lastBreak;
                } else {
                    // A word too long for a line of its own breaks at a cluster.
                    cut = i;
                    while (cut > begin + 1 && !p.clusterStart[cut]) --cut;
                }
                break;
            }
        }
        // A paragraph of nothing but spaces gives one empty range and so still takes up a line.
        std::size_t end = cut;
        while (end > begin && IsSpace(p.chars[end - 1])) --end;
        lines.emplace_back(begin, end);
        // The next line starts after the spaces at the break, so it is not indented by them.
        begin = cut;
        while (begin < n && IsSpace(p.chars[begin])) ++begin;
    } while (begin < n);
    return lines;
}

struct Line {
    std::vector<PlacedGlyph> glyphs;  // x from 0, y 0 on the baseline
    float width = 0.0f;
    int missing = 0;
};

// Places the glyphs of [begin, end) from left to right. Items are put in visual order for each
// line separately, because an item wrapped over two lines takes part in the order of both.
Line PlaceLine(const Shaped& p, std::size_t begin, std::size_t end, float pixels) {
    Line line;
    std::vector<const Item*> items;
    std::vector<std::uint8_t> levels;
    for (const Item& item : p.items) {
        if (item.end > begin && item.begin < end) {
            items.push_back(&item);
            levels.push_back(item.level);
        }
    }
    float x = 0.0f;
    // Levels 0, 1, 1, 0 are drawn as items 0, 2, 1, 3: the two right-to-left items trade places.
    for (std::size_t index : VisualOrder(levels)) {
        const Item& item = *items[index];
        for (std::size_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
            const ShapedGlyph& s = p.glyphs[g];
            // An item can reach beyond this line, so glyphs of its other characters are passed
            // over.
            if (s.cluster < begin || s.cluster >= end) continue;
            // Counts the boxes drawn for characters no face has.
            if (s.glyph == 0) ++line.missing;
            line.glyphs.push_back(
                {s.face, s.glyph, glm::vec2(x, 0.0f) + s.offset * pixels, p.colors[s.cluster]});
            x += s.advance * pixels;
        }
    }
    line.width = x;
    return line;
}

// Joins all runs before shaping, so letters connect and lines break across a change of colour; the
// colours travel beside the characters, one each.
std::vector<Shaped> ShapeParagraphs(const std::vector<TextRun>& runs, FontStyle style,
                                    std::optional<CjkRegion> named) {
    std::u32string all;
    std::vector<glm::vec4> colors;
    for (const TextRun& run : runs) {
        ForEachCharacter(run.text, [&](char32_t c) {
            if (c == U'\r') return;
            all.push_back(c);
            colors.push_back(run.color);
        });
    }
    // Decided over the whole text, so kana in one paragraph also settles how Han is drawn in the
    // others.
    const CjkRegion region = RegionOf(all, named);
    std::vector<Shaped> paragraphs;
    // The test is <= so that a trailing newline yields a last, empty paragraph: "a\n" gives two
    // and empty text gives one. The result is therefore never empty.
    for (std::size_t begin = 0; begin <= all.size();) {
        std::size_t end = all.find(U'\n', begin);
        if (end == std::u32string::npos) end = all.size();
        paragraphs.push_back(Shape(all.substr(begin, end - begin),
                                   {colors.begin() + static_cast<std::ptrdiff_t>(begin),
                                    colors.begin() + static_cast<std::ptrdiff_t>(end)},
                                   style, region));
        begin = end + 1;
    }
    return paragraphs;
}

struct Block {
    std::vector<Line> lines;
    float width = 0.0f;
};

// `maxWidth` is in pixels and may be infinite, which puts each paragraph on one line. The block
// has at least one line as long as there is a paragraph, and the height sums in Fits and LayOut
// subtract one from that unsigned count.
Block LayOutBlock(const std::vector<Shaped>& paragraphs, float pixels, float maxWidth) {
    Block block;
    for (const Shaped& p : paragraphs) {
        if (p.chars.empty()) {
            block.lines.emplace_back();
            continue;
        }
        // Converts the limit to ems, the unit of the shaped advances: 200 pixels at size 20 is 10
        // ems.
        for (auto [begin, end] : BreakLines(p, maxWidth / std::max(pixels, 1e-3f))) {
            block.lines.push_back(PlaceLine(p, begin, end, pixels));
            block.width = std::max(block.width, block.lines.back().width);
        }
    }
    return block;
}

// One full line plus a line step for each further one. Half a pixel of slack keeps rounding from
// rejecting text that just fits.
bool Fits(const Block& block, float pixels, glm::vec2 room) {
    const float height =
        static_cast<float>(block.lines.size() - 1) * pixels * kLineSpacing + pixels;
    if (height > room.y + 0.5f) return false;
    for (const Line& line : block.lines) {
        if (line.width > room.x + 0.5f) return false;
    }
    return true;
}

}  // namespace

void SetDefaultCjkRegion(CjkRegion region) {
    defaultRegion = region;
}

CjkRegion DefaultCjkRegion() {
    return defaultRegion;
}

// Shapes without breaking lines: the text is treated as one paragraph, and the glyphs come back in
// drawing order with advances and offsets scaled to pixels.
std::vector<ShapedGlyph> ShapeLine(std::string_view utf8, FontStyle style, int pixelSize,
                                   std::optional<CjkRegion> named) {
    std::u32string chars = DecodeUtf8(utf8);
    const CjkRegion region = RegionOf(chars, named);
    std::vector<glm::vec4> colors(chars.size(), glm::vec4(1.0f));
    const Shaped p = Shape(std::move(chars), std::move(colors), style, region);
    std::vector<ShapedGlyph> out;
    const float pixels = static_cast<float>(pixelSize);
    std::vector<std::uint8_t> levels;
    for (const Item& item : p.items) levels.push_back(item.level);
    for (std::size_t index : VisualOrder(levels)) {
        const Item& item = p.items[index];
        for (std::size_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
            ShapedGlyph glyph = p.glyphs[g];
            glyph.advance *= pixels;
            glyph.offset *= pixels;
            out.push_back(glyph);
        }
    }
    return out;
}

// The result is in pixels, with y up from the bottom of the box: both the box and the font size
// are multiplied by `pixelScale` first.
TextLayout LayOut(const LayoutRequest& request) {
    TextLayout layout;
    const float scale = std::max(request.pixelScale, 1e-3f);
    const glm::vec2 room = glm::max(request.size, glm::vec2(0.0f)) * scale;
    const std::vector<Shaped> paragraphs =
        ShapeParagraphs(request.runs, request.style, request.cjkRegion);
    const float unbounded = std::numeric_limits<float>::infinity();

    int size = std::max(request.fontSize, 1);
    // Whole pixels only, since the atlas rasterises at integer sizes: 15 units at a scale of 1.5
    // make 22.5 and round to 23.
    auto pixelsAt = [&](int units) {
        return std::max(1.0f, std::round(static_cast<float>(units) * scale));
    };
    Block block = LayOutBlock(paragraphs, pixelsAt(size), request.wrap ? room.x : unbounded);
    if (request.bestFit && !Fits(block, pixelsAt(size), room)) {
        // The largest size that fits, found by halving: a smaller size never needs more room.
        int lo = std::clamp(request.minSize, 1, size), hi = size - 1;
        // Stands when nothing fits, so the text overflows at the minimum size instead of
        // vanishing. The full size has already failed, so the search stops one below it.
        int best = lo;
        while (lo <= hi) {
            // From 10 to 39 the first try is 24; if that fits the range becomes 25 to 39 and the
            // next try is 32, otherwise it becomes 10 to 23.
            const int mid = (lo + hi) / 2;
            Block trial = LayOutBlock(paragraphs, pixelsAt(mid), request.wrap ? room.x : unbounded);
            if (Fits(trial, pixelsAt(mid), room)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // The last trial need not have been the best one, so the block is laid out again at the
        // chosen size.
        block = LayOutBlock(paragraphs, pixelsAt(size), request.wrap ? room.x : unbounded);
    }

    const float pixels = pixelsAt(size);
    layout.fontSize = size;
    layout.pixelSize = static_cast<int>(pixels);
    layout.lines = static_cast<int>(block.lines.size());
    const float skip = pixels * kLineSpacing;
    const float blockHeight = static_cast<float>(block.lines.size() - 1) * skip + pixels;
    const int align = static_cast<int>(request.alignment);
    // Value 5, for example, gives column 2 and row 1: right and middle.
    const int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
    // The height of the block's top edge. In a box 100 high, a block of 40 has its top at 100, 70
    // or 40.
    const float top = row == 0   ? room.y
                      : row == 1 ? room.y * 0.5f + blockHeight * 0.5f
                                 : blockHeight;
    for (std::size_t k = 0; k < block.lines.size(); ++k) {
        const Line& line = block.lines[k];
        // A line wider than the box gets a negative x here, so it sticks out equally on both sides
        // when centred and to the left when right-aligned.
        const float x = column == 0   ? 0.0f
                        : column == 1 ? (room.x - line.width) * 0.5f
                                      : room.x - line.width;
        // With the top at 100 and 20 pixels to the em, the first baseline is at 100 - 16 = 84;
        // each further line lies one step lower.
        const float baseline = top - pixels * kBaseline - skip * static_cast<float>(k);
        for (const PlacedGlyph& g : line.glyphs) {
            PlacedGlyph placed = g;
            placed.origin += glm::vec2(x, baseline);
            layout.glyphs.push_back(placed);
        }
        layout.missing += line.missing;
    }
    return layout;
}

namespace {

struct CacheEntry {
    TextLayout layout;
    std::uint64_t lastFrame = 0;
};

struct LayoutCache {
    std::unordered_map<std::string, CacheEntry> entries;
    std::uint64_t frame = 0;
};

LayoutCache& Cache() {
    static LayoutCache cache;
    return cache;
}

// Copies the value's raw bytes, so it suits only plain types without pointers or padding; strings
// are appended by their characters instead.
template <class T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

// The reference holds until a sweep in NextLayoutFrame drops the entry; adding other layouts does
// not move it. Any new request field that affects layout has to join the key, or requests
// differing only there would share one result.
const TextLayout& CachedLayout(const LayoutRequest& request) {
    std::string key;
    AppendBytes(key, request.style);
    AppendBytes(key, request.size);
    AppendBytes(key, request.pixelScale);
    AppendBytes(key, request.fontSize);
    AppendBytes(key, request.alignment);
    AppendBytes(key, request.wrap);
    AppendBytes(key, request.bestFit);
    AppendBytes(key, request.minSize);
    // The region the text names, or else the default that its Han characters may fall back on.
    const int named = request.cjkRegion ? static_cast<int>(*request.cjkRegion) : -1;
    AppendBytes(key, named);
    AppendBytes(key, defaultRegion);
    for (const TextRun& run : request.runs) {
        AppendBytes(key, run.color);
        // The length goes in front of the text so that runs cannot blend: "ab" then "c" must not
        // give the same key as "a" then "bc".
        AppendBytes(key, run.text.size());
        key += run.text;
    }
    LayoutCache& cache = Cache();
    auto [it, made] = cache.entries.try_emplace(std::move(key));
    if (made) it->second.layout = LayOut(request);
    // Set on hits as well as on new entries, so a layout in steady use is never swept out.
    it->second.lastFrame = cache.frame;
    return it->second.layout;
}

void NextLayoutFrame() {
    // Dropped after about five seconds at 60 frames a second unused: a counter that changes
    // every frame leaves a trail of layouts nobody will ask for again.
    constexpr std::uint64_t kKeptFrames = 300;
    // Advanced together with the layout counter; without it the atlas would take every page as in
    // use this frame and refuse to clear one.
    GlyphAtlas::Get().NextFrame();
    LayoutCache& cache = Cache();
    ++cache.frame;
    // The sweep walks the whole cache, so it runs only every 300th frame. A layout last used in
    // frame 299 goes at frame 600, while one last used in frame 300 is exactly 300 old then and
    // stays until 900.
    if (cache.frame % kKeptFrames != 0) return;
    std::erase_if(cache.entries, [&](const auto& entry) {
        return cache.frame - entry.second.lastFrame > kKeptFrames;
    });
}

}  // namespace engine::text
