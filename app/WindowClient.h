#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/FrameLimiter.h"
#include "engine/core/Ref.h"
#include "engine/platform/sdl/SdlInput.h"

union SDL_Event;
struct SDL_Cursor;

namespace engine {
class Engine;
class GlRenderer;
}  // namespace engine

namespace app {

class FrameTimeOverlay;

struct WindowSettings {
    /// The window in points; 0 takes the default size.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    /// Draws offscreen through SDL's offscreen driver, for tests of the loop without a display.
    bool offscreen = false;
};

/// The game in a window, in real time: the one place that pumps SDL's events. Window events
/// resize the screen, pause the app while the window is minimised or has lost focus, and close
/// it; F11 toggles fullscreen and F3 the frame-time readout; everything else goes to the input.
/// After each frame the mouse pointer takes the shape the scene asks for.
/// Frames wait for the display's refresh where the driver does, and a limiter caps them near
/// the display's rate where it does not.
class WindowClient {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    /// Frames per second while minimised: enough for the app's pause to be heard.
    static constexpr double kMinimisedRate = 10.0;

    /// Whether a window can be shown here: a display to show it on, and no video driver forced
    /// to one that shows nothing.
    static bool DisplayAvailable();
    /// Opens the window and puts its renderer on `engine`; nullptr, with `error` set, when no
    /// window (or no GL context) can be had.
    static std::unique_ptr<WindowClient> Open(engine::Engine& engine,
                                              const WindowSettings& settings, std::string& error);
    ~WindowClient();
    WindowClient(const WindowClient&) = delete;
    WindowClient& operator=(const WindowClient&) = delete;

    /// Plays until the window is closed or the game quits, or for `seconds` of real time when
    /// given. Returns the exit code.
    int Run(std::optional<double> seconds = std::nullopt);
    /// Takes every event waiting in SDL's queue.
    void PumpEvents();
    /// Takes one event, as the loop does.
    void Handle(const SDL_Event& event);

    bool quitting() const { return quit_; }
    bool minimised() const { return minimised_; }
    bool overlayShown() const;
    engine::GlRenderer& renderer() { return renderer_; }

private:
    WindowClient(engine::Engine& engine, engine::GlRenderer& renderer);
    void HandleWindowEvent(const SDL_Event& event);
    void ToggleFullscreen();
    void ToggleOverlay();
    void UpdateScreen();
    void Background();
    void Foreground();
    double FrameRate() const;
    /// Shows the pointer shape the scene asks for at the mouse (`engine::PointerCursor`).
    void UpdateCursor();

    engine::Engine& engine_;
    engine::GlRenderer& renderer_;  // owned by the engine
    engine::SdlInput input_;
    FrameLimiter limiter_;
    engine::Ref<FrameTimeOverlay> overlay_;
    bool quit_ = false;
    bool minimised_ = false;
    bool pausedByWindow_ = false;
    bool controllers_ = false;
    // The system's arrow and hand, made on first use; SDL keeps showing the one last set.
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
    int cursorShown_ = 0;
};

}  // namespace app
