#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Sprite.h"

namespace engine {

using namespace gl;

namespace {

constexpr GLuint kShadowUnit = 7;
constexpr GLuint kMaxMaterialUnits = 6;

#if defined(__ANDROID__)
constexpr bool kUseEs = true;
#else
constexpr bool kUseEs = false;
#endif

struct GlMesh {
    std::weak_ptr<const int> alive;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint32_t indexCount = 0;
};

struct GlTexture {
    std::weak_ptr<const void> alive;
    std::uint64_t version = 0;
    GLuint id = 0;
};

struct GlTarget {
    std::weak_ptr<const int> alive;
    std::uint64_t version = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    std::uint64_t scenePass = 0;

    GLint Uniform(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint location = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, location);
        return location;
    }
    void Set(const std::string& name, float v) {
        if (GLint l = Uniform(name); l >= 0) glUniform1f(l, v);
    }
    void Set(const std::string& name, int v) {
        if (GLint l = Uniform(name); l >= 0) glUniform1i(l, v);
    }
    void Set(const std::string& name, const glm::vec2& v) {
        if (GLint l = Uniform(name); l >= 0) glUniform2f(l, v.x, v.y);
    }
    void Set(const std::string& name, const glm::vec3& v) {
        if (GLint l = Uniform(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
    }
    void Set(const std::string& name, const glm::vec4& v) {
        if (GLint l = Uniform(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
    }
    void Set(const std::string& name, const glm::mat4& m) {
        if (GLint l = Uniform(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
    }
    /// A mesh group's part matrices, or none for any other draw.
    void SetParts(const DrawItem& item, const RenderPlan& plan) {
        const bool grouped =
            item.partCount > 0 && item.firstPart + item.partCount <= plan.partMatrices.size();
        Set("u_Grouped", grouped ? 1.0f : 0.0f);
        if (!grouped) return;
        const auto count =
            static_cast<GLsizei>(std::min<std::size_t>(item.partCount, MeshGroup::kMaxParts));
        if (GLint l = Uniform("u_Parts[0]"); l >= 0) {
            glUniformMatrix4fv(l, count, GL_FALSE,
                               glm::value_ptr(plan.partMatrices[item.firstPart]));
        }
    }
};

// What a shader reads when a material leaves a property out.
struct Default {
    const char* name;
    bool color;
    glm::vec4 value;
};

const std::vector<Default>& DefaultsFor(const std::string& shader) {
    static const std::unordered_map<std::string, std::vector<Default>> table = [] {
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
    static const std::vector<Default> none;
    auto it = table.find(shader);
    return it == table.end() ? none : it->second;
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[4096] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const ShaderSource& source, bool es, std::string& log) {
    std::string stageLog;
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, WithHeader(source.vertex, es), stageLog);
    GLuint fragment =
        vertex ? CompileStage(GL_FRAGMENT_SHADER, WithHeader(source.fragment, es), stageLog) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        log += source.name + (es ? " (GLSL ES 3.00): " : " (GLSL 3.30): ") + stageLog + "\n";
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[4096] = {};
        glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
        log += source.name + ": link: " + buffer + "\n";
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// --- Implementation -------------------------------------------------------------------------

struct GlRenderer::Impl {
    std::unique_ptr<GlSurface> surface;
    glm::ivec2 size{1, 1};
    std::string device;

    std::unordered_map<std::string, Program> programs;
    std::unordered_map<const Mesh*, GlMesh> meshes;
    std::unordered_map<const void*, GlTexture> textures;
    std::unordered_map<const RenderTexture*, GlTarget> targets;
    GlTarget frame;
    GlTarget shadow;
    GLuint emptyVao = 0, particleVao = 0, uiVao = 0;
    GLuint instanceBuffer = 0, shadowInstanceBuffer = 0, particleBuffer = 0, uiBuffer = 0;
    GLuint white = 0, noShadow = 0;
    std::uint64_t frames = 0, pass = 0;
    std::set<std::string> warned;

    Program* current = nullptr;
    const Material* currentMaterial = nullptr;

    void MakeCurrent() { surface->MakeCurrent(); }

    void WarnOnce(const std::string& message) {
        if (warned.insert(message).second) Log::Warning(message);
    }

    // --- Resources ------------------------------------------------------------------------

    static GLuint MakeTexture(int width, int height, const void* pixels, bool point, bool repeat) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        GLint filter = point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return id;
    }

    static GLuint MakeDepthTexture(int width, int height) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        return id;
    }

    static void Free(GlTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = GlTarget{};
    }
    static void Free(GlMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        m = GlMesh{};
    }

    void Build(GlTarget& t, int width, int height, bool depth, const std::string& what) {
        Free(t);
        t.width = std::max(1, width);
        t.height = std::max(1, height);
        t.color = MakeTexture(t.width, t.height, nullptr, false, false);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (depth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            WarnOnce("render target " + what + " " + std::to_string(t.width) + "x" +
                     std::to_string(t.height) + " is incomplete");
        }
    }

    GlTarget& TargetFor(const RenderTexture& texture) {
        GlTarget& t = targets[&texture];
        if (t.fbo && !t.alive.expired() && t.version == texture.stamp.version()) return t;
        Build(t, texture.width(), texture.height(), texture.hasDepth(), "texture");
        t.alive = texture.stamp.watch();
        t.version = texture.stamp.version();
        return t;
    }

    GlTarget* Target(RenderTexture* texture) { return texture ? &TargetFor(*texture) : &frame; }

    GLuint TextureFor(const Texture2D& texture) {
        GlTexture& t = textures[&texture];
        if (t.id && !t.alive.expired() && t.version == texture.stamp.version()) return t.id;
        if (t.id) glDeleteTextures(1, &t.id);
        bool valid =
            texture.width > 0 && texture.height > 0 &&
            texture.pixels.size() == static_cast<std::size_t>(texture.width * texture.height) * 4;
        static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
        t.id = valid ? MakeTexture(texture.width, texture.height, texture.pixels.data(),
                                   texture.pointFilter, texture.repeat)
                     : MakeTexture(1, 1, kWhite, true, true);
        t.alive = texture.stamp.watch();
        t.version = texture.stamp.version();
        return t.id;
    }

    GLuint SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
        if (!sprite ||
            sprite->pixels.size() != static_cast<std::size_t>(sprite->width * sprite->height) * 4 ||
            sprite->width <= 0) {
            return white;
        }
        GlTexture& t = textures[sprite.get()];
        if (t.id && !t.alive.expired() && t.version == sprite->version) return t.id;
        if (t.id) glDeleteTextures(1, &t.id);
        t.id = MakeTexture(sprite->width, sprite->height, sprite->pixels.data(), false, false);
        t.alive = std::weak_ptr<const void>(sprite);
        t.version = sprite->version;
        return t.id;
    }

    GLuint SlotTexture(const Material::TextureSlot& slot) {
        if (slot.texture) return TextureFor(*slot.texture);
        if (slot.renderTexture) return TargetFor(*slot.renderTexture).color;
        return white;
    }

    GlMesh& MeshFor(const Mesh& mesh) {
        GlMesh& m = meshes[&mesh];
        if (m.vao && !m.alive.expired() && m.version == mesh.stamp.version()) return m;
        Free(m);
        const std::size_t count = mesh.positions.size();
        std::vector<float> vertices;
        vertices.reserve(count * 13);
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f);
            glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
            glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            auto part = static_cast<float>(i < mesh.partIndices.size() ? mesh.partIndices[i] : 0);
            const glm::vec3& p = mesh.positions[i];
            vertices.insert(vertices.end(),
                            {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y, part});
        }
        std::vector<std::uint32_t> indices(
            mesh.indices.begin(),
            mesh.indices.begin() + static_cast<std::ptrdiff_t>(mesh.indices.size() / 3 * 3));
        bool clamped = false;
        for (std::uint32_t& index : indices) {
            if (index >= count) {
                index = 0;
                clamped = true;
            }
        }
        if (clamped) WarnOnce("a mesh has indices past its vertices; they are drawn as vertex 0");

        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 13 * sizeof(float);
        // Position, normal, colour, uv, then the part index at the attribute after the
        // instance's.
        const GLuint attributes[5] = {0, 1, 2, 3, 9};
        const int sizes[5] = {3, 3, 4, 2, 1};
        std::size_t offset = 0;
        for (int k = 0; k < 5; ++k) {
            glEnableVertexAttribArray(attributes[k]);
            glVertexAttribPointer(attributes[k], sizes[k], GL_FLOAT, GL_FALSE, stride,
                                  Offset(offset));
            offset += static_cast<std::size_t>(sizes[k]) * sizeof(float);
        }
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<std::uint32_t>(indices.size());
        m.alive = mesh.stamp.watch();
        m.version = mesh.stamp.version();
        return m;
    }

    // Copies whose owners are gone are let go now and then, not on every frame.
    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (!it->second.alive.expired()) {
                ++it;
                continue;
            }
            Free(it->second);
            it = meshes.erase(it);
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (!it->second.alive.expired()) {
                ++it;
                continue;
            }
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        }
        for (auto it = targets.begin(); it != targets.end();) {
            if (!it->second.alive.expired()) {
                ++it;
                continue;
            }
            Free(it->second);
            it = targets.erase(it);
        }
    }

