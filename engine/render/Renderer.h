#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameDrawer.h"

namespace engine {

class Camera;
class Engine;
class Material;
class RenderTexture;
struct PixelImage;
struct RenderPlan;
struct UiGeometry;

/// What the last frame drew, counted the same way by every renderer, so headless runs and tests
/// see what a GPU would have been asked to do.
struct FrameStats {
    int cameras = 0;
    /// Mesh renderers drawn (after culling), each part of a mesh group among them; opaque ones
    /// sharing a mesh and a material make one call between them, as the parts of a group do.
    int meshes = 0;
    int instancedBatches = 0;
    int instances = 0;
    int terrainChunks = 0;
    int waterSurfaces = 0;
    int particleSystems = 0;
    int particles = 0;
    bool light = false;
    bool shadows = false;
    /// Calls in the shadow passes.
    int shadowCasters = 0;
    /// Of every world-space canvas, in view or not: the GPU clips those out of view for less
    /// than finding them would cost.
    int worldUiQuads = 0;
    int screenUiQuads = 0;
    int glyphs = 0;
    int afterRenderCalls = 0;
    int blits = 0;
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// The passes in the order they ran: "shadow", "camera", "afterRender",
    /// "blit:<shader>" for each full-screen pass, "screenUi".
    std::vector<std::string> passes;
};

/// Draws the current state of the world at the end of each frame.
class Renderer : public FrameDrawer {
public:
    /// The renderer `engine` draws its frames with, or nullptr when it has none.
    static Renderer* Of(const Engine& engine);
    /// A full-screen pass of `source` through `material` into `destination` (the frame when
    /// null; `source` itself for a pass in place). Camera components call it, through
    /// `Graphics::Blit`, from `OnAfterRender`.
    virtual void Blit(RenderTexture& source, RenderTexture* destination, const Material* material);
    /// The last frame's pixels (`texture` null) or a render texture's. False when this renderer
    /// keeps no pixels.
    virtual bool ReadPixels(const RenderTexture* texture, PixelImage& image);
    virtual const FrameStats& lastFrame() const;
    /// Draws `plan` alone into `target`, between frames: a picture made from a model (a
    /// portrait) shows only what the plan holds, never the world around it. False when this
    /// renderer makes no pixels.
    virtual bool DrawPlan(const RenderPlan& plan, RenderTexture& target);
};

/// The frame as every renderer draws it, whatever it draws with. For each active camera in
/// depth order: the shadow pass, the camera's world (sky, opaque, transparent, particles,
/// world-space UI) into a scene texture at the quality's render scale, then `OnAfterRender`
/// on each active component of the camera's object, each given the image so far and a texture
/// to write; a component that writes nothing leaves the image as it was. Then the camera's
/// `PostProcessSettings` (blur, colour lookup, bloom) as the final pass into the camera's target
/// or the frame; a later camera on the frame covers an earlier one. Last, the screen-space
/// canvases over the frame.
class FrameRenderer : public Renderer {
public:
    FrameRenderer();
    ~FrameRenderer() override;

    void Render(Engine& engine) final;
    void Blit(RenderTexture& source, RenderTexture* destination, const Material* material) final;
    const FrameStats& lastFrame() const final { return stats_; }
    bool DrawPlan(const RenderPlan& plan, RenderTexture& target) final;
    std::uint64_t framesRendered() const { return framesRendered_; }

protected:
    /// Readies the frame; returns its size in pixels.
    virtual glm::ivec2 BeginFrame() = 0;
    virtual void DrawShadows(const RenderPlan& plan) = 0;
    /// The camera's world into `target`, cleared first.
    virtual void DrawCamera(const RenderPlan& plan, RenderTexture& target) = 0;
    /// One full-screen pass; `destination` null is the frame, and never `source`.
    virtual void DrawFullscreen(RenderTexture& source, RenderTexture* destination,
                                const Material& material) = 0;
    /// Trades the pictures of two textures of the same shape, so a pass drawn into a scratch
    /// texture ends in the texture it read.
    virtual void SwapContents(RenderTexture& a, RenderTexture& b) = 0;
    /// Covers the frame when no camera draws to it.
    virtual void ClearFrame() = 0;
    virtual void DrawScreenUi(const UiGeometry& ui, glm::ivec2 frameSize) = 0;
    virtual void EndFrame() = 0;
    /// Whether this renderer makes pixels. One that does lays screen-space canvases out for its
    /// frame's size; one that does not only counts the UI it would draw.
    virtual bool makesPixels() const = 0;
    /// Whether the frame is planned and counted; a renderer nobody reads skips that work but
    /// still hands every camera's image to its after-render hooks.
    virtual bool countsDrawables() const { return true; }

private:
    struct State;
    void RenderCamera(Engine& engine, Camera& camera, glm::ivec2 frameSize);
    void RunAfterRender(Camera& camera, RenderTexture*& image);
    void PostProcess(Camera& camera, RenderTexture& image, RenderTexture* output);
    void CountPlan(const RenderPlan& plan, bool shadows);

    std::unique_ptr<State> state_;
    FrameStats stats_;
    std::uint64_t framesRendered_ = 0;
};

/// The headless renderer: draws nothing, but runs the frame as any renderer does (culling,
/// passes, `OnAfterRender`, full-screen passes on stand-in textures) and counts what it would
/// have drawn, at the screen's size.
class NullRenderer final : public FrameRenderer {
public:
    /// With `countDrawables` off (a headless game's renderer), nothing is planned or counted, which
    /// would be most of a headless frame's cost; tests and benchmarks that read the counts install
    /// one with it on.
    explicit NullRenderer(bool countDrawables = true) : countDrawables_(countDrawables) {}

protected:
    bool countsDrawables() const override { return countDrawables_; }
    glm::ivec2 BeginFrame() override;
    void DrawShadows(const RenderPlan&) override {}
    void DrawCamera(const RenderPlan&, RenderTexture&) override {}
    void DrawFullscreen(RenderTexture&, RenderTexture*, const Material&) override {}
    void SwapContents(RenderTexture&, RenderTexture&) override {}
    void ClearFrame() override {}
    void DrawScreenUi(const UiGeometry&, glm::ivec2) override {}
    void EndFrame() override {}
    bool makesPixels() const override { return false; }

private:
    bool countDrawables_;
};

}  // namespace engine
