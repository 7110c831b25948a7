#include "engine/ui/Sprite.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Make(std::string name, int width, int height,
                                           std::vector<std::uint8_t> pixels) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = std::max(width, 0);
    sprite->height = std::max(height, 0);
    std::size_t expected = static_cast<std::size_t>(sprite->width) * sprite->height * 4;
    if (!pixels.empty() && pixels.size() != expected) {
        Log::Warning("sprite \"" + name + "\": " + std::to_string(pixels.size()) +
                     " pixel bytes for " + std::to_string(sprite->width) + "x" +
                     std::to_string(sprite->height) + "; drawing it flat");
        pixels.clear();
    }
    sprite->name = std::move(name);
    sprite->pixels = std::move(pixels);
    return sprite;
}

void Sprites::Register(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    std::string name = sprite->name;
    Registry()[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> Sprites::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void Sprites::Clear() {
    Registry().clear();
}

}  // namespace engine
