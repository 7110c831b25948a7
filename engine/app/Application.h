#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The app as the platform sees it: version, platform, links out, pause and focus. State lives
/// with the current engine, so each engine (and each test) starts fresh: running, focused, no
/// links opened.
class Application {
public:
    using UrlHandler = std::function<void(std::string_view url)>;
    using QuitHandler = std::function<void()>;

    /// The build's version: the ENGINE_APP_VERSION compile definition, "0.1.0" without one.
    static std::string_view version();
    /// "Linux", "Android", "Windows" or "macOS"; headless runs report their host, "Linux".
    static std::string_view platform();

    /// Hands `url` to the system through the handler the window client set, and records it.
    /// Headless there is no handler: the record is all that happens.
    static void OpenURL(std::string_view url);
    /// Every URL opened with the current engine, oldest first.
    static const std::vector<std::string>& openedURLs();
    static void SetURLHandler(UrlHandler handler);

    /// The app goes to the background or comes back. The state changes at once; components
    /// hear `OnAppPause` at the start of the next frame. Pausing a paused app (or resuming a
    /// running one) raises nothing.
    static void Pause();
    static void Resume();
    static bool isPaused();
    /// Whether the app's window has the user's attention. A paused app is never focused.
    static bool isFocused();
    static void SetFocused(bool focused);

    /// Asks the host to end the app after this frame; headless, only the request is kept.
    static void Quit();
    static bool quitRequested();
    static void SetQuitHandler(QuitHandler handler);

    /// Frames per second the host aims for; -1 leaves it to the platform.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
