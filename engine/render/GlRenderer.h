#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

struct GlRendererOptions {
    /// The frame in pixels; 0 takes the screen's.
    int width = 0;
    int height = 0;
    /// Draw with no display through SDL's offscreen video driver, whatever the environment.
    /// Without a display (no DISPLAY or WAYLAND_DISPLAY) that happens anyway.
    bool offscreen = false;
    std::string title = "Dino Island";
};

/// Draws with OpenGL 3.3 core (GLES 3.0 on Android) through SDL2: into a window when there is
/// a display, offscreen otherwise. One directional light with a shadow map, ambient light,
/// distance fog, a sky gradient with sun and stars, instancing, transparent water, particles,
/// world- and screen-space UI, render textures and full-screen passes.
///
/// SDL's video and the GL driver stay loaded for the rest of the process once the first one
/// is made: a driver unloaded with its last window takes its own bookkeeping with it, and
/// every later renderer would pay to load it again.
class GlRenderer final : public FrameRenderer {
public:
    /// A renderer with its own window and context, or nullptr (with `error` set) when no GL 3.3
    /// context can be had here.
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options = {},
                                              std::string* error = nullptr);
    ~GlRenderer() override;

    bool ReadPixels(const RenderTexture* texture, PixelImage& image) override;
    /// Changes the frame's size (and the window's).
    void Resize(int width, int height);
    glm::ivec2 size() const;
    /// Whether it draws into a window on a display (not offscreen).
    bool windowed() const;
    /// SDL's id of its window, which window events carry.
    std::uint32_t windowId() const;
    /// Fills the display (at the desktop's resolution) or goes back to a window.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    /// Whether buffer swaps wait for the display's refresh.
    bool vsync() const;
    /// The display's refresh rate in frames per second; 0 when it is not known.
    int refreshRate() const;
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
