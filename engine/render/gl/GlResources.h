#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/gl/GlApi.h"

namespace engine {
class Mesh;
class RenderTexture;
struct Sprite;
struct Texture2D;
}  // namespace engine

namespace engine::gl {

struct ShaderSource;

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

/// Compiles and links `source` in the desktop (false) or ES (true) dialect; 0, with what the
/// compiler said appended to `log`, when it fails.
GLuint Link(const ShaderSource& source, bool es, std::string& log);

/// A byte offset into the bound buffer, as GL's pointer arguments take it.
inline const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// The GPU's copies of what the GL renderer draws with: meshes, textures, sprites, render
/// textures and the shader programs. A copy is made on first use, made again when its owner's
/// version changes, and let go some time after its owner is gone, so the engine's objects never
/// hear of GL.
struct GlResources {
    std::unordered_map<std::string, Program> programs;
    std::unordered_map<const Mesh*, GlMesh> meshes;
    std::unordered_map<const void*, GlTexture> textures;
    std::unordered_map<const RenderTexture*, GlTarget> targets;
    /// One white texel: what a sprite or texture slot without a picture samples.
    GLuint white = 0;
    std::set<std::string> warned;

    /// Logs `message` the first time only: a bad mesh or shader would otherwise flood the log
    /// every frame.
    void WarnOnce(const std::string& message);

    /// An RGBA8 texture of `pixels` (null: uninitialised).
    static GLuint MakeTexture(int width, int height, const void* pixels, bool point, bool repeat);
    /// A depth texture compared against, as a shadow map is sampled.
    static GLuint MakeDepthTexture(int width, int height);
    static void Free(GlTarget& t);
    static void Free(GlMesh& m);
    /// Makes `t` a framebuffer of that size with a colour texture (and a depth buffer).
    void Build(GlTarget& t, int width, int height, bool depth, const std::string& what);

    GlTarget& TargetFor(const RenderTexture& texture);
    GLuint TextureFor(const Texture2D& texture);
    /// A sprite's texture; `white` for a sprite with no usable pixels.
    GLuint SpriteTexture(const std::shared_ptr<const Sprite>& sprite);
    GLuint SlotTexture(const Material::TextureSlot& slot);
    /// The vertex array of `mesh`; indices past its vertices are drawn as vertex 0.
    GlMesh& MeshFor(const Mesh& mesh);
    /// Lets go of the copies whose owners are gone; now and then, not on every frame.
    void Sweep();
    /// The built-in program named `shader`, or `fallback`'s (with one warning) for an unknown
    /// name.
    Program& ProgramFor(const std::string& shader, const char* fallback);
    /// Deletes every copy, with the context current.
    void ReleaseResources();
};

}  // namespace engine::gl
