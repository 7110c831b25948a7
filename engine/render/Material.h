#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class RenderTexture;
struct Texture2D;

enum class BlendMode {
    Opaque,
    /// Drawn after everything opaque, far to near, blended by alpha.
    Transparent,
    /// Drawn after everything opaque, adding light: sparkles, flashes.
    Additive,
};

/// How a surface is drawn: a shader by name and the properties it reads. A material is shared
/// by every renderer that uses it, so changing it (a water material's scrolling offset, say)
/// changes every surface at once.
///
/// Shaders: "Standard" (lit vertex colour × _Color × _MainTex; _Flat 1 for faceted lighting,
/// _Emission adds unlit colour), "Unlit", "Water" (_ShallowColor, _DeepColor, _FoamColor,
/// _WaveHeight, _RippleScale; scrolled by the texture offset), "Particles", and the full-screen
/// ones for `Graphics::Blit`: "Fullscreen/Copy", "Fullscreen/Tint" (_Color multiplies,
/// _AddColor adds, _Amount blends the result in), "Fullscreen/Blur" (_Radius in pixels,
/// _Direction), "Fullscreen/ColorLookup" (_Intensity toward an icy blue grade),
/// "Fullscreen/Saturation" (_SaturationValue: 0 grey, 1 unchanged), "Fullscreen/LensDistortion"
/// (_DistortionStrength × (_BarrelDistortion, _PincushionDistortion)), "Fullscreen/DepthBlur"
/// (_BlurSize in pixels, softening above and below the middle band; _Toggle 0 leaves it sharp)
/// and "Fullscreen/PassThrough".
class Material {
public:
    explicit Material(std::string shaderName = "Standard");

    std::string shader;
    BlendMode blend = BlendMode::Opaque;
    /// Draws the back of each triangle too: leaves, flat cards.
    bool doubleSided = false;
    /// Added to the uvs (and to the water's ripples): scroll it to make a surface flow.
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};

    /// A texture property: a generated picture, or a render texture (not owned).
    struct TextureSlot {
        std::shared_ptr<const Texture2D> texture;
        const RenderTexture* renderTexture = nullptr;
    };

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture);
    void SetTexture(std::string_view name, const RenderTexture* texture);
    const TextureSlot* GetTexture(std::string_view name) const;

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, TextureSlot>>& textures() const { return textures_; }

    bool isTransparent() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Make(std::string shaderName,
                                          const glm::vec4& color = glm::vec4(1.0f));

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::pair<std::string, TextureSlot>> textures_;
};

}  // namespace engine
