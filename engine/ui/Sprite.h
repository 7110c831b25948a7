#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/NameId.h"

namespace engine {

class Renderer;

/// A picture the game generates (an icon, a portrait rendered from a model), shared by every
/// image that shows it.
struct Sprite {
    std::string name;
    /// The native size in pixels.
    int width = 0;
    int height = 0;
    /// Edges kept unstretched when a sliced image is resized, in pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
    /// RGBA, 8 bits a channel, top row first; empty for a flat picture drawn in the image's
    /// colour.
    std::vector<std::uint8_t> pixels;
    /// Rises each time the pixels are painted again, so a renderer knows its copy is stale.
    std::uint32_t version = 0;

    glm::vec2 nativeSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    /// A shared sprite. Negative sizes read as 0, and pixels that do not fill exactly
    /// width × height are dropped with a warning, so bad data draws flat instead of overrunning.
    static std::shared_ptr<const Sprite> Make(std::string name, int width, int height,
                                              std::vector<std::uint8_t> pixels = {});
};

/// The sprites the content has generated, by name, so scene data and saved choices can name a
/// picture.
class Sprites {
public:
    /// Registers under the sprite's name, replacing any sprite of that name. A null sprite is
    /// ignored.
    static void Register(std::shared_ptr<const Sprite> sprite);
    /// The sprite named `name`, or nullptr.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    /// The same by an interned name, without a string compare: for lookups every frame.
    static const std::shared_ptr<const Sprite>& Find(NameId name);
    static void Clear();

    /// Fills `rgba` (width × height × 4 bytes, top row first) with `renderer`; false when it
    /// could not.
    using Painter = std::function<bool(Renderer& renderer, std::vector<std::uint8_t>& rgba)>;
    /// Registers a sprite made with `Sprite::Make` that draws flat until the first frame of a
    /// renderer that makes pixels; that frame's renderer paints it, once, in place, so every
    /// image already showing the sprite shows the picture. Pictures that cost a render of
    /// their own (a portrait) are so made only where they can be seen.
    static void RegisterPainted(std::shared_ptr<const Sprite> sprite, Painter painter);
    /// Runs the painters still waiting, with `renderer`; a renderer that makes pixels calls it
    /// before each frame. A painter that fails is dropped and its sprite stays flat.
    static void PaintPending(Renderer& renderer);
};

}  // namespace engine
