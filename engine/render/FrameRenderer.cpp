/*
 * Takes the cameras of an engine to a finished picture and leaves the actual drawing to a backend
 * through steps such as DrawCamera, DrawFullscreen and EndFrame. Render goes through the cameras
 * in turn: each fills the shared plan, is drawn into a pooled texture, passes through its
 * components' after-render hooks and is post-processed into the frame or its own texture. Screen
 * UI follows on top. State keeps the pool, materials and UI lists between frames. Blit is the
 * common path for full-screen passes and also notices whether a hook wrote its output.
 */
#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace detail {
// Defined in Components.cpp beside the pointer it swaps; the two signatures must stay the same.
Renderer* SwapActiveRenderer(Renderer* renderer);
}  // namespace detail

// --- Renderer defaults ----------------------------------------------------------------------

Renderer* Renderer::Of(const Engine& engine) {
    // Null when the engine has no renderer, or has one that is not a Renderer.
    return dynamic_cast<Renderer*>(engine.renderer());
}

void Renderer::Blit(RenderTexture&, RenderTexture*, const Material*) {}

bool Renderer::ReadPixels(const RenderTexture*, PixelImage&) {
    return false;
}

const FrameStats& Renderer::lastFrame() const {
    // One empty record shared by the renderers that keep no figures, so a reference can be
    // returned.
    static const FrameStats none;
    return none;
}

bool Renderer::DrawPlan(const RenderPlan&, RenderTexture&) {
    return false;
}

bool FrameRenderer::DrawPlan(const RenderPlan& plan, RenderTexture& target) {
    // Draws a plan on its own, outside Render: no shadow pass, no post-processing, and no
    // EndFrame, so nothing is presented. BeginFrame is still needed to prepare the backend.
    if (!makesPixels()) return false;
    BeginFrame();
    DrawCamera(plan, target);
    return true;
}

glm::ivec2 NullRenderer::BeginFrame() {
    return {Screen::width(), Screen::height()};
}

// --- The frame ------------------------------------------------------------------------------

namespace {

// Bloom picks out what is brighter than this, easing in over the soft threshold's knee.
constexpr float kBloomThreshold = 0.75f;
// The weight of the blurred bright parts in the composite pass; 0 is sent instead when the quality
// level has no bloom.
constexpr float kBloomIntensity = 0.55f;
// Bloom works at a quarter of each side, a sixteenth of the pixels: a 1024 × 576 image gives 256 ×
// 144.
constexpr int kBloomDownscale = 4;

}  // namespace

struct FrameRenderer::State {
    // Shared by the cameras and built afresh for each, so it holds one camera's drawing at a time.
    RenderPlan plan;
    UiGeometry screenUi;
    std::vector<Canvas*> screenCanvases;
    std::vector<Canvas*> worldCanvases;

    // Textures for the steps of a camera's image, kept from frame to frame so their storage is
    // made once.
    struct Pooled {
        // Held by pointer so that the textures handed out by Acquire stay where they are when the
        // pool's vector grows.
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::vector<Pooled> pool;

    // The texture the component in `OnAfterRender` was handed, and whether it drew into it.
    const RenderTexture* handedOut = nullptr;
    // Set by Blit when its destination is the texture in handedOut, and read by RunAfterRender
    // once the hook returns.
    bool handedOutWritten = false;

    Material copy{"Fullscreen/Copy"};
    Material blur{"Fullscreen/Blur"};
    Material bloomExtract{"Fullscreen/BloomExtract"};
    Material composite{"Fullscreen/Composite"};

