/*
 * Builds sprites and keeps the process-wide registry they are found in. Registration files one
 * shared pointer both by name and by interned id, so the two lookups agree. A sprite with a
 * painter is also queued, and `PaintPending` later writes the pixels into that same object and
 * raises its version.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> registry;
    return registry;
}

// The same sprites by the value of their interned name.
std::vector<std::shared_ptr<const Sprite>>& ById() {
    // Indexed by id value; an id below the size with no sprite registered holds null, which reads
    // as not found.
    static std::vector<std::shared_ptr<const Sprite>> byId;
    return byId;
}

struct Pending {
    std::shared_ptr<const Sprite> sprite;
    Sprites::Painter painter;
};

std::vector<Pending>& Painters() {
    static std::vector<Pending> painters;
    return painters;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Make(std::string name, int width, int height,
                                           std::vector<std::uint8_t> pixels) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = std::max(width, 0);
    sprite->height = std::max(height, 0);
    // Widened before multiplying, since 40000 x 40000 x 4 would overflow an int. A 2 x 2 sprite
    // expects 16 bytes.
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
    const std::uint32_t id = NameId(sprite->name).value();
    if (id >= ById().size()) ById().resize(id + 1);
    ById()[id] = sprite;
    std::string name = sprite->name;
    Registry()[std::move(name)] = std::move(sprite);
}

// The reference may point into the id list, so copy the pointer before calling `Register` or
// `Clear`, which can move or destroy that element.
const std::shared_ptr<const Sprite>& Sprites::Find(NameId name) {
    static const std::shared_ptr<const Sprite> none;
    const auto& byId = ById();
    return name.value() < byId.size() ? byId[name.value()] : none;
}

std::shared_ptr<const Sprite> Sprites::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void Sprites::Clear() {
    Registry().clear();
    ById().clear();
    Painters().clear();
}

void Sprites::RegisterPainted(std::shared_ptr<const Sprite> sprite, Painter painter) {
    if (!sprite) return;
    Register(sprite);
    // The queue shares ownership, so a sprite replaced under its name before the painting is still
    // painted for whoever shows it.
    if (painter) Painters().push_back({std::move(sprite), std::move(painter)});
}

void Sprites::PaintPending(Renderer& renderer) {
    if (Painters().empty()) return;
    // A painter may register more sprites; those wait for the next frame.
    std::vector<Pending> due = std::exchange(Painters(), {});
    for (Pending& p : due) {
        const std::size_t bytes = static_cast<std::size_t>(p.sprite->width) * p.sprite->height * 4;
        std::vector<std::uint8_t> rgba(bytes, 0);
        // A sprite without area never reaches its painter. The size is checked again afterwards
        // because the painter can resize the buffer it is given.
        if (bytes == 0 || !p.painter(renderer, rgba) || rgba.size() != bytes) {
            Log::Warning("sprite \"" + p.sprite->name +
                         "\": could not be painted; drawing it flat");
            continue;
        }
        // Every sprite starts as Make's own non-const object, so the picture can be put in
        // place for all who share it.
        auto target = std::const_pointer_cast<Sprite>(p.sprite);
        target->pixels = std::move(rgba);
        ++target->version;
    }
}

}  // namespace engine
