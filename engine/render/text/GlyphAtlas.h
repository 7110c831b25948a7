#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine::text {

struct Face;

/// Where a rasterised glyph lies on the atlas.
struct AtlasGlyph {
    /// Null for a glyph with no pixels (a space).
    const Texture2D* page = nullptr;
    /// Left, top, right, bottom in 0..1.
    glm::vec4 uv{0.0f};
    /// From the pen on the baseline to the bitmap's top-left corner, in pixels, y up.
    glm::vec2 bearing{0.0f};
    glm::vec2 size{0.0f};
};

/// Glyphs rasterised once per face, glyph and pixel size onto pages of a shared atlas: white,
/// with the coverage in alpha. When every page is full, the page least recently drawn from is
/// cleared and filled again, so a long run with many sizes and scripts keeps a bounded atlas.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    static GlyphAtlas& Get();

    /// The glyph at `pixelSize`, rasterised now if it is not on the atlas. Null only when the
    /// atlas is full of glyphs drawn this very frame.
    const AtlasGlyph* Find(const Face& face, std::uint32_t glyph, int pixelSize);
    void NextFrame() { ++frame_; }
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<Texture2D> texture;
        int shelfY = 0, shelfHeight = 0, penX = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        AtlasGlyph glyph;
        int page = -1;
    };

    bool Place(int width, int height, int& page, glm::ivec2& at);
    bool PlaceOn(Page& page, int width, int height, glm::ivec2& at);

    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 1;
    bool warned_ = false;
};

}  // namespace engine::text
