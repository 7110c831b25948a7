#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// What a GL renderer draws on: a window on a display, or a hidden one offscreen, with its
/// GL 3.3 core (GLES 3.0) context. The platform layer makes them; the renderer only draws.
class GlSurface {
public:
    using ProcLookup = void* (*)(const char* name);

    virtual ~GlSurface() = default;

    /// How GL functions are found once the context is current.
    virtual ProcLookup procLookup() const = 0;
    /// Makes the context current on this thread, if it is not.
    virtual void MakeCurrent() = 0;
    /// Whether it is a window on a display (not offscreen).
    virtual bool windowed() const = 0;
    /// The pixels the window shows, which may differ from its size on a dense display.
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void Resize(glm::ivec2 size) = 0;
    /// Shows the finished frame.
    virtual void Present() = 0;
    /// The platform's id of the window, which its window events carry.
    virtual std::uint32_t windowId() const = 0;
    /// Fills the display (at the desktop's resolution) or goes back to a window; a surface
    /// offscreen stays as it is.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool fullscreen() const = 0;
    /// Whether presenting waits for the display's refresh.
    virtual bool vsync() const = 0;
    /// The display's refresh rate in frames per second; 0 when it is not known.
    virtual int refreshRate() const = 0;
};

}  // namespace engine
