#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
struct Sprite;
struct ViewData;

struct Texture2D;

struct UiVertex {
    glm::vec3 position{0.0f};
    /// Into the batch's texture, top row at v = 0.
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    /// x: 1 for a radial fill; y: the fill amount; zw: where the vertex lies in its image's rect
    /// (0..1), from which the sweep is measured.
    glm::vec4 fill{0.0f};
};

enum class UiTexture : std::uint8_t {
    /// A flat colour.
    White,
    /// The built-in bitmap font, drawn only when no font face can be loaded.
    Font,
    Sprite,
    /// A page of the glyph atlas.
    Glyphs,
};

/// A run of triangles (three vertices each) drawn with one texture.
struct UiBatch {
    UiTexture texture = UiTexture::White;
    std::shared_ptr<const Sprite> sprite;
    /// The glyph atlas page of a Glyphs batch.
    const Texture2D* atlasPage = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

/// The triangles of a set of canvases, in drawing order.
struct UiGeometry {
    /// Only counts quads, glyphs and batches, making no vertices: what a renderer that draws
    /// nothing needs, at a fraction of the cost.
    bool countOnly = false;
    std::vector<UiVertex> vertices;
    /// Of all batches; equal to the vertices' count unless only counting.
    std::size_t vertexCount = 0;
    std::vector<UiBatch> batches;
    int quads = 0;
    int glyphs = 0;
    /// Characters no face could draw, shown as the missing box.
    int missingGlyphs = 0;

    void Clear();
    /// Screen-space canvases in canvas pixels (y up from the lower-left corner), in sort order.
    void AddScreenCanvases(const std::vector<Canvas*>& canvases);
    /// World-space canvases as quads that face the camera, far to near.
    void AddWorldCanvases(const std::vector<Canvas*>& canvases, const ViewData& view);
    /// One canvas's elements, each corner placed by `place` from the world.
    void AddCanvas(const Canvas& canvas, const std::function<glm::vec3(const glm::vec3&)>& place);
};

}  // namespace engine
