#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/text/Fonts.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Place = std::function<glm::vec3(const glm::vec3&)>;
using text::ForEachCharacter;

// Whether real faces draw text; the first time they cannot, one line says why.
bool FacesDrawText() {
    static bool reported = false;
    text::FontLibrary& fonts = text::FontLibrary::Get();
    if (fonts.ok()) return true;
    if (!reported && text::FontLibrary::enabled()) {
        reported = true;
        const std::string why =
            fonts.problems().empty() ? "no font face loaded" : fonts.problems().front();
        Log::Error(why + "; drawing the built-in bitmap font instead");
    }
    return false;
}

// What a component is to the UI pass. Asked of every component of every canvas each frame, so
// each class is worked out with dynamic_cast once and then looked up by its type.
enum UiKind : std::uint8_t {
    kOther = 0,
    kRect = 1,
    kImage = 2,
    kText = 4,
    kGroup = 8,
    kCanvas = 16
};

std::uint8_t KindOf(const Component& component) {
    // A small table by the type's address: one comparison in the usual case, and a slot taken
    // by another type is only worked out again.
    struct Slot {
        const std::type_info* type = nullptr;
        std::uint8_t kind = 0;
    };
    static Slot slots[64];
    const std::type_info* type = &typeid(component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63u];
    if (slot.type == type) return slot.kind;
    const Component* c = &component;
    std::uint8_t kind = (dynamic_cast<const RectTransform*>(c) ? kRect : 0) |
                        (dynamic_cast<const engine::Image*>(c) ? kImage : 0) |
                        (dynamic_cast<const engine::Text*>(c) ? kText : 0) |
                        (dynamic_cast<const CanvasGroup*>(c) ? kGroup : 0) |
                        (dynamic_cast<const Canvas*>(c) ? kCanvas : 0);
    slot = {type, kind};
    return kind;
}

// Stops at the first enabled canvas down each branch: the canvases below it are rects of its
// tree, not roots.
void CollectCanvases(const Object& object, std::vector<Canvas*>& screen,
                     std::vector<Canvas*>& world) {
    if (!object.IsAlive() || !object.activeSelf()) return;
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !(KindOf(*component) & kCanvas) || !component->enabled())
            continue;
        auto* canvas = static_cast<Canvas*>(component.get());
        (canvas->renderMode == RenderMode::ScreenSpace ? screen : world).push_back(canvas);
        return;
    }
    for (const Transform* child : object.transform().children())
        CollectCanvases(child->object(), screen, world);
}

// The face a text asks for; a name that is neither face is said once and drawn as body text.
text::FontStyle StyleOf(const engine::Text& text) {
    if (text.font == "Display") return text::FontStyle::Display;
    if (!text.font.empty() && text.font != "Body") {
        static std::set<std::string> reported;
        if (reported.insert(text.font).second) {
            Log::Warning("text \"" + text.object().name + "\": no font \"" + text.font +
                         "\" (there are \"Display\" and \"Body\"); drawing it as \"Body\"");
        }
    }
    return text::FontStyle::Body;
}

// A glyph of a text being drawn: its place on the atlas and its lower-left corner in the rect.
struct DrawnGlyph {
    const text::AtlasGlyph* atlas;
    glm::vec2 lo;
    glm::vec4 color;
};

class Builder {
public:
    /// `pixelScale`: screen pixels to a canvas unit, the size glyphs are rasterised at.
    Builder(UiGeometry& out, const Place& place, float pixelScale)
        : out_(out), place_(place), pixelScale_(pixelScale) {}

