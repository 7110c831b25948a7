/*
 * Implements the static fronts for app lifecycle, screen and device facts over one `AppState`
 * service that belongs to the current engine. Setters and lifecycle calls go straight to that
 * service and so need a current engine, while the screen and device getters fall back to fixed
 * headless values without one. Pausing and resuming also switch the audio system and queue a
 * notice for components. Opening links and quitting are recorded first and then passed to a
 * handler, if one is set.
 */
#include <string>
#include <utility>

#include "engine/app/AppState.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#ifndef ENGINE_APP_VERSION
#define ENGINE_APP_VERSION "0.1.0"
#endif

namespace engine {

// Only the device facts need copying here; the other fields start from their initialisers in the
// class.
AppState::AppState() : device(SystemInfo::Headless()) {}

AppState& AppState::Get() {
    return Engine::Current().GetService<AppState>();
}

// --- Application ----------------------------------------------------------------------------

std::string_view Application::version() {
    return ENGINE_APP_VERSION;
}

std::string_view Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

void Application::OpenURL(std::string_view url) {
    AppState& state = AppState::Get();
    // Recorded before the handler runs, so the handler already finds this URL last in the list.
    state.openedURLs.emplace_back(url);
    if (state.urlHandler) state.urlHandler(url);
}

const std::vector<std::string>& Application::openedURLs() {
    return AppState::Get().openedURLs;
}

void Application::SetURLHandler(UrlHandler handler) {
    AppState::Get().urlHandler = std::move(handler);
}

void Application::Pause() {
    AppState& state = AppState::Get();
    if (state.paused) return;
    state.paused = true;
    // Focus goes with the pause, which keeps the rule that a paused app is never focused.
    state.focused = false;
    AudioSystem::Get().SetPaused(true);
    Engine::Current().QueueAppPause(true);
}

void Application::Resume() {
    AppState& state = AppState::Get();
    if (!state.paused) return;
    state.paused = false;
    // Focus returns on every resume, whatever it was before the pause.
    state.focused = true;
    AudioSystem::Get().SetPaused(false);
    Engine::Current().QueueAppPause(false);
}

bool Application::isPaused() {
    return AppState::Get().paused;
}
bool Application::isFocused() {
    return AppState::Get().focused;
}

void Application::SetFocused(bool focused) {
    AppState& state = AppState::Get();
    // A request for focus while paused is dropped, not remembered.
    state.focused = focused && !state.paused;
}

void Application::Quit() {
    AppState& state = AppState::Get();
    // Set before the handler is called, so code it runs already reads `quitRequested` as true.
    state.quitRequested = true;
    if (state.quitHandler) state.quitHandler();
}

bool Application::quitRequested() {
    return AppState::Get().quitRequested;
}

void Application::SetQuitHandler(QuitHandler handler) {
    AppState::Get().quitHandler = std::move(handler);
}

int Application::targetFrameRate() {
    return AppState::Get().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates all become -1, so readers have one value to test for no target.
    AppState::Get().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

// --- Screen ---------------------------------------------------------------------------------
// Without an engine (the app's start-up, a command that builds none) the headless values hold.

int Screen::width() {
    return Engine::HasCurrent() ? AppState::Get().screenWidth : kHeadlessWidth;
}

int Screen::height() {
    return Engine::HasCurrent() ? AppState::Get().screenHeight : kHeadlessHeight;
}

float Screen::dpi() {
    return Engine::HasCurrent() ? AppState::Get().screenDpi : kHeadlessDpi;
}

float Screen::density() {
    // At 320 dpi this gives 2, and at 160 it gives 1.
    return dpi() / kBaselineDpi;
}

void Screen::SetSize(int width, int height) {
    // One bad dimension rejects the pair, so width and height always change together.
    if (width <= 0 || height <= 0) return;
    AppState& state = AppState::Get();
    state.screenWidth = width;
    state.screenHeight = height;
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.0f) AppState::Get().screenDpi = dpi;
}

// --- SystemInfo -----------------------------------------------------------------------------

const DeviceFacts& SystemInfo::Headless() {
    // Built once and kept for the rest of the program, so the references `facts` hands out without
    // an engine stay valid.
    static const DeviceFacts headless{
        .deviceUniqueIdentifier = "headless-0000",
        .systemMemorySize = 4096,
        .processorCount = 4,
        .processorType = "Headless CPU",
        .graphicsDeviceName = "Null Renderer",
        .graphicsDeviceVendor = "Headless",
        .graphicsMemorySize = 0,
        .maxTextureSize = 4096,
    };
    return headless;
}

void SystemInfo::Set(DeviceFacts facts) {
    // Assigns into the existing object: a reference taken earlier from `facts` under this engine
    // shows the new values.
    AppState::Get().device = std::move(facts);
}

const DeviceFacts& SystemInfo::facts() {
    return Engine::HasCurrent() ? AppState::Get().device : Headless();
}

}  // namespace engine
