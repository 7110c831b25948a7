#pragma once

#include <memory>
#include <string>

#include "engine/render/GlRenderer.h"
#include "engine/render/gl/GlSurface.h"

struct SDL_Window;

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

/// A GL renderer with its own SDL window and context: into a window when there is a display,
/// offscreen otherwise. Nullptr (with `error` set) when no GL 3.3 context can be had here.
///
/// SDL's video and the GL driver stay loaded for the rest of the process once the first window
/// is made: a driver unloaded with its last window takes its own bookkeeping with it, and every
/// later renderer would pay to load it again.
std::unique_ptr<GlRenderer> CreateGlRenderer(const GlRendererOptions& options = {},
                                             std::string* error = nullptr);

/// An SDL window (shown, or hidden offscreen) with a GL context of its own.
class SdlGlWindow final : public GlSurface {
public:
    /// The window and its current context, or nullptr with `error` set.
    static std::unique_ptr<SdlGlWindow> Open(const GlRendererOptions& options, std::string& error);
    ~SdlGlWindow() override;
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    /// The size the window was opened at.
    glm::ivec2 size() const { return size_; }

    ProcLookup procLookup() const override;
    void MakeCurrent() override;
    bool windowed() const override { return visible_; }
    glm::ivec2 drawableSize() const override;
    void Resize(glm::ivec2 size) override;
    void Present() override;
    std::uint32_t windowId() const override;
    void SetFullscreen(bool fullscreen) override;
    bool fullscreen() const override { return fullscreen_; }
    bool vsync() const override { return vsync_; }
    int refreshRate() const override;

private:
    SdlGlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool visible_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    glm::ivec2 size_{1, 1};
};

}  // namespace engine