    // A quad of the element's own space, lo..hi, with texture cell uv (left, top, right,
    // bottom) and the fill given as (mode, amount).
    void Quad(const glm::mat4& toWorld, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv,
              const glm::vec4& color, UiTexture texture,
              const std::shared_ptr<const Sprite>& sprite, glm::vec2 fill = {0.0f, 0.0f},
              glm::vec4 rectFraction = {0.0f, 0.0f, 1.0f, 1.0f},
              const Texture2D* atlasPage = nullptr) {
        UseTexture(texture, sprite, atlasPage);
        ++out_.quads;
        out_.batches.back().vertexCount += 6;
        out_.vertexCount += 6;
        if (out_.countOnly) return;
        auto corner = [&](float x, float y, float u, float v, float fx, float fy) {
            glm::vec3 world = glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f));
            return UiVertex{place_(world), {u, v}, color, {fill.x, fill.y, fx, fy}};
        };
        UiVertex ll = corner(lo.x, lo.y, uv.x, uv.w, rectFraction.x, rectFraction.y);
        UiVertex ul = corner(lo.x, hi.y, uv.x, uv.y, rectFraction.x, rectFraction.w);
        UiVertex ur = corner(hi.x, hi.y, uv.z, uv.y, rectFraction.z, rectFraction.w);
        UiVertex lr = corner(hi.x, lo.y, uv.z, uv.w, rectFraction.z, rectFraction.y);
        out_.vertices.insert(out_.vertices.end(), {ll, ul, ur, ll, ur, lr});
    }

    // `alpha` is what the canvas groups above leave of it.
    void Image(const engine::Image& image, const RectTransform& rect, float alpha) {
        glm::vec4 color = image.color;
        color.a = std::clamp(color.a, 0.0f, 1.0f) * alpha;
        if (color.a <= 0.0f) return;
        const auto& sprite = image.sprite;
        bool textured = sprite && !sprite->pixels.empty();
        UiTexture texture = textured ? UiTexture::Sprite : UiTexture::White;
        const bool bordered = textured && sprite->border != glm::vec4(0.0f);
        // A bar filled from the left keeps its rounded ends: the filled part is sliced too.
        const bool slicedFill = bordered && image.type == ImageType::Filled &&
                                image.fillMethod == FillMethod::Horizontal;
        const bool sliced = bordered && (image.type == ImageType::Sliced || slicedFill);
        // Counting needs no corners, and placing them is most of the cost.
        Rect r = out_.countOnly && !sliced ? Rect{} : rect.rect();
        glm::mat4 toWorld = out_.countOnly ? glm::mat4(1.0f) : rect.transform().localToWorld();
        glm::vec2 lo = r.min, hi = r.max();

        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Horizontal) {
            float f = image.fillAmount();
            if (f <= 0.0f) return;
            if (slicedFill) {
                Sliced(toWorld, lo, {lo.x + (hi.x - lo.x) * f, hi.y}, color, sprite);
                return;
            }
            hi.x = lo.x + (hi.x - lo.x) * f;
            Quad(toWorld, lo, hi, {0.0f, 0.0f, f, 1.0f}, color, texture, sprite, {0.0f, 0.0f},
                 {0.0f, 0.0f, f, 1.0f});
            return;
        }
        if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
            if (image.fillAmount() <= 0.0f) return;
            Quad(toWorld, lo, hi, {0.0f, 0.0f, 1.0f, 1.0f}, color, texture, sprite,
                 {1.0f, image.fillAmount()});
            return;
        }
        if (sliced) {
            Sliced(toWorld, lo, hi, color, sprite);
            return;
        }
        Quad(toWorld, lo, hi, {0.0f, 0.0f, 1.0f, 1.0f}, color, texture, sprite);
    }

    void Text(const engine::Text& text, const RectTransform& rect, float group) {
        if (group <= 0.0f || text.fontSize <= 0) return;
        if (out_.countOnly && (!text.richText || text.text.find('<') == std::string::npos)) {
            // One colour throughout: count the glyphs without splitting the text into runs.
            if (text.color.a * group <= 0.0f) return;
            ForEachCharacter(text.text, [&](char32_t c) {
                if (c == U' ' || c == U'\n') return;
                Quad(glm::mat4(1.0f), {}, {}, {}, text.color, UiTexture::Font, nullptr);
                ++out_.glyphs;
            });
            return;
        }
        struct Glyph {
            char32_t c;
            glm::vec4 color;
        };
        std::vector<Glyph> glyphs;
        for (const TextRun& run : text.Runs()) {
            glm::vec4 color = run.color;
            color.a *= group;
            ForEachCharacter(run.text, [&](char32_t c) { glyphs.push_back({c, color}); });
        }
        if (glyphs.empty()) return;
        if (!out_.countOnly && FacesDrawText()) {
            ShapedText(text, rect, group);
            return;
        }
        if (out_.countOnly) {
            for (const Glyph& g : glyphs) {
                if (g.c == U' ' || g.c == U'\n' || g.color.a <= 0.0f) continue;
                Quad(glm::mat4(1.0f), {}, {}, {}, g.color, UiTexture::Font, nullptr);
                ++out_.glyphs;
            }
            return;
        }

        const Rect r = rect.rect();
        const float lineHeight = static_cast<float>(text.fontSize);
        const float advance = lineHeight * BitmapFont::kAdvance;
        const auto perLine =
            static_cast<std::size_t>(std::max(1.0f, std::floor(r.size.x / advance + 1e-3f)));

        // Lines as [begin, end) ranges, broken at the last space that lets a line fit, or
        // inside a word too long for a line of its own.
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        for (std::size_t paragraph = 0; paragraph <= glyphs.size();) {
            std::size_t stop = paragraph;
            while (stop < glyphs.size() && glyphs[stop].c != U'\n') ++stop;
            std::size_t begin = paragraph;
            while (stop - begin > perLine) {
                std::size_t limit = begin + perLine, cut = limit;
                while (cut > begin && glyphs[cut].c != U' ') --cut;
                if (cut > begin) {
                    lines.emplace_back(begin, cut);
                    begin = cut + 1;
                } else {
                    lines.emplace_back(begin, limit);
                    begin = limit;
                }
            }
            lines.emplace_back(begin, stop);
            paragraph = stop + 1;
        }

        const int align = static_cast<int>(text.alignment);
        const int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
        const float blockHeight = lineHeight * static_cast<float>(lines.size());
        float top = row == 0   ? r.max().y
                    : row == 1 ? r.center().y + blockHeight * 0.5f
                               : r.min.y + blockHeight;
        const glm::mat4 toWorld = rect.transform().localToWorld();
        for (std::size_t line = 0; line < lines.size(); ++line) {
            auto [begin, end] = lines[line];
            float width = advance * static_cast<float>(end - begin);
            float x = column == 0   ? r.min.x
                      : column == 1 ? r.center().x - width * 0.5f
                                    : r.max().x - width;
            float y = top - lineHeight * static_cast<float>(line + 1);
            for (std::size_t i = begin; i < end; ++i, x += advance) {
                if (glyphs[i].c == U' ' || glyphs[i].color.a <= 0.0f) continue;
                Quad(toWorld, {x, y}, {x + advance, y + lineHeight},
                     BitmapFont::CellUv(glyphs[i].c), glyphs[i].color, UiTexture::Font, nullptr);
                ++out_.glyphs;
            }
        }
    }

