/*
 * Rasterises glyphs with FreeType on demand and packs them into a few RGBA texture pages. Find
 * looks a glyph up by face, size and glyph number; on a miss it renders the bitmap, has Place find
 * room, and copies the coverage in. Pages are filled in rows, and only the last page in the list
 * takes new glyphs. Each page remembers the frame it last served, and once all pages exist the
 * stalest one is wiped for reuse. The frame counter has to advance between frames, or no page
 * would ever count as unused.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/render/text/Fonts.h"

namespace engine::text {
namespace {

// Between glyphs, so bilinear sampling never bleeds a neighbour in.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

// Packs left to right along a shelf as tall as its tallest glyph, then opens a new shelf below.
// With the pen at 1010, a glyph 20 wide would reach 1030, past 1024, so it starts the next shelf
// at x 0.
bool GlyphAtlas::PlaceOn(Page& page, int width, int height, glm::ivec2& at) {
    if (width > kPageSize || height > kPageSize) return false;
    if (page.penX + width > kPageSize) {
        page.shelfY += page.shelfHeight + kPadding;
        page.penX = 0;
        page.shelfHeight = 0;
    }
    // The move to a new shelf is kept even when the glyph turns out too tall for what is left.
    if (page.shelfY + height > kPageSize) return false;
    at = {page.penX, page.shelfY};
    page.penX += width + kPadding;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

// Tries the last page, then a new page, then the stalest page wiped clean. `page` is an index into
// `pages_` after any reordering done here.
bool GlyphAtlas::Place(int width, int height, int& page, glm::ivec2& at) {
    if (!pages_.empty() && PlaceOn(pages_.back(), width, height, at)) {
        page = static_cast<int>(pages_.size()) - 1;
        return true;
    }
    if (pages_.size() < kMaxPages) {
        Page fresh;
        fresh.texture = Texture2D::Make(
            "GlyphAtlas" + std::to_string(pages_.size()), kPageSize, kPageSize,
            std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0));
        // Keeps sampling at a page's border from wrapping round to the opposite edge.
        fresh.texture->repeat = false;
        pages_.push_back(std::move(fresh));
        page = static_cast<int>(pages_.size()) - 1;
        return PlaceOn(pages_.back(), width, height, at);
    }
    // Full: clear the page drawn from longest ago, unless every page served this frame.
    auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
        return a.lastUsed < b.lastUsed;
    });
    // Glyphs already handed out this frame lie on such a page, and wiping it would change what
    // they draw.
    if (oldest->lastUsed == frame_) return false;
    const int index = static_cast<int>(oldest - pages_.begin());
    // Must come before the renumbering below: afterwards, entries of the following page would
    // carry this same index and be dropped too.
    std::erase_if(entries_, [index](const auto& entry) { return entry.second.page == index; });
    std::fill(oldest->texture->pixels.begin(), oldest->texture->pixels.end(), 0);
    oldest->shelfY = oldest->shelfHeight = oldest->penX = 0;
    // Fill the cleared page next.
    std::rotate(oldest, oldest + 1, pages_.end());
    // Clearing page 1 of A, B, C, D leaves A, C, D, B, so entries on pages 2 and 3 move to 1 and
    // 2. Their texture pointers stay right, because the textures themselves do not move.
    for (auto& [key, entry] : entries_) {
        if (entry.page > index) --entry.page;
    }
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOn(pages_.back(), width, height, at);
}

// The returned pointer holds for the rest of the frame: map entries keep their address when others
// are added, and a page used this frame is not cleared. In a later frame the entry may be gone, so
// look it up again.
const AtlasGlyph* GlyphAtlas::Find(const Face& face, std::uint32_t glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 0xFFFF);
    // Face id in the top 16 bits, size in the next 16, glyph number in the low 32. The clamp above
    // keeps the size within its field.
    const std::uint64_t key = (static_cast<std::uint64_t>(face.id) << 48) |
                              (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Marks the page as used this frame, which protects it from being cleared. Glyphs without
        // pixels have no page.
        if (it->second.page >= 0)
            pages_[static_cast<std::size_t>(it->second.page)].lastUsed = frame_;
        return &it->second.glyph;
    }
    Entry entry;
    FT_Face ft = face.ft;
    // Sets the size each time, because one FT_Face is shared by all sizes. Light hinting adjusts
    // shapes only vertically, which suits the unhinted advances the layout uses.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        // Drawn as nothing rather than again and again each frame.
        return &entries_.emplace(key, entry).first->second.glyph;
    }
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int page = -1;
        glm::ivec2 at{0};
        if (!Place(width, height, page, at)) {
            if (!warned_) {
                warned_ = true;
                Log::Warning(
                    "text: the glyph atlas is full of this frame's glyphs; some are "
                    "left out");
            }
            // Nothing is stored, so the glyph is tried again next time it is asked for.
            return nullptr;
        }
        Page& p = pages_[static_cast<std::size_t>(page)];
        std::vector<std::uint8_t>& pixels = p.texture->pixels;
        for (int y = 0; y < height; ++y) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < width; ++x) {
                // Four bytes per pixel, row by row from the top: for a glyph at (10, 2), its pixel
                // (3, 1) starts at (3 * 1024 + 13) * 4 = 12340.
                std::size_t i = (static_cast<std::size_t>(at.y + y) * kPageSize +
                                 static_cast<std::size_t>(at.x + x)) *
                                4;
                pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
                pixels[i + 3] = row[x];
            }
        }
        // The pixels were changed in place, so the texture has to be marked as changed; a page
        // Place has just cleared is covered by this too.
        p.texture->stamp.Touch();
        p.lastUsed = frame_;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        // The index is for this class's own bookkeeping, while the texture pointer below is what
        // the caller draws with.
        entry.page = page;
        entry.glyph.page = p.texture.get();
        entry.glyph.uv = {static_cast<float>(at.x) * inv, static_cast<float>(at.y) * inv,
                          static_cast<float>(at.x + width) * inv,
                          static_cast<float>(at.y + height) * inv};
        entry.glyph.bearing = {static_cast<float>(ft->glyph->bitmap_left),
                               static_cast<float>(ft->glyph->bitmap_top)};
        entry.glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    }
    return &entries_.emplace(key, entry).first->second.glyph;
}

}  // namespace engine::text
