#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Service.h"

namespace engine {

/// What `Application`, `Screen` and `SystemInfo` report, held by the current engine so each
/// engine starts from the headless values. Reach it through those fronts.
class AppState final : public Service {
public:
    AppState();
    static AppState& Get();

    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    int targetFrameRate = -1;
    std::vector<std::string> openedURLs;
    Application::UrlHandler urlHandler;
    Application::QuitHandler quitHandler;

    int screenWidth = Screen::kHeadlessWidth;
    int screenHeight = Screen::kHeadlessHeight;
    float screenDpi = Screen::kHeadlessDpi;

    DeviceFacts device;
};

}  // namespace engine
