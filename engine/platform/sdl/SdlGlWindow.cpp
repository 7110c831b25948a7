/*
 * Opens an SDL window with a GL context and hands it to GlRenderer as the surface it draws to.
 * Open works in a fixed order: video, GL driver, context attributes, window, context, then vsync.
 * When video, driver, window or context cannot be had, it fills the error string and returns
 * nullptr. The destructor takes down only the parts that were made, so a half-built window can
 * simply be dropped.
 */
#include "engine/platform/sdl/SdlGlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

#if defined(__ANDROID__)
constexpr bool kUseEs = true;
#else
constexpr bool kUseEs = false;
#endif

// A variable that is set but empty counts as missing.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Video and the GL driver are brought up once and kept (see CreateGlRenderer).
bool EnsureVideo(bool offscreen, std::string& error) {
    static bool driverLoaded = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL reads the hint only while video starts, so it must be set before the init. If video
        // is already up, a later offscreen request keeps the running driver and Open merely hides
        // the window.
        if (offscreen || !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
    }
    // SDL counts loads of the GL library. This one is never matched by an unload, so destroying
    // the last window does not drop the driver. After a failure the flag stays false and the next
    // call tries again.
    if (!driverLoaded) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("GL driver: ") + SDL_GetError();
            return false;
        }
        driverLoaded = true;
    }
    return true;
}

}  // namespace

std::unique_ptr<GlRenderer> CreateGlRenderer(const GlRendererOptions& options, std::string* error) {
    std::string problem;
    std::unique_ptr<SdlGlWindow> window = SdlGlWindow::Open(options, problem);
    if (!window) {
        if (error) *error = std::move(problem);
        return nullptr;
    }
    // Read before the call below: arguments are evaluated in no fixed order, so the pointer could
    // already be moved from.
    const glm::ivec2 size = window->size();
    return GlRenderer::Create(std::move(window), size, error);
}

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const GlRendererOptions& options,
                                               std::string& error) {
    if (!EnsureVideo(options.offscreen, error)) return nullptr;

    // Attributes apply to windows and contexts made afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kUseEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kUseEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn into textures of its own; the window only shows the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    std::unique_ptr<SdlGlWindow> self(new SdlGlWindow());
    // Each side falls back by itself: 1280 by 0 gives 1280 by the screen's height.
    self->size_ = {options.width > 0 ? options.width : Screen::width(),
                   options.height > 0 ? options.height : Screen::height()};
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The driver itself is checked too, since the environment may have picked one that shows
    // nothing.
    self->visible_ = !options.offscreen && driver != "offscreen" && driver != "dummy";
    Uint32 flags = SDL_WINDOW_OPENGL |
                   (self->visible_ ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, self->size_.x, self->size_.y, flags);
    if (!self->window_) {
        error = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        error = std::string("GL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->window_, self->context_);
    // A hidden window never asks for vsync, so presenting does not wait on a display.
    self->vsync_ = self->visible_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!self->vsync_) SDL_GL_SetSwapInterval(0);
    return self;
}

// The context is released and deleted before the window it draws to.
SdlGlWindow::~SdlGlWindow() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

GlSurface::ProcLookup SdlGlWindow::procLookup() const {
    return SDL_GL_GetProcAddress;
}

void SdlGlWindow::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

// In pixels, which can outnumber the window's points on a dense display.
glm::ivec2 SdlGlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlGlWindow::Resize(glm::ivec2 size) {
    size_ = size;
    SDL_SetWindowSize(window_, size.x, size.y);
}

void SdlGlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

std::uint32_t SdlGlWindow::windowId() const {
    return SDL_GetWindowID(window_);
}

// The flag changes only once SDL has switched, so after a failure the same request can be tried
// again.
void SdlGlWindow::SetFullscreen(bool fullscreen) {
    if (!visible_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

// Returns 0 when the rate cannot be found.
int SdlGlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace engine
