/*
 * Opens the game's window and drives the frame loop in it. Open creates the renderer, gives it to
 * the engine and builds the client around it; Run then repeats the same round of handling SDL
 * events, playing one engine frame, updating the cursor and waiting for the next slot. Window
 * events feed two shared flags, minimised_ and pausedByWindow_, which decide the frame rate and
 * whether coming back to the window resumes the app. Other events go on to the input object.
 */
#include "app/WindowClient.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "app/FrameTimeOverlay.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/ui/PointerCursor.h"

namespace app {
namespace {

// Without a known refresh rate, frames are capped at the commonest one.
constexpr double kFallbackRate = 60.0;
// Some drivers accept vsync and then do not wait for it; this cap only catches those.
constexpr double kVsyncHeadroom = 1.25;

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool WindowClient::DisplayAvailable() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view forced = driver ? driver : "";
    // SDL shows no window under these two drivers, even when a display server is running.
    return forced != "offscreen" && forced != "dummy";
}

std::unique_ptr<WindowClient> WindowClient::Open(engine::Engine& engine,
                                                 const WindowSettings& settings,
                                                 std::string& error) {
    engine::GlRendererOptions options;
    options.width = settings.width > 0 ? settings.width : kDefaultWidth;
    options.height = settings.height > 0 ? settings.height : kDefaultHeight;
    options.offscreen = settings.offscreen;
    auto renderer = engine::CreateGlRenderer(options, &error);
    if (!renderer) return nullptr;
    // Taken before the move below hands the renderer to the engine. The client keeps only this
    // reference, so it is valid just as long as the engine keeps that renderer.
    engine::GlRenderer& gl = *renderer;
    engine.SetRenderer(std::move(renderer));
    std::unique_ptr<WindowClient> client(new WindowClient(engine, gl));
    if (settings.fullscreen) gl.surface().SetFullscreen(true);
    // Comes after the switch to fullscreen, so the size is read from the window as it then stands.
    client->UpdateScreen();
    return client;
}

WindowClient::WindowClient(engine::Engine& engine, engine::GlRenderer& renderer)
    : engine_(engine), renderer_(renderer) {
    // Controllers already plugged in announce themselves as the subsystem starts.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) {
        engine::Log::Warning(std::string("input: no game controllers: ") + SDL_GetError());
    }
    // The handler captures this client, which is why the destructor has to clear it.
    engine::Application::SetQuitHandler([this] { quit_ = true; });
    // Links go to the system's own opener (the browser, a store app); the app still records
    // each one, as it does headless.
    engine::Application::SetURLHandler([](std::string_view url) {
        if (SDL_OpenURL(std::string(url).c_str()) != 0) {
            engine::Log::Warning("cannot open the link " + std::string(url) + ": " +
                                 SDL_GetError());
        }
    });
    overlay_ = FrameTimeOverlay::Create();

    // Starts from the facts already held, so fields not filled in here keep their values.
    engine::DeviceFacts facts = engine::SystemInfo::facts();
    facts.processorCount = SDL_GetCPUCount();
    facts.systemMemorySize = SDL_GetSystemRAM();
    facts.graphicsDeviceName = renderer.deviceName();
    engine::SystemInfo::Set(std::move(facts));
}

WindowClient::~WindowClient() {
    // The handlers are cleared only while there is a current engine, since the client may be
    // destroyed after it.
    if (engine::Engine::HasCurrent()) {
        engine::Application::SetQuitHandler(nullptr);
        engine::Application::SetURLHandler(nullptr);
    }
    // Balances the subsystem start in the constructor, and so runs only if that succeeded.
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
    }
}

bool WindowClient::overlayShown() const {
    const FrameTimeOverlay* overlay = overlay_.get();
    return overlay && overlay->object().activeSelf();
}

double WindowClient::FrameRate() const {
    if (minimised_) return kMinimisedRate;
    const int wanted = engine::Application::targetFrameRate();
    const int display = renderer_.surface().refreshRate();
    double rate = display > 0 ? display : kFallbackRate;
    // At 60 Hz with vsync the cap is 75, so vsync itself sets the pace. A target of 30 then lowers
    // the rate to 30, while a target of 120 leaves it at 75.
    if (renderer_.surface().vsync()) rate *= kVsyncHeadroom;
    if (wanted > 0 && wanted < rate) rate = wanted;
    return rate;
}

