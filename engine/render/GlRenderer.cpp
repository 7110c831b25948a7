/*
 * Draws plans, full-screen passes and UI with OpenGL or OpenGL ES. What is meant for the window
 * goes into an off-screen frame target, which EndFrame copies to the window and ReadPixels can
 * read without one. BeginFrame comes first: it makes the context current, fits the frame target to
 * the surface and forgets remembered state. DrawShadows must run before the DrawCamera that
 * samples its map. Impl remembers the program, the material and the pass number to skip repeated
 * work, so code that changes GL state around it has to reset them.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/BitmapFont.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Sprite.h"

namespace engine {

using namespace gl;

namespace {

// Material textures use units 0 to 6, the main one on 0 and others from 1, so the shadow map on 7
// stays bound while materials change.
constexpr GLuint kShadowUnit = 7;
constexpr GLuint kMaxMaterialUnits = 6;

#if defined(__ANDROID__)
// Chooses which flavour of the shading language the built-in shaders are linked as.
constexpr bool kUseEs = true;
#else
constexpr bool kUseEs = false;
#endif

// What a shader reads when a material leaves a property out.
struct Default {
    const char* name;
    // True sends the whole vector, false only `value.x` as a float.
    bool color;
    glm::vec4 value;
};

const std::vector<Default>& DefaultsFor(const std::string& shader) {
    static const std::unordered_map<std::string, std::vector<Default>> table = [] {
        // The water's defaults are read from a freshly made water material, so its numbers are
        // kept in one place.
        auto water = WaterSurface::MakeMaterial();
        std::vector<Default> lit = {{"_Color", true, glm::vec4(1.0f)},
                                    {"_Emission", true, glm::vec4(0.0f)},
                                    {"_Flat", false, glm::vec4(0.0f)}};
        return std::unordered_map<std::string, std::vector<Default>>{
            {"Standard", lit},
            {"Unlit", lit},
            {"Water",
             {{"_ShallowColor", true, water->GetColor("_ShallowColor")},
              {"_DeepColor", true, water->GetColor("_DeepColor")},
              {"_FoamColor", true, water->GetColor("_FoamColor")},
              {"_WaveHeight", false, glm::vec4(water->GetFloat("_WaveHeight"))},
              {"_RippleScale", false, glm::vec4(water->GetFloat("_RippleScale"))}}},
            {"Fullscreen/Tint",
             {{"_Color", true, glm::vec4(1.0f)},
              {"_AddColor", true, glm::vec4(0.0f)},
              {"_Amount", false, glm::vec4(1.0f)}}},
            {"Fullscreen/Blur",
             {{"_Radius", false, glm::vec4(0.0f)}, {"_Direction", true, {1.0f, 0.0f, 0.0f, 0.0f}}}},
            {"Fullscreen/ColorLookup", {{"_Intensity", false, glm::vec4(0.0f)}}},
            {"Fullscreen/BloomExtract",
             {{"_Threshold", false, glm::vec4(0.75f)}, {"_SoftKnee", false, glm::vec4(0.5f)}}},
            {"Fullscreen/Composite",
             {{"_BloomIntensity", false, glm::vec4(0.0f)},
              {"_LookupIntensity", false, glm::vec4(0.0f)}}},
            {"Fullscreen/Saturation", {{"_SaturationValue", false, glm::vec4(1.0f)}}},
            {"Fullscreen/LensDistortion",
             {{"_DistortionStrength", false, glm::vec4(0.0f)},
              {"_BarrelDistortion", false, glm::vec4(0.0f)},
              {"_PincushionDistortion", false, glm::vec4(0.0f)}}},
            {"Fullscreen/DepthBlur",
             {{"_BlurSize", false, glm::vec4(0.0f)}, {"_Toggle", false, glm::vec4(0.0f)}}},
        };
    }();
    // Shaders without a row share this empty list. Both statics live to the end of the program, so
    // the returned reference stays valid.
    static const std::vector<Default> none;
    auto it = table.find(shader);
    return it == table.end() ? none : it->second;
}

}  // namespace

// --- Implementation -------------------------------------------------------------------------

struct GlRenderer::Impl : GlResources {
    std::unique_ptr<GlSurface> surface;
    glm::ivec2 size{1, 1};
    std::string device;

    // The off-screen picture for the window; rebuilt by BeginFrame when the size changes.
    GlTarget frame;
    GlTarget shadow;
    GLuint emptyVao = 0, particleVao = 0, uiVao = 0;
    GLuint instanceBuffer = 0, shadowInstanceBuffer = 0, particleBuffer = 0, uiBuffer = 0;
    // A tiny depth texture bound in the shadow map's place when a plan has no shadows, so the
    // sampler still has a depth texture to read.
    GLuint noShadow = 0;
    // `pass` goes up with each DrawCamera; SetScene compares it with the number stored in a
    // program to see whether that program has this camera's values yet.
    std::uint64_t frames = 0, pass = 0;

    Program* current = nullptr;
    const Material* currentMaterial = nullptr;

    void MakeCurrent() { surface->MakeCurrent(); }

    // No texture means the frame itself.
    GlTarget* Target(RenderTexture* texture) { return texture ? &TargetFor(*texture) : &frame; }

    void Use(Program& program) {
        if (current == &program) return;
        glUseProgram(program.id);
        current = &program;
        // Uniforms belong to a program, so the material must be bound again after a switch.
        currentMaterial = nullptr;
    }

    void BindMaterial(Program& program, const Material& material, bool fullscreen) {
        const std::vector<Default>& defaults = DefaultsFor(material.shader);
        // Defaults go first and for every listed property: a uniform keeps its value between
        // draws, and a material that leaves one out would otherwise get the previous material's. A
        // new shader property therefore needs a row in DefaultsFor.
        for (const Default& d : defaults) {
            if (d.color) {
                program.Set(d.name, material.GetColor(d.name, d.value));
            } else {
                program.Set(d.name, material.GetFloat(d.name, d.value.x));
            }
        }
        auto isDefault = [&defaults](const std::string& name) {
            return std::any_of(defaults.begin(), defaults.end(),
                               [&](const Default& d) { return name == d.name; });
        };
        // What the defaults cover was sent above, the material's own value included, so only the
        // remaining properties are sent here.
        for (const auto& [name, value] : material.floats()) {
            if (!isDefault(name)) program.Set(name, value);
        }
        for (const auto& [name, value] : material.colors()) {
            if (!isDefault(name)) program.Set(name, value);
        }
        // Scale in the first two components, offset in the last two.
        program.Set("_MainTex_ST", glm::vec4(material.textureScale, material.textureOffset));

        GLuint unit = 1;
        bool hasMain = false;
        for (const auto& [name, slot] : material.textures()) {
            bool main = name == "_MainTex";
            // DrawFullscreen has already bound its source as the main texture on unit 0, which a
            // material must not replace.
            if (main && fullscreen) continue;
            // Units 1 to 6 are for the extra textures. After the sixth, `unit` is 7, which belongs
            // to the shadow map, so further textures are left out.
            if (!main && unit > kMaxMaterialUnits) continue;
            GLuint u = main ? 0 : unit++;
            glActiveTexture(GL_TEXTURE0 + u);
            glBindTexture(GL_TEXTURE_2D, SlotTexture(slot));
            program.Set(name, static_cast<int>(u));
            // A slot that is present but empty does not count as a main texture.
            hasMain = hasMain || (main && (slot.texture || slot.renderTexture));
        }
        if (!fullscreen) {
            program.Set("u_HasMainTex", hasMain ? 1.0f : 0.0f);
            if (!hasMain) {
                glActiveTexture(GL_TEXTURE0);
                // Clears unit 0 of what the last draw left there, so the shader samples plain
                // white.
                glBindTexture(GL_TEXTURE_2D, white);
                program.Set("_MainTex", 0);
            }
        }
    }

    void SetScene(Program& program, const RenderPlan& plan) {
        // Scene values are the same for a whole camera pass, so each program gets them once,
        // however many items it draws.
        if (program.scenePass == pass) return;
        program.scenePass = pass;
        const Environment& env = plan.environment;
        const LightData& light = plan.light;
        program.Set("u_ViewProj", plan.view.viewProjection);
        program.Set("u_CameraPos", plan.view.position);
        program.Set("u_CameraRight", plan.view.right);
        program.Set("u_CameraUp", plan.view.up);
        program.Set("u_LightDir", light.direction);
        // A light that is off sends black, so the shaders need no switch for it.
        program.Set("u_LightColor",
                    light.enabled ? light.color * light.intensity : glm::vec3(0.0f));
        program.Set("u_Ambient", env.ambientColor);
        // One colour for the light from the sky: 65% horizon and 35% top.
        program.Set("u_SkyColor", glm::mix(env.skyHorizonColor, env.skyTopColor, 0.35f));
        program.Set("u_Fog", glm::vec4(static_cast<float>(env.fogMode), env.fogDensity,
                                       env.fogStart, env.fogEnd));
        program.Set("u_FogColor", env.fogColor);
        program.Set("u_ShadowMatrix", light.shadowViewProjection);
        // Strength, then the size of one shadow texel: 1/2048 for a 2048 map. Both fall to 0
        // without shadows, which also avoids dividing by a map size of 0.
        program.Set("u_Shadow", glm::vec2(light.shadows ? light.shadowStrength : 0.0f,
                                          light.shadowMapSize > 0
                                              ? 1.0f / static_cast<float>(light.shadowMapSize)
                                              : 0.0f));
        program.Set("u_Time", plan.time);
    }

    // --- Drawing --------------------------------------------------------------------------

    static void Bind(const GlTarget& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        // The viewport goes with the framebuffer, since targets differ in size and GL keeps the
        // last viewport set.
        glViewport(0, 0, target.width, target.height);
    }

    static void Blend(BlendMode mode) {
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Colour blends; the target's alpha stays as it was.
        if (mode == BlendMode::Additive) {
            // Adds the colour weighted by its alpha: 1.0 at alpha 0.5 over 0.4 gives 0.9.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Mixes by alpha: 1.0 at alpha 0.5 over 0.4 gives 0.7.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
    }

    static void Upload(GLuint buffer, const void* data, std::size_t bytes) {
        // The buffer stays bound afterwards. The particle pass relies on that, because
        // glVertexAttribPointer records whichever buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // A fresh store each time, so the driver never waits for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? data : nullptr,
                     GL_STREAM_DRAW);
    }

    static void PointInstances(GLuint buffer, std::uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLsizei stride = sizeof(InstanceData);
        // The draw call has no argument for a first instance, so the attribute pointers are moved
        // to it instead. With `first` at 10, column 2 starts 10 records and 32 bytes into the
        // buffer.
        const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
        // Five vectors of 16 bytes on attributes 4 to 8, after the mesh's own. The pointers are
        // stored in the bound vertex array, so the mesh's must be bound before this is called.
        for (GLuint column = 0; column < 5; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + column * 16));
            // Steps once per instance and not per vertex.
            glVertexAttribDivisor(4 + column, 1);
        }
    }

    void DrawMesh(const DrawItem& item, GLuint instances) {
        GlMesh& mesh = MeshFor(*item.mesh);
        // Cuts the range to the indices the mesh has now. Starting at 30 with 12 wanted from a
        // mesh of 36, six are drawn; if the mesh has only 24, the item is skipped.
        std::uint32_t end = std::min(item.firstIndex + item.indexCount, mesh.indexCount);
        if (end <= item.firstIndex || item.instanceCount == 0) return;
        glBindVertexArray(mesh.vao);
        PointInstances(instances, item.firstInstance);
        // The offset is in bytes, four for each 32-bit index.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - item.firstIndex),
                                GL_UNSIGNED_INT,
                                Offset(static_cast<std::size_t>(item.firstIndex) * 4),
                                static_cast<GLsizei>(item.instanceCount));
    }

    void DrawItems(const std::vector<DrawItem>& items, const RenderPlan& plan) {
        for (const DrawItem& item : items) {
            Program& program = ProgramFor(item.material->shader, "Standard");
            // The order matters: the program must be in use before its uniforms are set, and Use
            // may clear currentMaterial, which the check below reads.
            Use(program);
            SetScene(program, plan);
            // Neighbouring items with one material bind it once. Culling and blending are set here
            // too, so whoever changes them outside must clear currentMaterial.
            if (currentMaterial != item.material) {
                BindMaterial(program, *item.material, false);
                currentMaterial = item.material;
                if (item.material->doubleSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                }
                Blend(item.material->blend);
            }
            // Belongs to the item and not its material, so it is sent even when the material stays
            // the same.
            program.Set("u_Receive", item.receiveShadows ? 1.0f : 0.0f);
            program.SetParts(item, plan);
            DrawMesh(item, instanceBuffer);
        }
    }

    void DrawUi(const UiGeometry& ui, const glm::mat4& viewProjection) {
        // Geometry gathered only for counting is not drawn.
        if (ui.vertices.empty() || ui.countOnly) return;
        Program& program = programs.at("Hidden/UI");
        Use(program);
        // Sent on each call, because world and screen UI share this program with different
        // matrices.
        program.Set("u_ViewProj", viewProjection);
        program.Set("u_Texture", 0);
        glBindVertexArray(uiVao);
        Upload(uiBuffer, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
        glActiveTexture(GL_TEXTURE0);
        for (const UiBatch& batch : ui.batches) {
            // Batches that name no texture get white, and so does a glyph batch without an atlas
            // page.
            GLuint texture = batch.texture == UiTexture::Font     ? TextureFor(BitmapFont::Atlas())
                             : batch.texture == UiTexture::Sprite ? SpriteTexture(batch.sprite)
                             : batch.texture == UiTexture::Glyphs && batch.atlasPage
                                 ? TextureFor(*batch.atlasPage)
                                 : white;
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
    }

    void Release() {
        // Deleting works on the current context, so this one must be current first.
        MakeCurrent();
        Free(frame);
        if (shadow.fbo) glDeleteFramebuffers(1, &shadow.fbo);
        if (shadow.color) glDeleteTextures(1, &shadow.color);
        // GL ignores the name 0 when deleting, so this also works on a renderer whose creation
        // stopped halfway.
        GLuint vaos[3] = {emptyVao, particleVao, uiVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[4] = {instanceBuffer, shadowInstanceBuffer, particleBuffer, uiBuffer};
        glDeleteBuffers(4, buffers);
        glDeleteTextures(1, &noShadow);
        ReleaseResources();
    }
};

// --- Life -----------------------------------------------------------------------------------

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<GlSurface> surface, glm::ivec2 size,
                                               std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<GlRenderer> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    // Function lookup and everything after it need a current context.
    surface->MakeCurrent();
    const char* missing = nullptr;
    // On failure the surface is still held by the parameter and goes with it; no GL objects exist
    // yet.
    if (!LoadFunctions(surface->procLookup(), &missing)) {
        return fail(std::string("GL function missing: ") + (missing ? missing : "?"));
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = std::move(surface);
    impl->size = size;
    // From here on the renderer owns the context, and lets it go if anything below fails.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(impl)));
    Impl& gl = *renderer->impl_;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gl.device = name ? name : "unknown";

    std::string log;
    for (const ShaderSource& source : BuiltInShaders()) {
        GLuint id = Link(source, kUseEs, log);
        // Goes on to the next shader, so the log gathers the failures of all of them before
        // creation is given up below.
        if (!id) continue;
        Program& program = gl.programs[source.name];
        program.id = id;
        // A uniform is set on the program in use. The shadow sampler's unit never changes, so
        // setting it once here is enough.
        glUseProgram(id);
        program.Set("u_ShadowMap", static_cast<int>(kShadowUnit));
    }
    glUseProgram(0);
    // Returning drops `renderer`, whose destructor frees the programs linked so far.
    if (!log.empty()) return fail("shaders: " + log);

    static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
    gl.white = Impl::MakeTexture(1, 1, kWhite, true, true);
    gl.noShadow = Impl::MakeDepthTexture(1, 1);
    // Holds no attributes. Core profiles draw nothing without a vertex array bound, and the
    // full-screen triangles read no vertex data.
    glGenVertexArrays(1, &gl.emptyVao);
    glGenBuffers(1, &gl.instanceBuffer);
    glGenBuffers(1, &gl.shadowInstanceBuffer);
    glGenVertexArrays(1, &gl.particleVao);
    glGenBuffers(1, &gl.particleBuffer);

    glGenVertexArrays(1, &gl.uiVao);
    // The UI layout is recorded once: later uploads replace the buffer's storage but not its name,
    // so these pointers stay valid.
    glBindVertexArray(gl.uiVao);
    glGenBuffers(1, &gl.uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.uiBuffer);
    const GLsizei stride = sizeof(UiVertex);
    const std::size_t offsets[4] = {offsetof(UiVertex, position), offsetof(UiVertex, uv),
                                    offsetof(UiVertex, color), offsetof(UiVertex, fill)};
    // Components per attribute, in the order of the offsets above: position 3, uv 2, colour 4,
    // fill 4. The two lists have to change together with UiVertex.
    const int sizes[4] = {3, 2, 4, 4};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(offsets[a]));
    }
    // Unbound so that later attribute calls do not alter the UI layout.
    glBindVertexArray(0);
    return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderer::~GlRenderer() {
    // The surface goes after the renderer's GL objects, which need its context.
    impl_->Release();
}

void GlRenderer::Resize(int width, int height) {
    // Only the size is noted; the frame target is rebuilt at the next BeginFrame. With a window,
    // the drawable size read there takes over.
    impl_->size = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    impl_->surface->Resize(impl_->size);
}

GlSurface& GlRenderer::surface() const {
    return *impl_->surface;
}

glm::ivec2 GlRenderer::size() const {
    return impl_->size;
}

const std::string& GlRenderer::deviceName() const {
    return impl_->device;
}

// Links each built-in shader for the asked flavour and throws the result away, so the programs
// used for drawing are untouched. A failure does not stop the loop, and the log covers them all.
bool GlRenderer::CompileBuiltInShaders(bool es, std::string& log) {
    impl_->MakeCurrent();
    bool ok = true;
    for (const ShaderSource& source : BuiltInShaders()) {
        GLuint id = Link(source, es, log);
        if (id) {
            glDeleteProgram(id);
        } else {
            ok = false;
        }
    }
    // Makes the next Use call glUseProgram again and not trust what was remembered.
    impl_->current = nullptr;
    return ok;
}

std::string GlRenderer::TakeErrors() {
    impl_->MakeCurrent();
    std::string errors;
    // GL can hold several error flags and gives back one per call. The limit keeps a context that
    // reports errors without end, as a lost one may, from hanging the loop.
    for (int i = 0; i < 32; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        const char* name = error == GL_INVALID_ENUM        ? "GL_INVALID_ENUM"
                           : error == GL_INVALID_VALUE     ? "GL_INVALID_VALUE"
                           : error == GL_INVALID_OPERATION ? "GL_INVALID_OPERATION"
                           : error == GL_INVALID_FRAMEBUFFER_OPERATION
                               ? "GL_INVALID_FRAMEBUFFER_OPERATION"
                           : error == GL_OUT_OF_MEMORY ? "GL_OUT_OF_MEMORY"
                                                       : "GL error";
        if (!errors.empty()) errors += ' ';
        errors += name;
    }
    return errors;
}

// --- Frame ----------------------------------------------------------------------------------

glm::ivec2 GlRenderer::BeginFrame() {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    if (gl.surface->windowed()) {
        const glm::ivec2 drawable = gl.surface->drawableSize();
        // A window without area, such as a minimised one, keeps the last size, so the target has
        // pixels.
        if (drawable.x > 0 && drawable.y > 0) gl.size = drawable;
    }
    if (!gl.frame.fbo || gl.frame.width != gl.size.x || gl.frame.height != gl.size.y) {
        gl.Build(gl.frame, gl.size.x, gl.size.y, false, "frame");
    }
    // Every 300th frame, about five seconds at 60 frames a second.
    if (++gl.frames % 300 == 0) gl.Sweep();
    // Other code may have used the context since the last frame, so nothing remembered is relied
    // on.
    gl.current = nullptr;
    gl.currentMaterial = nullptr;
    // Front faces wind clockwise, against GL's default; with the default, culling would remove the
    // sides that should show.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Equal depth passes, so a surface drawn again at the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    return gl.size;
}

void GlRenderer::DrawShadows(const RenderPlan& plan) {
    Impl& gl = *impl_;
    const int size = plan.light.shadowMapSize;
    // The lowest quality level has a size of 0 and ends here.
    if (size <= 0) return;
    // The map is kept between frames and made again only when the quality level asks for another
    // size.
    if (gl.shadow.width != size) {
        if (gl.shadow.fbo) glDeleteFramebuffers(1, &gl.shadow.fbo);
        if (gl.shadow.color) glDeleteTextures(1, &gl.shadow.color);
        gl.shadow = GlTarget{};
        gl.shadow.width = gl.shadow.height = size;
        gl.shadow.color = Impl::MakeDepthTexture(size, size);
        glGenFramebuffers(1, &gl.shadow.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, gl.shadow.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gl.shadow.color,
                               0);
        // The target has depth but no colour, so drawing and reading colour are turned off; some
        // drivers call the framebuffer incomplete otherwise.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    Impl::Bind(gl.shadow);
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Both faces, pushed back a little: thin cards cast too, and lit faces do not shadow
    // themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Casters have a buffer of their own, so their firstInstance counts within shadowInstances and
    // not the camera's instances.
    Impl::Upload(gl.shadowInstanceBuffer, plan.shadowInstances.data(),
                 plan.shadowInstances.size() * sizeof(InstanceData));
    Program& program = gl.programs.at("Hidden/Shadow");
    gl.Use(program);
    program.Set("u_ViewProj", plan.light.shadowViewProjection);
    for (const DrawItem& item : plan.shadowCasters) {
        // No material is bound: only the shape matters in a depth pass.
        program.SetParts(item, plan);
        gl.DrawMesh(item, gl.shadowInstanceBuffer);
    }
    // Left on, the offset would shift the depth of the camera's draws as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawCamera(const RenderPlan& plan, RenderTexture& target) {
    Impl& gl = *impl_;
    // A new number makes each program take this camera's scene values at its first use.
    ++gl.pass;
    gl.currentMaterial = nullptr;
    Impl::Bind(gl.TargetFor(target));
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // Both conditions count: the map from an earlier frame may still exist when this plan has no
    // shadows.
    glBindTexture(GL_TEXTURE_2D,
                  plan.light.shadows && gl.shadow.color ? gl.shadow.color : gl.noShadow);

    // The sky, behind everything.
    glDisable(GL_DEPTH_TEST);
    // The sky leaves no depth, so everything drawn after it lands in front.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    {
        const Environment& env = plan.environment;
        Program& sky = gl.programs.at("Hidden/Sky");
        gl.Use(sky);
        sky.Set("u_InvViewProj", glm::inverse(plan.view.viewProjection));
        sky.Set("u_SkyTop", env.skyTopColor);
        sky.Set("u_SkyHorizon", env.skyHorizonColor);
        sky.Set("u_SkyGround", env.skyGroundColor);
        // Turned round: the light's direction is the way it travels, the sun is seen the other
        // way.
        sky.Set("u_SunDir", -plan.light.direction);
        sky.Set("u_SunColor", plan.light.color * plan.light.intensity);
        bool disc = plan.light.enabled && env.sunSize > 0.0f;
        // Sent as a cosine: a size of 2 degrees gives about 0.9994, and anything over 30 is held
        // at 30, about 0.866. Without a disc it is 1, the cosine of no angle at all.
        sky.Set("u_SunCos", disc ? std::cos(glm::radians(std::min(env.sunSize, 30.0f))) : 1.0f);
        sky.Set("u_Stars", env.stars ? 1.0f : 0.0f);
        glBindVertexArray(gl.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // One upload serves both the opaque and the transparent items, whose firstInstance values
    // point into the same array.
    Impl::Upload(gl.instanceBuffer, plan.instances.data(),
                 plan.instances.size() * sizeof(InstanceData));
    gl.DrawItems(plan.opaque, plan);

    // Transparent things are still hidden by solid ones but write no depth, so they do not hide
    // each other.
    glDepthMask(GL_FALSE);
    // Makes the first transparent item set its own culling and blending, even if it shares the
    // last opaque item's material.
    gl.currentMaterial = nullptr;
    gl.DrawItems(plan.transparent, plan);

    if (!plan.particleBatches.empty()) {
        Program& program = gl.programs.at("Particles");
        gl.Use(program);
        gl.SetScene(program, plan);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(gl.particleVao);
        Impl::Upload(gl.particleBuffer, plan.particles.data(),
                     plan.particles.size() * sizeof(ParticleInstance));
        for (const ParticleBatch& batch : plan.particleBatches) {
            Impl::Blend(batch.additive ? BlendMode::Additive : BlendMode::Transparent);
            program.Set("u_Additive", batch.additive ? 1.0f : 0.0f);
            const std::size_t base =
                static_cast<std::size_t>(batch.first) * sizeof(ParticleInstance);
            // Two vectors of 16 bytes per particle. As in PointInstances, the pointers are moved
            // to the batch's first record, here in the particle buffer the upload above left
            // bound.
            for (GLuint a = 0; a < 2; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                      Offset(base + a * 16));
                glVertexAttribDivisor(a, 1);
            }
            // Six vertices, the two triangles of a quad, repeated for each particle.
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.count));
        }
    }

    glDisable(GL_CULL_FACE);
    Impl::Blend(BlendMode::Transparent);
    // World UI comes last, over particles and water, but is still depth tested, so solid objects
    // in front cover it.
    gl.DrawUi(plan.worldUi, plan.view.viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawFullscreen(RenderTexture& source, RenderTexture* destination,
                                const Material& material) {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    // FrameRenderer::Blit sends such a pass through a scratch texture, so only a direct call gets
    // here.
    if (destination == &source) {
        gl.WarnOnce("a full-screen pass cannot draw a texture into itself; skipped");
        return;
    }
    // A pass may be asked for before the first BeginFrame, when no frame target exists yet.
    if (!gl.frame.fbo) gl.Build(gl.frame, gl.size.x, gl.size.y, false, "frame");
    const GlTarget& input = gl.TargetFor(source);
    const GlTarget& output = *gl.Target(destination);
    Impl::Bind(output);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // With blending and depth off, the triangle replaces every pixel, so the destination needs no
    // clear.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program& program = gl.ProgramFor(material.shader, "Fullscreen/Copy");
    gl.Use(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.color);
    program.Set("_MainTex", 0);
    // One texel's width and height, then the size in pixels: a 1024 × 512 source gives 1/1024,
    // 1/512, 1024, 512.
    program.Set(
        "_MainTex_TexelSize",
        glm::vec4(1.0f / static_cast<float>(input.width), 1.0f / static_cast<float>(input.height),
                  static_cast<float>(input.width), static_cast<float>(input.height)));
    gl.BindMaterial(program, material, true);
    // The pass has put its own textures on the units and turned culling off, so the next item must
    // bind its material afresh.
    gl.currentMaterial = nullptr;
    glBindVertexArray(gl.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SwapContents(RenderTexture& a, RenderTexture& b) {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    GlTarget& x = gl.TargetFor(a);
    GlTarget& y = gl.TargetFor(b);
    // Each keeps its own owner and version: only the GPU storage changes hands.
    std::swap(x.fbo, y.fbo);
    std::swap(x.color, y.color);
    std::swap(x.depth, y.depth);
    // The size goes with the storage, so Bind sets the right viewport for either target.
    std::swap(x.width, y.width);
    std::swap(x.height, y.height);
}

void GlRenderer::ClearFrame() {
    // Uses the frame target BeginFrame has built, and is called when no camera drew into it.
    Impl::Bind(impl_->frame);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::DrawScreenUi(const UiGeometry& ui, glm::ivec2 frameSize) {
    Impl& gl = *impl_;
    Impl::Bind(gl.frame);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Impl::Blend(BlendMode::Transparent);
    // One unit is one pixel, with 0, 0 at the bottom left and y up: in a 1920 × 1080 frame the top
    // right corner is 1920, 1080.
    gl.DrawUi(ui, glm::ortho(0.0f, static_cast<float>(frameSize.x), 0.0f,
                             static_cast<float>(frameSize.y), -1.0f, 1.0f));
    glDisable(GL_BLEND);
}

void GlRenderer::EndFrame() {
    Impl& gl = *impl_;
    // Without a window the picture stays in the frame target, where ReadPixels finds it.
    if (!gl.surface->windowed()) return;
    const glm::ivec2 drawable = gl.surface->drawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window may have changed size since BeginFrame; the copy then stretches the picture to
    // fit for that frame.
    glBlitFramebuffer(0, 0, gl.frame.width, gl.frame.height, 0, 0, drawable.x, drawable.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.surface->Present();
}

bool GlRenderer::ReadPixels(const RenderTexture* texture, PixelImage& image) {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    const GlTarget& source = texture ? gl.TargetFor(*texture) : gl.frame;
    // The frame has no storage before the first BeginFrame or full-screen pass, so there is
    // nothing to read.
    if (!source.fbo) return false;
    image.width = source.width;
    image.height = source.height;
    image.rgba.assign(
        static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, to match the size of the array above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; pictures run top down.
    const std::size_t row = static_cast<std::size_t>(source.width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 goes with 4 and 1 with 3, and the middle one
    // stays.
    for (int y = 0; y < source.height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(source.height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

}  // namespace engine