    // Reuses a free texture only when size and depth match exactly, and makes one otherwise. A
    // reused texture still holds its old picture, so the caller must clear it or cover it whole.
    // It stays taken until Release or ReleaseAll.
    RenderTexture* Acquire(glm::ivec2 size, bool depth) {
        size = glm::max(size, glm::ivec2(1));
        for (Pooled& p : pool) {
            if (!p.inUse && p.texture->width() == size.x && p.texture->height() == size.y &&
                p.texture->hasDepth() == depth) {
                p.inUse = true;
                return p.texture.get();
            }
        }
        pool.push_back({std::make_unique<RenderTexture>(size.x, size.y, depth), true});
        return pool.back().texture.get();
    }
    void Release(const RenderTexture* texture) {
        for (Pooled& p : pool) {
            if (p.texture.get() == texture) p.inUse = false;
        }
    }
    void ReleaseAll() {
        for (Pooled& p : pool) p.inUse = false;
    }
    // Sizes no longer asked for (after a resize, a quality change) are let go.
    void Trim() {
        // Up to 16 textures are kept whatever their size. Beyond that the free ones go together,
        // those of the current size included, and the next frame makes again what it needs.
        if (pool.size() > 16) std::erase_if(pool, [](const Pooled& p) { return !p.inUse; });
    }
};

FrameRenderer::FrameRenderer() : state_(std::make_unique<State>()) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(Engine& engine) {
    // Full-screen passes that components ask for go to this renderer while it draws.
    struct ActiveScope {
        // The destructor puts the previous renderer back on any way out of Render, an exception
        // included.
        explicit ActiveScope(Renderer* self) : previous(detail::SwapActiveRenderer(self)) {}
        ~ActiveScope() { detail::SwapActiveRenderer(previous); }
        Renderer* previous;
    } active(this);

    // Pictures painted by rendering (portraits) are made by the first renderer that can.
    if (makesPixels()) Sprites::PaintPending(*this);
    // Reset after the pictures are painted, so that work is not counted in this frame.
    stats_ = FrameStats{};
    const glm::ivec2 frameSize = glm::max(BeginFrame(), glm::ivec2(1));
    const bool counting = countsDrawables();
    state_->screenCanvases.clear();
    state_->worldCanvases.clear();
    // Canvases are collected once for the frame: the world ones go into the plan of each camera,
    // the screen ones are drawn once at the end.
    if (counting) RenderWorld::FindCanvases(engine, state_->screenCanvases, state_->worldCanvases);

    if (makesPixels()) text::NextLayoutFrame();
    bool frameCovered = false;
    // Refs to a copy of the list, because hooks run by one camera can destroy or switch off
    // another. The check below therefore happens when a camera's turn comes, not here.
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : engine.GetService<CameraSystem>().cameras()) cameras.emplace_back(camera);
    for (const Ref<Camera>& ref : cameras) {
        Camera* camera = ref.get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // Only a camera without a target texture draws into the frame. If none does, the frame is
        // cleared below, or it would still show the last picture.
        if (!camera->targetTexture) frameCovered = true;
        RenderCamera(engine, *camera, frameSize);
    }
    if (!frameCovered) ClearFrame();

    if (makesPixels()) {
        glm::vec2 size(frameSize);
        const float density = Screen::density();
        for (Canvas* canvas : state_->screenCanvases) {
            // Canvases are told of a new size or density only when it differs, and before their
            // geometry is gathered, so the layout fits the frame it is drawn in.
            if (canvas->screenSize() != size || canvas->density() != density)
                canvas->SetScreenSize(size.x, size.y, density);
        }
    }
    state_->screenUi.Clear();
    // A renderer without pixels wants only the figures, so the size of the UI is read from
    // vertexCount below and not from the vertex list.
    state_->screenUi.countOnly = !makesPixels();
    if (counting) state_->screenUi.AddScreenCanvases(state_->screenCanvases);
    if (state_->screenUi.vertexCount > 0) {
        stats_.passes.emplace_back("screenUi");
        stats_.screenUiQuads += state_->screenUi.quads;
        stats_.glyphs += state_->screenUi.glyphs;
        stats_.drawCalls += static_cast<int>(state_->screenUi.batches.size());
        stats_.triangles += static_cast<std::int64_t>(state_->screenUi.vertexCount / 3);
        DrawScreenUi(state_->screenUi, frameSize);
    }
    EndFrame();
    // Runs when the cameras have given their textures back, so none still in use is dropped.
    state_->Trim();
    ++framesRendered_;
}