    // --- Programs -------------------------------------------------------------------------

    Program& ProgramFor(const std::string& shader, const char* fallback) {
        auto it = programs.find(shader);
        if (it != programs.end()) return it->second;
        WarnOnce("material shader \"" + shader + "\" is unknown; drawn with \"" + fallback + "\"");
        return programs.at(fallback);
    }

    void Use(Program& program) {
        if (current == &program) return;
        glUseProgram(program.id);
        current = &program;
        currentMaterial = nullptr;
    }

    void BindMaterial(Program& program, const Material& material, bool fullscreen) {
        const std::vector<Default>& defaults = DefaultsFor(material.shader);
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
        for (const auto& [name, value] : material.floats()) {
            if (!isDefault(name)) program.Set(name, value);
        }
        for (const auto& [name, value] : material.colors()) {
            if (!isDefault(name)) program.Set(name, value);
        }
        program.Set("_MainTex_ST", glm::vec4(material.textureScale, material.textureOffset));

        GLuint unit = 1;
        bool hasMain = false;
        for (const auto& [name, slot] : material.textures()) {
            bool main = name == "_MainTex";
            if (main && fullscreen) continue;
            if (!main && unit > kMaxMaterialUnits) continue;
            GLuint u = main ? 0 : unit++;
            glActiveTexture(GL_TEXTURE0 + u);
            glBindTexture(GL_TEXTURE_2D, SlotTexture(slot));
            program.Set(name, static_cast<int>(u));
            hasMain = hasMain || (main && (slot.texture || slot.renderTexture));
        }
        if (!fullscreen) {
            program.Set("u_HasMainTex", hasMain ? 1.0f : 0.0f);
            if (!hasMain) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, white);
                program.Set("_MainTex", 0);
            }
        }
    }

    void SetScene(Program& program, const RenderPlan& plan) {
        if (program.scenePass == pass) return;
        program.scenePass = pass;
        const Environment& env = plan.environment;
        const LightData& light = plan.light;
        program.Set("u_ViewProj", plan.view.viewProjection);
        program.Set("u_CameraPos", plan.view.position);
        program.Set("u_CameraRight", plan.view.right);
        program.Set("u_CameraUp", plan.view.up);
        program.Set("u_LightDir", light.direction);
        program.Set("u_LightColor",
                    light.enabled ? light.color * light.intensity : glm::vec3(0.0f));
        program.Set("u_Ambient", env.ambientColor);
        program.Set("u_SkyColor", glm::mix(env.skyHorizonColor, env.skyTopColor, 0.35f));
        program.Set("u_Fog", glm::vec4(static_cast<float>(env.fogMode), env.fogDensity,
                                       env.fogStart, env.fogEnd));
        program.Set("u_FogColor", env.fogColor);
        program.Set("u_ShadowMatrix", light.shadowViewProjection);
        program.Set("u_Shadow", glm::vec2(light.shadows ? light.shadowStrength : 0.0f,
                                          light.shadowMapSize > 0
                                              ? 1.0f / static_cast<float>(light.shadowMapSize)
                                              : 0.0f));
        program.Set("u_Time", plan.time);
    }

    // --- Drawing --------------------------------------------------------------------------

    static void Bind(const GlTarget& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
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
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
    }

    static void Upload(GLuint buffer, const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // A fresh store each time, so the driver never waits for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), bytes ? data : nullptr,
                     GL_STREAM_DRAW);
    }

    static void PointInstances(GLuint buffer, std::uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLsizei stride = sizeof(InstanceData);
        const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
        for (GLuint column = 0; column < 5; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + column * 16));
            glVertexAttribDivisor(4 + column, 1);
        }
    }

    void DrawMesh(const DrawItem& item, GLuint instances) {
        GlMesh& mesh = MeshFor(*item.mesh);
        std::uint32_t end = std::min(item.firstIndex + item.indexCount, mesh.indexCount);
        if (end <= item.firstIndex || item.instanceCount == 0) return;
        glBindVertexArray(mesh.vao);
        PointInstances(instances, item.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - item.firstIndex),
                                GL_UNSIGNED_INT,
                                Offset(static_cast<std::size_t>(item.firstIndex) * 4),
                                static_cast<GLsizei>(item.instanceCount));
    }

    void DrawItems(const std::vector<DrawItem>& items, const RenderPlan& plan) {
        for (const DrawItem& item : items) {
            Program& program = ProgramFor(item.material->shader, "Standard");
            Use(program);
            SetScene(program, plan);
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
            program.Set("u_Receive", item.receiveShadows ? 1.0f : 0.0f);
            program.SetParts(item, plan);
            DrawMesh(item, instanceBuffer);
        }
    }

    void DrawUi(const UiGeometry& ui, const glm::mat4& viewProjection) {
        if (ui.vertices.empty() || ui.countOnly) return;
        Program& program = programs.at("Hidden/UI");
        Use(program);
        program.Set("u_ViewProj", viewProjection);
        program.Set("u_Texture", 0);
        glBindVertexArray(uiVao);
        Upload(uiBuffer, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
        glActiveTexture(GL_TEXTURE0);
        for (const UiBatch& batch : ui.batches) {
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
        MakeCurrent();
        for (auto& [key, m] : meshes) Free(m);
        for (auto& [key, t] : textures) {
            if (t.id) glDeleteTextures(1, &t.id);
        }
        for (auto& [key, t] : targets) Free(t);
        Free(frame);
        if (shadow.fbo) glDeleteFramebuffers(1, &shadow.fbo);
        if (shadow.color) glDeleteTextures(1, &shadow.color);
        for (auto& [name, p] : programs) glDeleteProgram(p.id);
        GLuint vaos[3] = {emptyVao, particleVao, uiVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[4] = {instanceBuffer, shadowInstanceBuffer, particleBuffer, uiBuffer};
        glDeleteBuffers(4, buffers);
        GLuint own[2] = {white, noShadow};
        glDeleteTextures(2, own);
    }
};

// --- Life -----------------------------------------------------------------------------------

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<GlSurface> surface, glm::ivec2 size,
                                               std::string* error) {
    auto fail = [&](std::string message) -> std::unique_ptr<GlRenderer> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    surface->MakeCurrent();
    const char* missing = nullptr;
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
        if (!id) continue;
        Program& program = gl.programs[source.name];
        program.id = id;
        glUseProgram(id);
        program.Set("u_ShadowMap", static_cast<int>(kShadowUnit));
    }
    glUseProgram(0);
    if (!log.empty()) return fail("shaders: " + log);

    static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
    gl.white = Impl::MakeTexture(1, 1, kWhite, true, true);
    gl.noShadow = Impl::MakeDepthTexture(1, 1);
    glGenVertexArrays(1, &gl.emptyVao);
    glGenBuffers(1, &gl.instanceBuffer);
    glGenBuffers(1, &gl.shadowInstanceBuffer);
    glGenVertexArrays(1, &gl.particleVao);
    glGenBuffers(1, &gl.particleBuffer);

    glGenVertexArrays(1, &gl.uiVao);
    glBindVertexArray(gl.uiVao);
    glGenBuffers(1, &gl.uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.uiBuffer);
    const GLsizei stride = sizeof(UiVertex);
    const std::size_t offsets[4] = {offsetof(UiVertex, position), offsetof(UiVertex, uv),
                                    offsetof(UiVertex, color), offsetof(UiVertex, fill)};
    const int sizes[4] = {3, 2, 4, 4};
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(offsets[a]));
    }
    glBindVertexArray(0);
    return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderer::~GlRenderer() {
    // The surface goes after the renderer's GL objects, which need its context.
    impl_->Release();
}

