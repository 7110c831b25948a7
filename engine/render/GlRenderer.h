#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlSurface.h"

namespace engine {

/// Draws with OpenGL 3.3 core (GLES 3.0 on Android) on the surface the platform gives it: a
/// window, or a hidden one offscreen. One directional light with a shadow map, ambient light,
/// distance fog, a sky gradient with sun and stars, instancing, transparent water, particles,
/// world- and screen-space UI, render textures and full-screen passes.
class GlRenderer final : public FrameRenderer {
public:
    /// A renderer drawing on `surface`, whose context must be current, with a frame of `size`
    /// pixels; nullptr (with `error` set) when the context lacks what the renderer needs. The
    /// renderer owns the surface from then on.
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<GlSurface> surface, glm::ivec2 size,
                                              std::string* error = nullptr);
    ~GlRenderer() override;

    bool ReadPixels(const RenderTexture* texture, PixelImage& image) override;
    /// Changes the frame's size (and the window's).
    void Resize(int width, int height);
    glm::ivec2 size() const;
    /// The window (or offscreen surface) it draws on.
    GlSurface& surface() const;
    /// The driver's name for the device, as GL_RENDERER gives it.
    const std::string& deviceName() const;

    /// Compiles and links every built-in program in the desktop (false) or ES (true) dialect,
    /// appending what the compiler said about each failure to `log`. For checking that the
    /// shaders stay within what both dialects allow.
    bool CompileBuiltInShaders(bool es, std::string& log);
    /// The GL errors raised since the last call, named ("GL_INVALID_OPERATION ..."), or empty:
    /// a call the driver refused draws nothing and says so nowhere else.
    std::string TakeErrors();

protected:
    glm::ivec2 BeginFrame() override;
    void DrawShadows(const RenderPlan& plan) override;
    void DrawCamera(const RenderPlan& plan, RenderTexture& target) override;
    void DrawFullscreen(RenderTexture& source, RenderTexture* destination,
                        const Material& material) override;
    void SwapContents(RenderTexture& a, RenderTexture& b) override;
    void ClearFrame() override;
    void DrawScreenUi(const UiGeometry& ui, glm::ivec2 frameSize) override;
    void EndFrame() override;
    bool makesPixels() const override { return true; }

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
