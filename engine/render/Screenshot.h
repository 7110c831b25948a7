#pragma once

#include <string>

namespace engine {

class Engine;
class Renderer;

/// Pictures of what the renderer shows, as PNG files.
class Screenshot {
public:
    /// Writes the renderer's last frame to `path`. False, with `error` set, when the renderer
    /// keeps no pixels (the null renderer) or the file cannot be written.
    static bool Save(Renderer& renderer, const std::string& path, std::string* error = nullptr);
    /// Draws one frame of `engine` with `renderer` (game time does not move) and saves it.
    static bool Take(Engine& engine, Renderer& renderer, const std::string& path,
                     std::string* error = nullptr);
};

}  // namespace engine