private:
    // Shaped with the script's faces, from the glyph atlas: the outline or shadow first, under
    // every glyph, then the glyphs.
    void ShapedText(const engine::Text& text, const RectTransform& rect, float group) {
        const Rect r = rect.rect();
        text::LayoutRequest request;
        request.runs = text.Runs();
        request.style = StyleOf(text);
        request.size = r.size;
        request.pixelScale = pixelScale_;
        request.fontSize = text.fontSize;
        request.alignment = text.alignment;
        request.wrap = text.wrap;
        request.bestFit = text.bestFit;
        request.minSize = text.minFontSize;
        request.cjkRegion = text.cjkRegion;
        const text::TextLayout& layout = text::CachedLayout(request);
        out_.missingGlyphs += layout.missing;

        const glm::mat4 toWorld = rect.transform().localToWorld();
        const float inv = 1.0f / pixelScale_;
        // Each glyph's place on the atlas, and its quad in the rect, found once for all passes.
        std::vector<DrawnGlyph>& drawn = drawnGlyphs_;
        drawn.clear();
        for (const text::PlacedGlyph& g : layout.glyphs) {
            const text::AtlasGlyph* a =
                text::GlyphAtlas::Get().Find(*g.face, g.glyph, layout.pixelSize);
            if (!a || !a->page) continue;
            // Whole pixels, so glyphs stay crisp.
            glm::vec2 corner =
                glm::round(g.origin) + glm::vec2(a->bearing.x, a->bearing.y - a->size.y);
            drawn.push_back({a, r.min + corner * inv, g.color});
        }
        auto draw = [&](glm::vec2 shift, const glm::vec4* tint, bool count) {
            for (const DrawnGlyph& d : drawn) {
                glm::vec4 color = tint ? glm::vec4(glm::vec3(*tint), tint->a * d.color.a) : d.color;
                color.a *= group;
                if (color.a <= 0.0f) continue;
                glm::vec2 lo = d.lo + shift;
                Quad(toWorld, lo, lo + d.atlas->size * inv, d.atlas->uv, color, UiTexture::Glyphs,
                     nullptr, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, d.atlas->page);
                if (count) ++out_.glyphs;
            }
        };
        if (text.effectColor.a > 0.0f) {
            const glm::vec2 d = text.effectDistance;
            if (text.outline) {
                // Four diagonal copies, a little lower than the glyph: a dark edge all round that
                // also reads as a shadow, at half the cost of eight.
                const float w = std::max(std::fabs(d.x), std::fabs(d.y));
                for (glm::vec2 step :
                     {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
                    draw(step * w + glm::vec2(0.0f, -0.5f * w), &text.effectColor, false);
                }
            } else {
                draw(d, &text.effectColor, false);
            }
        }
        draw({0.0f, 0.0f}, nullptr, true);
    }

    void UseTexture(UiTexture texture, const std::shared_ptr<const Sprite>& sprite,
                    const Texture2D* atlasPage = nullptr) {
        if (!out_.batches.empty()) {
            const UiBatch& last = out_.batches.back();
            if (last.texture == texture &&
                (texture != UiTexture::Sprite || last.sprite == sprite) &&
                last.atlasPage == atlasPage)
                return;
        }
        out_.batches.push_back({texture, texture == UiTexture::Sprite ? sprite : nullptr, atlasPage,
                                static_cast<std::uint32_t>(out_.vertices.size()), 0});
    }

    // The sprite's borders stay at their size; the middle stretches.
    void Sliced(const glm::mat4& toWorld, glm::vec2 lo, glm::vec2 hi, const glm::vec4& color,
                const std::shared_ptr<const Sprite>& sprite) {
        glm::vec2 size = glm::max(hi - lo, glm::vec2(0.0f));
        glm::vec4 border = sprite->border;  // left, bottom, right, top
        // Borders wider than the rect shrink together, so the corners still meet.
        float fitX = border.x + border.z > size.x && border.x + border.z > 0.0f
                         ? size.x / (border.x + border.z)
                         : 1.0f;
        float fitY = border.y + border.w > size.y && border.y + border.w > 0.0f
                         ? size.y / (border.y + border.w)
                         : 1.0f;
        float xs[4] = {lo.x, lo.x + border.x * fitX, hi.x - border.z * fitX, hi.x};
        float ys[4] = {lo.y, lo.y + border.y * fitY, hi.y - border.w * fitY, hi.y};
        glm::vec2 native = glm::max(sprite->nativeSize(), glm::vec2(1.0f));
        float us[4] = {0.0f, border.x / native.x, 1.0f - border.z / native.x, 1.0f};
        float vs[4] = {1.0f, 1.0f - border.y / native.y, border.w / native.y, 0.0f};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                Quad(toWorld, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                     {us[i], vs[j + 1], us[i + 1], vs[j]}, color, UiTexture::Sprite, sprite);
            }
        }
    }

    UiGeometry& out_;
    const Place& place_;
    float pixelScale_ = 1.0f;
    // Kept between texts so a frame of labels allocates nothing.
    std::vector<DrawnGlyph> drawnGlyphs_;
};

