/*
 * Reads a renderer's last frame back into an image and writes it as a PNG, with Take drawing a
 * fresh frame first.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

bool Screenshot::Save(Renderer& renderer, const std::string& path, std::string* error) {
    PixelImage image;
    // An empty image fails too, so Png::Write is never handed one.
    if (!renderer.ReadPixels(nullptr, image) || image.empty()) {
        if (error) *error = path + ": this renderer has no pixels to save";
        return false;
    }
    return Png::Write(path, image, false, error);
}

bool Screenshot::Take(Engine& engine, Renderer& renderer, const std::string& path,
                      std::string* error) {
    renderer.Render(engine);
    return Save(renderer, path, error);
}

}  // namespace engine
