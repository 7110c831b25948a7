/*
 * Builds textures, sizes render textures and stores material settings. Texture2D::Make accepts
 * pixels only when their byte count fits the size, at four bytes a pixel, and RenderTexture keeps
 * both sides at one or more. Material holds floats, colours and textures in separate lists of name
 * and value pairs, which its setters and getters reach through SetProperty and FindProperty.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Make(std::string name, int width, int height,
                                           std::vector<std::uint8_t> pixels) {
    auto texture = std::make_shared<Texture2D>();
    texture->name = std::move(name);
    texture->width = std::max(0, width);
    texture->height = std::max(0, height);
    // The sides are clamped first, so a negative one cannot wrap in the cast; a 2x2 texture needs
    // 16 bytes.
    std::size_t wanted =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (pixels.size() != wanted) {
        Log::Warning("texture \"" + texture->name + "\": " + std::to_string(pixels.size()) +
                     " bytes of pixels for " + std::to_string(texture->width) + "x" +
                     std::to_string(texture->height) + "; drawn flat white");
        // Zeroed after the warning, which quotes the size; the caller still gets a texture, empty
        // but not null.
        texture->width = texture->height = 0;
        pixels.clear();
    }
    texture->pixels = std::move(pixels);
    return texture;
}

RenderTexture::RenderTexture(int width, int height, bool depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth) {}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so Resize(0, 0) on a 1x1 target leaves the stamp untouched.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    stamp.Touch();
}

// --- Material -------------------------------------------------------------------------------

namespace {

// Linear search. The pointer aims into the vector, so adding a property to the same list may
// invalidate it.
template <class Value>
Value* FindProperty(std::vector<std::pair<std::string, Value>>& list, std::string_view name) {
    for (auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}

template <class Value>
const Value* FindProperty(const std::vector<std::pair<std::string, Value>>& list,
                          std::string_view name) {
    for (const auto& [key, value] : list) {
        if (key == name) return &value;
    }
    return nullptr;
}

template <class Value>
void SetProperty(std::vector<std::pair<std::string, Value>>& list, std::string_view name,
                 Value value) {
    // Overwriting in place keeps names unique; the name is copied only when it is new.
    if (Value* existing = FindProperty(list, name)) {
        *existing = std::move(value);
    } else {
        list.emplace_back(std::string(name), std::move(value));
    }
}

}  // namespace

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Make(std::string shaderName, const glm::vec4& color) {
    auto material = std::make_shared<Material>(std::move(shaderName));
    material->SetColor("_Color", color);
    // Blend is picked from the alpha given here; a later SetColor does not change it.
    if (color.a < 1.0f) material->blend = BlendMode::Transparent;
    return material;
}

void Material::SetFloat(std::string_view name, float value) {
    SetProperty(floats_, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* value = FindProperty(floats_, name);
    return value ? *value : fallback;
}

bool Material::HasFloat(std::string_view name) const {
    // Tests presence, not value: a float stored as 0 still counts.
    return FindProperty(floats_, name);
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
    SetProperty(colors_, name, value);
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
    const glm::vec4* value = FindProperty(colors_, name);
    return value ? *value : fallback;
}

bool Material::HasColor(std::string_view name) const {
    return FindProperty(colors_, name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture) {
    // Replaces the whole slot, so a render texture set earlier under this name is dropped.
    SetProperty(textures_, name, TextureSlot{std::move(texture), nullptr});
}

void Material::SetTexture(std::string_view name, const RenderTexture* texture) {
    SetProperty(textures_, name, TextureSlot{nullptr, texture});
}

const Material::TextureSlot* Material::GetTexture(std::string_view name) const {
    return FindProperty(textures_, name);
}

}  // namespace engine