void GlRenderer::Resize(int width, int height) {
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
    impl_->current = nullptr;
    return ok;
}

std::string GlRenderer::TakeErrors() {
    impl_->MakeCurrent();
    std::string errors;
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
        if (drawable.x > 0 && drawable.y > 0) gl.size = drawable;
    }
    if (!gl.frame.fbo || gl.frame.width != gl.size.x || gl.frame.height != gl.size.y) {
        gl.Build(gl.frame, gl.size.x, gl.size.y, false, "frame");
    }
    if (++gl.frames % 300 == 0) gl.Sweep();
    gl.current = nullptr;
    gl.currentMaterial = nullptr;
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    return gl.size;
}

void GlRenderer::DrawShadows(const RenderPlan& plan) {
    Impl& gl = *impl_;
    const int size = plan.light.shadowMapSize;
    if (size <= 0) return;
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
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    Impl::Bind(gl.shadow);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Both faces, pushed back a little: thin cards cast too, and lit faces do not shadow
    // themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    Impl::Upload(gl.shadowInstanceBuffer, plan.shadowInstances.data(),
                 plan.shadowInstances.size() * sizeof(InstanceData));
    Program& program = gl.programs.at("Hidden/Shadow");
    gl.Use(program);
    program.Set("u_ViewProj", plan.light.shadowViewProjection);
    for (const DrawItem& item : plan.shadowCasters) {
        program.SetParts(item, plan);
        gl.DrawMesh(item, gl.shadowInstanceBuffer);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawCamera(const RenderPlan& plan, RenderTexture& target) {
    Impl& gl = *impl_;
    ++gl.pass;
    gl.currentMaterial = nullptr;
    Impl::Bind(gl.TargetFor(target));
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D,
                  plan.light.shadows && gl.shadow.color ? gl.shadow.color : gl.noShadow);

    // The sky, behind everything.
    glDisable(GL_DEPTH_TEST);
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
        sky.Set("u_SunDir", -plan.light.direction);
        sky.Set("u_SunColor", plan.light.color * plan.light.intensity);
        bool disc = plan.light.enabled && env.sunSize > 0.0f;
        sky.Set("u_SunCos", disc ? std::cos(glm::radians(std::min(env.sunSize, 30.0f))) : 1.0f);
        sky.Set("u_Stars", env.stars ? 1.0f : 0.0f);
        glBindVertexArray(gl.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    Impl::Upload(gl.instanceBuffer, plan.instances.data(),
                 plan.instances.size() * sizeof(InstanceData));
    gl.DrawItems(plan.opaque, plan);

    glDepthMask(GL_FALSE);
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
            for (GLuint a = 0; a < 2; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                      Offset(base + a * 16));
                glVertexAttribDivisor(a, 1);
            }
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.count));
        }
    }

    glDisable(GL_CULL_FACE);
    Impl::Blend(BlendMode::Transparent);
    gl.DrawUi(plan.worldUi, plan.view.viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawFullscreen(RenderTexture& source, RenderTexture* destination,
                                const Material& material) {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    if (destination == &source) {
        gl.WarnOnce("a full-screen pass cannot draw a texture into itself; skipped");
        return;
    }
    if (!gl.frame.fbo) gl.Build(gl.frame, gl.size.x, gl.size.y, false, "frame");
    const GlTarget& input = gl.TargetFor(source);
    const GlTarget& output = *gl.Target(destination);
    Impl::Bind(output);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program& program = gl.ProgramFor(material.shader, "Fullscreen/Copy");
    gl.Use(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.color);
    program.Set("_MainTex", 0);
    program.Set(
        "_MainTex_TexelSize",
        glm::vec4(1.0f / static_cast<float>(input.width), 1.0f / static_cast<float>(input.height),
                  static_cast<float>(input.width), static_cast<float>(input.height)));
    gl.BindMaterial(program, material, true);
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
    std::swap(x.width, y.width);
    std::swap(x.height, y.height);
}

void GlRenderer::ClearFrame() {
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
    gl.DrawUi(ui, glm::ortho(0.0f, static_cast<float>(frameSize.x), 0.0f,
                             static_cast<float>(frameSize.y), -1.0f, 1.0f));
    glDisable(GL_BLEND);
}

void GlRenderer::EndFrame() {
    Impl& gl = *impl_;
    if (!gl.surface->windowed()) return;
    const glm::ivec2 drawable = gl.surface->drawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, gl.frame.width, gl.frame.height, 0, 0, drawable.x, drawable.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.surface->Present();
}

bool GlRenderer::ReadPixels(const RenderTexture* texture, PixelImage& image) {
    Impl& gl = *impl_;
    gl.MakeCurrent();
    const GlTarget& source = texture ? gl.TargetFor(*texture) : gl.frame;
    if (!source.fbo) return false;
    image.width = source.width;
    image.height = source.height;
    image.rgba.assign(
        static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; pictures run top down.
    const std::size_t row = static_cast<std::size_t>(source.width) * 4;
    std::vector<std::uint8_t> swap(row);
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