// `alpha` is the product of the canvas groups above; a subtree faded out to nothing is
// skipped whole.
void Walk(const Object& object, Builder& builder, float alpha) {
    if (!object.IsAlive() || !object.activeSelf()) return;
    const RectTransform* rect = nullptr;
    bool graphics = false;
    for (const auto& component : object.components()) {
        if (!component->IsAlive()) continue;
        std::uint8_t kind = KindOf(*component);
        if ((kind & kGroup) && component->enabled()) {
            alpha *=
                std::clamp(static_cast<const CanvasGroup*>(component.get())->alpha, 0.0f, 1.0f);
        }
        if ((kind & kRect) && !rect) rect = static_cast<const RectTransform*>(component.get());
        graphics = graphics || (kind & (kImage | kText));
    }
    if (alpha <= 0.0f) return;
    if (rect && graphics) {
        for (const auto& component : object.components()) {
            if (!component->IsAlive() || !component->enabled()) continue;
            std::uint8_t kind = KindOf(*component);
            if (kind & kImage) {
                builder.Image(*static_cast<const engine::Image*>(component.get()), *rect, alpha);
            } else if (kind & kText) {
                builder.Text(*static_cast<const engine::Text*>(component.get()), *rect, alpha);
            }
        }
    }
    for (const Transform* child : object.transform().children())
        Walk(child->object(), builder, alpha);
}

}  // namespace

