/*
 * Draws the engine's frames offscreen with GL and writes them to image files. There are two
 * routes: one installs a renderer on the engine and later saves from it, the other keeps a
 * separate renderer as an engine service and draws a frame when asked. Both take their size from
 * Screen.
 */
#include "app/console/Screenshots.h"

#include <memory>
#include <ostream>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Service.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/Screenshot.h"

namespace app {
namespace {

std::unique_ptr<engine::GlRenderer> MakeRenderer(int width, int height, std::string& error) {
    engine::GlRendererOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    return engine::CreateGlRenderer(options, &error);
}

// The console's own GL renderer, kept with the engine so it goes when the engine does.
struct ConsoleRenderer final : engine::Service {
    std::unique_ptr<engine::GlRenderer> renderer;
};

}  // namespace

bool InstallOffscreenRenderer(int width, int height, std::ostream& err) {
    // Unless both sizes are above zero the screen keeps its present size, and the renderer is made
    // to that.
    if (width > 0 && height > 0) engine::Screen::SetSize(width, height);
    std::string error;
    auto renderer = MakeRenderer(engine::Screen::width(), engine::Screen::height(), error);
    if (!renderer) {
        err << "dino-island: cannot draw offscreen: " << error << "\n";
        return false;
    }
    // The engine owns the renderer from here on; the local pointer is empty afterwards.
    engine::Engine::Current().SetRenderer(std::move(renderer));
    return true;
}

bool SaveScreenshot(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    // The renderer is dereferenced untested, so one must be installed before this is called.
    if (!engine::Screenshot::Save(*engine::Renderer::Of(engine::Engine::Current()), path, &error)) {
        err << "dino-island: " << error << "\n";
        return false;
    }
    out << "dino-island: wrote " << path << "\n";
    return true;
}

Outcome ConsoleScreenshot(const Command::Args& args, std::ostream& out) {
    engine::Engine& engine = engine::Engine::Current();
    auto& held = engine.GetService<ConsoleRenderer>();
    std::string error;
    // The screen may have changed size since the last screenshot, so a kept renderer is fitted to
    // it before drawing. A new one is made at the right size below.
    if (held.renderer &&
        held.renderer->size() != glm::ivec2(engine::Screen::width(), engine::Screen::height())) {
        held.renderer->Resize(engine::Screen::width(), engine::Screen::height());
    }
    if (!held.renderer)
        held.renderer = MakeRenderer(engine::Screen::width(), engine::Screen::height(), error);
    // After a failure nothing is kept, so the next screenshot tries to make the renderer again.
    if (!held.renderer) return Outcome::Error("cannot take a screenshot: " + error);
    if (!engine::Screenshot::Take(engine, *held.renderer, args[0], &error))
        return Outcome::Error(error);
    out << "wrote " << args[0] << "\n";
    return Outcome::Ok();
}

}  // namespace app