void FrameRenderer::RenderCamera(Engine& engine, Camera& camera, glm::ivec2 frameSize) {
    const QualityLevel& quality = Graphics::Level(engine.GetService<GraphicsSettings>().quality);
    RenderTexture* output = camera.targetTexture;
    glm::ivec2 outputSize = output ? glm::ivec2(output->width(), output->height()) : frameSize;
    // A camera drawing into a texture (a portrait, an icon) gets it at full detail.
    float scale = output ? 1.0f : std::clamp(quality.renderScale, 0.1f, 1.0f);
    // 1280 × 720 at the middle level's scale of 0.8 is drawn at 1024 × 576, and the last pass
    // stretches it to the output. At least one pixel is left on each side.
    glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(glm::vec2(outputSize) * scale)), glm::ivec2(1));

    RenderPlan& plan = state_->plan;
    if (countsDrawables()) {
        // Must be set before Build, which fills worldUi.
        plan.worldUi.countOnly = !makesPixels();
        plan.Build(camera, sceneSize, quality, engine.GetService<RenderWorld>(),
                   state_->worldCanvases, static_cast<float>(engine.time().time));
        CountPlan(plan, plan.light.shadows);
        // Shadows come before the camera's own pass, which samples the map they leave behind.
        if (plan.light.shadows) {
            stats_.passes.emplace_back("shadow");
            DrawShadows(plan);
        }
    }
    RenderTexture* image = state_->Acquire(sceneSize, true);
    stats_.passes.emplace_back("camera");
    DrawCamera(plan, *image);

    // May point `image` at another pooled texture, so the line below has to use it as it stands
    // afterwards.
    RunAfterRender(camera, image);
    // A hook may have destroyed the camera; its output then keeps what it had.
    if (camera.IsAlive()) PostProcess(camera, *image, output);
    // Frees whatever the hooks and post-processing took, so the next camera can reuse the same
    // textures.
    state_->ReleaseAll();
}

void FrameRenderer::RunAfterRender(Camera& camera, RenderTexture*& image) {
    std::vector<Ref<Component>> components;
    // A copy of the list, since a hook may add or remove components while the loop runs.
    for (const auto& c : camera.object().components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* component = ref.get();
        if (!component || component == &camera || !component->isActiveAndEnabled()) continue;
        // Made without depth, so once one hook has written its output, the hooks after it get an
        // image that has no depth of its own.
        RenderTexture* next = state_->Acquire({image->width(), image->height()}, false);
        state_->handedOut = next;
        state_->handedOutWritten = false;
        ++stats_.afterRenderCalls;
        stats_.passes.emplace_back("afterRender");
        component->OnAfterRender(*image, next);
        // If the hook drew into `next`, that becomes the image and the old one returns to the
        // pool; if not, the image passes on unchanged. Only drawing through Blit counts as
        // written. A chain of hooks thus swaps between free textures and does not take a new one
        // per hook.
        if (state_->handedOutWritten) {
            state_->Release(image);
            image = next;
        } else {
            state_->Release(next);
        }
        state_->handedOut = nullptr;
    }
}

void FrameRenderer::PostProcess(Camera& camera, RenderTexture& image, RenderTexture* output) {
    auto* settings = camera.object().GetComponent<PostProcessSettings>();
    if (!settings || !settings->isActiveAndEnabled()) {
        // Without active settings a plain copy still has to run: it is what brings the image to
        // the output, at the output's size.
        Blit(image, output, &state_->copy);
        return;
    }
    const QualityLevel& quality = Graphics::current();

    RenderTexture* source = &image;
    glm::ivec2 size(image.width(), image.height());
    if (settings->blurRadius > 0.0f) {
        // The blur runs across and then down, which costs far fewer samples than one pass over a
        // square. Two textures are used so that neither pass reads what it writes.
        RenderTexture* across = state_->Acquire(size, false);
        RenderTexture* down = state_->Acquire(size, false);
        // A share of the picture's height, so the softening looks the same at every
        // resolution and render scale.
        state_->blur.SetFloat("_Radius", settings->blurRadius * static_cast<float>(size.y));
        state_->blur.SetColor("_Direction", {1.0f, 0.0f, 0.0f, 0.0f});
        Blit(*source, across, &state_->blur);
        state_->blur.SetColor("_Direction", {0.0f, 1.0f, 0.0f, 0.0f});
        Blit(*across, down, &state_->blur);
        source = down;
    }
    Material& composite = state_->composite;
    composite.SetFloat("_LookupIntensity", std::clamp(settings->colorLookupIntensity, 0.0f, 1.0f));
    if (quality.bloom) {
        glm::ivec2 small = glm::max(size / kBloomDownscale, glm::ivec2(1));
        RenderTexture* bright = state_->Acquire(small, false);
        RenderTexture* spread = state_->Acquire(small, false);
        state_->bloomExtract.SetFloat("_Threshold", kBloomThreshold);
        state_->bloomExtract.SetFloat("_SoftKnee",
                                      std::clamp(settings->bloomSoftThreshold, 0.0f, 1.0f));
        Blit(*source, bright, &state_->bloomExtract);
        // A fixed radius is enough here because the picture is already a quarter of the size: 3
        // here spans what 12 would in the full image.
        state_->blur.SetFloat("_Radius", 3.0f);
        state_->blur.SetColor("_Direction", {1.0f, 0.0f, 0.0f, 0.0f});
        Blit(*bright, spread, &state_->blur);
        state_->blur.SetColor("_Direction", {0.0f, 1.0f, 0.0f, 0.0f});
        // The second pass writes back into `bright`, whose first content is no longer needed, so
        // two small textures serve three passes.
        Blit(*spread, bright, &state_->blur);
        composite.SetTexture("_BloomTex", bright);
        composite.SetFloat("_BloomIntensity", kBloomIntensity);
    } else {
        // The material lives on between frames. Left alone, it would keep pointing at a pooled
        // texture that Trim may have destroyed.
        composite.SetTexture("_BloomTex", static_cast<const RenderTexture*>(nullptr));
        composite.SetFloat("_BloomIntensity", 0.0f);
    }
    Blit(*source, output, &composite);
}

