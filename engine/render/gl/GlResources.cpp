/*
 * Turns engine meshes, textures, sprites and render textures into GL objects and caches them by
 * the address of their owner. A lookup reuses an entry while its owner lives and its version
 * matches; otherwise it frees the old GL object, uploads again and records the new owner and
 * version. `Sweep` drops entries whose owner is gone, and `ReleaseResources` deletes what remains.
 * All of it needs the GL context current, and the builders leave their new objects bound, so
 * callers must not count on earlier bindings surviving a lookup.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

namespace {

// Returns 0 on failure with the compiler's text added to `log`, cut to what fits the buffer; the
// failed shader is deleted here, so the caller has nothing to free.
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

}  // namespace

GLuint Link(const ShaderSource& source, bool es, std::string& log) {
    std::string stageLog;
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, WithHeader(source.vertex, es), stageLog);
    // The fragment stage is skipped once the vertex stage fails, so the log then tells of the
    // vertex errors alone.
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
    // GL only marks an attached shader for deletion; it goes when the program does, so deleting
    // here leaves the program as the sole owner, on the failed link path too.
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

void GlResources::WarnOnce(const std::string& message) {
    // `insert` reports whether the text was new, so messages that differ in any detail, such as a
    // target's size, are each logged once.
    if (warned.insert(message).second) Log::Warning(message);
}

GLuint GlResources::MakeTexture(int width, int height, const void* pixels, bool point,
                                bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint filter = point ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

GLuint GlResources::MakeDepthTexture(int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling gives the result of comparing a reference depth with the stored one (pass when less
    // or equal) rather than the depth itself, and linear filtering can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return id;
}

void GlResources::Free(GlTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Resets the ids along with `alive` and `version`, so freeing twice is harmless and callers
    // must set those two after building.
    t = GlTarget{};
}

void GlResources::Free(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m = GlMesh{};
}

void GlResources::Build(GlTarget& t, int width, int height, bool depth, const std::string& what) {
    Free(t);
    // A zero or negative size becomes 1, as an attachment without area can't make a complete
    // framebuffer.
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
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        WarnOnce("render target " + what + " " + std::to_string(t.width) + "x" +
                 std::to_string(t.height) + " is incomplete");
    }
}

GlTarget& GlResources::TargetFor(const RenderTexture& texture) {
    GlTarget& t = targets[&texture];
    // The expiry test matters even when the versions agree: a new object may sit at the address of
    // a destroyed one and would otherwise get its picture.
    if (t.fbo && !t.alive.expired() && t.version == texture.stamp.version()) return t;
    Build(t, texture.width(), texture.height(), texture.hasDepth(), "texture");
    t.alive = texture.stamp.watch();
    t.version = texture.stamp.version();
    return t;
}

GLuint GlResources::TextureFor(const Texture2D& texture) {
    GlTexture& t = textures[&texture];
    if (t.id && !t.alive.expired() && t.version == texture.stamp.version()) return t.id;
    if (t.id) glDeleteTextures(1, &t.id);
    // Four bytes per pixel are required, so 2x2 needs exactly 16; anything else gets one white
    // texel, kept until the version changes.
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

GLuint GlResources::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite ||
        sprite->pixels.size() != static_cast<std::size_t>(sprite->width * sprite->height) * 4 ||
        sprite->width <= 0) {
        return white;
    }
    GlTexture& t = textures[sprite.get()];
    if (t.id && !t.alive.expired() && t.version == sprite->version) return t.id;
    if (t.id) glDeleteTextures(1, &t.id);
    t.id = MakeTexture(sprite->width, sprite->height, sprite->pixels.data(), false, false);
    // Sprites are watched through their own shared pointer, where the other kinds use a stamp;
    // they share the map with textures, which is why it is keyed by `const void*`.
    t.alive = std::weak_ptr<const void>(sprite);
    t.version = sprite->version;
    return t.id;
}

GLuint GlResources::SlotTexture(const Material::TextureSlot& slot) {
    if (slot.texture) return TextureFor(*slot.texture);
    // May build the target, which binds its framebuffer, if this is the texture's first use or it
    // has changed.
    if (slot.renderTexture) return TargetFor(*slot.renderTexture).color;
    return white;
}

GlMesh& GlResources::MeshFor(const Mesh& mesh) {
    GlMesh& m = meshes[&mesh];
    if (m.vao && !m.alive.expired() && m.version == mesh.stamp.version()) return m;
    Free(m);
    const std::size_t count = mesh.positions.size();
    std::vector<float> vertices;
    // Thirteen floats per vertex: 3 position, 3 normal, 4 colour, 2 uv and 1 part. Shorter source
    // arrays are filled in with a zero normal, white, zero uv and part 0.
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
    // Drops a trailing partial triangle: 8 indices keep 6.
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
    // Position, normal, colour, uv, then the part index at the attribute after the instance's.
    const GLuint attributes[5] = {0, 1, 2, 3, 9};
    // Must add up to the 13 floats of the stride; the byte offsets come out as 0, 12, 24, 40 and
    // 48.
    const int sizes[5] = {3, 3, 4, 2, 1};
    std::size_t offset = 0;
    for (int k = 0; k < 5; ++k) {
        glEnableVertexAttribArray(attributes[k]);
        glVertexAttribPointer(attributes[k], sizes[k], GL_FLOAT, GL_FALSE, stride, Offset(offset));
        offset += static_cast<std::size_t>(sizes[k]) * sizeof(float);
    }
    glGenBuffers(1, &m.ebo);
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<std::uint32_t>(indices.size());
    m.alive = mesh.stamp.watch();
    m.version = mesh.stamp.version();
    return m;
}

// Copies whose owners are gone are let go now and then, not on every frame.
void GlResources::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.alive.expired()) {
            ++it;
            continue;
        }
        Free(it->second);
        // `erase` returns the next entry, so the loop advances only for those it keeps.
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

Program& GlResources::ProgramFor(const std::string& shader, const char* fallback) {
    auto it = programs.find(shader);
    if (it != programs.end()) return it->second;
    WarnOnce("material shader \"" + shader + "\" is unknown; drawn with \"" + fallback + "\"");
    // `at` throws if the fallback is absent too, so it must already be in `programs`.
    return programs.at(fallback);
}
// The maps keep their entries, and texture and program ids keep their old numbers, so nothing may
// be drawn from here afterwards.
void GlResources::ReleaseResources() {
    for (auto& [key, m] : meshes) Free(m);
    for (auto& [key, t] : textures) {
        if (t.id) glDeleteTextures(1, &t.id);
    }
    for (auto& [key, t] : targets) Free(t);
    for (auto& [name, p] : programs) glDeleteProgram(p.id);
    glDeleteTextures(1, &white);
}

}  // namespace engine::gl