void RenderWorld::FindCanvases(const Engine& engine, std::vector<Canvas*>& screen,
                               std::vector<Canvas*>& world) {
    screen.clear();
    world.clear();
    for (const Object* root : engine.Roots()) CollectCanvases(*root, screen, world);
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void UiGeometry::Clear() {
    vertices.clear();
    vertexCount = 0;
    batches.clear();
    quads = 0;
    glyphs = 0;
    missingGlyphs = 0;
}

void UiGeometry::AddCanvas(const Canvas& canvas,
                           const std::function<glm::vec3(const glm::vec3&)>& place) {
    // Screen canvases rasterise text at the size it shows; world canvases at one pixel a unit.
    const float pixelScale =
        canvas.renderMode == RenderMode::ScreenSpace ? canvas.effectiveScale() : 1.0f;
    Builder builder(*this, place, pixelScale);
    const Object* parent = canvas.object().parent();
    Walk(canvas.object(), builder, parent ? CanvasGroup::AlphaAt(*parent) : 1.0f);
}

void UiGeometry::AddScreenCanvases(const std::vector<Canvas*>& canvases) {
    const Place identity = [](const glm::vec3& p) { return glm::vec3(p.x, p.y, 0.0f); };
    for (const Canvas* canvas : canvases) AddCanvas(*canvas, identity);
}

void UiGeometry::AddWorldCanvases(const std::vector<Canvas*>& canvases, const ViewData& view) {
    // No culling here: a few bars out of view cost the GPU less than finding them costs the CPU,
    // and counting then needs no placing at all.
    if (countOnly) {
        const Place nowhere = [](const glm::vec3& p) { return p; };
        for (const Canvas* canvas : canvases) AddCanvas(*canvas, nowhere);
        return;
    }
    struct Placed {
        const Canvas* canvas;
        glm::mat4 toWorld;
        float distance;
    };
    std::vector<Placed> order;
    for (const Canvas* canvas : canvases) {
        glm::mat4 toWorld = canvas->transform().localToWorld();
        order.push_back({canvas, toWorld, glm::length(glm::vec3(toWorld[3]) - view.position)});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    for (const Placed& p : order) {
        // Each canvas turns to face the camera about its pivot, keeping its size in the world.
        glm::vec3 pivot(p.toWorld[3]);
        glm::vec2 scale(glm::length(glm::vec3(p.toWorld[0])), glm::length(glm::vec3(p.toWorld[1])));
        glm::mat4 toCanvas = glm::inverse(p.toWorld);
        glm::vec3 right = view.right, up = view.up;
        AddCanvas(*p.canvas, [&](const glm::vec3& world) {
            glm::vec3 local = glm::vec3(toCanvas * glm::vec4(world, 1.0f));
            return pivot + right * (local.x * scale.x) + up * (local.y * scale.y);
        });
    }
}

}  // namespace engine
