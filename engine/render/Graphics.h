#pragma once

#include "engine/core/Service.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;

/// What a quality level costs and shows; the renderer applies all of it, each frame.
/// `vegetationDensity` thins the copies of instanced renderers marked as vegetation, always
/// keeping the same ones, so content scatters its plants once at full density.
struct QualityLevel {
    /// The share of the screen's resolution the world is drawn at.
    float renderScale = 1.0f;
    /// Pixels per side of the shadow map; 0 turns shadows off.
    int shadowMapSize = 2048;
    /// Metres from the camera within which shadows fall.
    float shadowDistance = 70.0f;
    /// Nothing beyond this many metres is drawn.
    float drawDistance = 420.0f;
    /// 0..1: the share of vegetation copies drawn.
    float vegetationDensity = 1.0f;
    bool bloom = true;
};

/// Drawing settings and full-screen passes, for the current engine.
class Graphics {
public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 2;

    /// 0 (low: reduced resolution, no shadows, short draw distance, sparse vegetation),
    /// 1 (medium) or 2 (high, the default).
    static int quality();
    /// Clamped to 0..2.
    static void SetQuality(int level);
    static const QualityLevel& Level(int level);
    static const QualityLevel& current() { return Level(quality()); }
    static float vegetationDensity() { return current().vegetationDensity; }
    static float drawDistance() { return current().drawDistance; }

    /// Draws `source` through `material` (a full-screen shader; a plain copy when null) into
    /// `destination`, or onto the frame when that is null. For camera components'
    /// `OnAfterRender`: it goes to the renderer drawing the frame.
    static void Blit(RenderTexture& source, RenderTexture* destination,
                     const Material* material = nullptr);

    /// The renderer whose frame is being drawn, or else the current engine's.
    static Renderer* activeRenderer();
};

/// Per-engine state behind `Graphics`.
class GraphicsSettings final : public Service {
public:
    int quality = Graphics::kHighest;
};

}  // namespace engine