int WindowClient::Run(std::optional<double> seconds) {
    using Clock = FrameLimiter::Clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!quit_) {
        PumpEvents();
        // A quit found among the events ends the loop without playing another frame.
        if (quit_) break;
        const Clock::time_point now = Clock::now();
        // Measured from the start of one frame to the start of the next, so it includes the time
        // slept in Wait. The first frame gets a delta close to zero.
        engine_.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        UpdateCursor();
        if (engine::Application::quitRequested()) break;
        // Checked after the frame, so a limit of 0 seconds still plays one.
        if (seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *seconds) {
            break;
        }
        // Worked out again each round, because the window may have been minimised or the target
        // rate changed since the last one.
        limiter_.SetRate(FrameRate());
        limiter_.Wait();
    }
    return 0;
}

void WindowClient::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void WindowClient::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == renderer_.surface().windowId()) HandleWindowEvent(event);
            return;
        case SDL_KEYDOWN:
            // A held key sends repeats, which would flip the mode back and forth. The key press
            // still reaches the input object below.
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F3) ToggleOverlay();
            break;
        default:
            break;
    }
    input_.Handle(event);
}

void WindowClient::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Background();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // While the window is minimised, gaining focus does not resume the app; the restore
            // event does that.
            if (!minimised_) Foreground();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            Background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // A window maximised without having been minimised only needs its new size.
            if (minimised_) {
                minimised_ = false;
                Foreground();
            }
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void WindowClient::UpdateCursor() {
    const int shape = static_cast<int>(engine::PointerCursor::ShapeAt(input_.mousePosition()));
    if (shape == cursorShown_) return;
    // A reference into the cache, so a cursor created below is kept for later frames and freed in
    // the destructor.
    SDL_Cursor*& cursor = cursors_[shape];
    if (!cursor) {
        cursor = SDL_CreateSystemCursor(shape == static_cast<int>(engine::CursorShape::Hand)
                                            ? SDL_SYSTEM_CURSOR_HAND
                                            : SDL_SYSTEM_CURSOR_ARROW);
    }
    // A driver with no system cursors keeps its own pointer.
    if (!cursor) return;
    SDL_SetCursor(cursor);
    // Noted only after the cursor was set, so a shape that could not be created is tried again on
    // the next frame.
    cursorShown_ = shape;
}

void WindowClient::Background() {
    // Keys let go of while another window has the keyboard never report coming up here.
    input_.ReleaseAll();
    // Minimising can bring both a focus loss and a minimise event. The second finds the app paused
    // and leaves pausedByWindow_ as the first set it; if something else paused the app, the flag
    // stays false and Foreground will not resume it.
    if (engine::Application::isPaused()) return;
    engine::Application::Pause();
    pausedByWindow_ = true;
}

void WindowClient::Foreground() {
    // An app paused for another reason (a full-screen ad) stays paused until that ends.
    if (!pausedByWindow_) return;
    pausedByWindow_ = false;
    engine::Application::Resume();
}

void WindowClient::ToggleFullscreen() {
    renderer_.surface().SetFullscreen(!renderer_.surface().fullscreen());
    UpdateScreen();
}

void WindowClient::ToggleOverlay() {
    if (FrameTimeOverlay* overlay = overlay_.get()) {
        overlay->object().SetActive(!overlay->object().activeSelf());
    }
}

void WindowClient::UpdateScreen() {
    SDL_Window* window = SDL_GetWindowFromID(renderer_.surface().windowId());
    if (!window) return;
    int width = 0, height = 0;
    // The drawable size is in pixels, which on a high-density display can be larger than the
    // window's own size.
    SDL_GL_GetDrawableSize(window, &width, &height);
    engine::Screen::SetSize(width, height);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // When SDL cannot tell the display or its density, Screen keeps the value it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) {
        engine::Screen::SetDpi(dpi);
    }
}

}  // namespace app