void FrameRenderer::Blit(RenderTexture& source, RenderTexture* destination,
                         const Material* material) {
    const Material& used = material ? *material : state_->copy;
    ++stats_.blits;
    ++stats_.drawCalls;
    ++stats_.triangles;
    stats_.passes.push_back("blit:" + used.shader);
    // Tells RunAfterRender that the hook filled the texture it was given.
    if (destination && destination == state_->handedOut) state_->handedOutWritten = true;
    if (destination != &source) {
        DrawFullscreen(source, destination, used);
        return;
    }
    // A texture cannot be read and written in one pass: draw into a scratch of the same shape,
    // then let the source take the scratch's picture.
    RenderTexture* scratch = state_->Acquire({source.width(), source.height()}, source.hasDepth());
    // The scratch has the same size and depth as the source, so after the swap the source is the
    // same kind of texture with the new picture. The scratch goes back to the pool holding the old
    // one.
    DrawFullscreen(source, scratch, used);
    SwapContents(source, *scratch);
    state_->Release(scratch);
}

void FrameRenderer::CountPlan(const RenderPlan& plan, bool shadows) {
    ++stats_.cameras;
    // Stays true once any camera in the frame had a light.
    stats_.light = stats_.light || plan.light.enabled;
    auto count = [this](const DrawItem& item) {
        switch (item.kind) {
            case DrawItem::Kind::Mesh:
                // An item made of parts counts one mesh per part; otherwise each instance counts
                // as one.
                stats_.meshes +=
                    static_cast<int>(item.partCount > 0 ? item.partCount : item.instanceCount);
                break;
            case DrawItem::Kind::Instanced:
                ++stats_.instancedBatches;
                stats_.instances += static_cast<int>(item.instanceCount);
                break;
            case DrawItem::Kind::Terrain:
                ++stats_.terrainChunks;
                break;
            case DrawItem::Kind::Water:
                ++stats_.waterSurfaces;
                break;
        }
        ++stats_.drawCalls;
        // 36 indices drawn 10 times make 12 × 10 = 120 triangles. The product is taken in 64 bits,
        // as large instance counts could overflow an int.
        stats_.triangles += static_cast<std::int64_t>(item.indexCount / 3) * item.instanceCount;
    };
    for (const DrawItem& item : plan.opaque) count(item);
    for (const DrawItem& item : plan.transparent) count(item);
    // The sky: one full-screen triangle.
    ++stats_.drawCalls;
    ++stats_.triangles;
    stats_.particleSystems += static_cast<int>(plan.particleBatches.size());
    stats_.particles += static_cast<int>(plan.particles.size());
    stats_.drawCalls += static_cast<int>(plan.particleBatches.size());
    // A particle is a quad of two triangles.
    stats_.triangles += static_cast<std::int64_t>(plan.particles.size()) * 2;
    stats_.worldUiQuads += plan.worldUi.quads;
    stats_.glyphs += plan.worldUi.glyphs;
    stats_.drawCalls += static_cast<int>(plan.worldUi.batches.size());
    stats_.triangles += static_cast<std::int64_t>(plan.worldUi.vertexCount / 3);
    if (shadows) {
        // Set even when there are no casters. Casters are counted apart from the meshes above,
        // though they add to the same draw calls and triangles.
        stats_.shadows = true;
        for (const DrawItem& item : plan.shadowCasters) {
            ++stats_.shadowCasters;
            ++stats_.drawCalls;
            stats_.triangles += static_cast<std::int64_t>(item.indexCount / 3) * item.instanceCount;
        }
    }
}

}  // namespace engine
