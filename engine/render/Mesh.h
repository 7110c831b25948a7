#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Resource.h"

namespace engine {

/// A range of a mesh's indices that is culled and drawn on its own, like a chunk of terrain.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// A sphere around the range's vertices, in mesh space.
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

/// Triangles with a position, normal, colour and uv per vertex, shared by every renderer that
/// shows it. Triangles wind clockwise seen from their front. Missing normals, colours or uvs
/// read as flat shading, white and 0. After changing the data of a mesh already drawn, call
/// `MarkChanged`.
class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    /// For the mesh of a `MeshGroup`: which of the draw's part matrices moves each vertex.
    /// Empty for any other mesh, whose vertices all follow the instance.
    std::vector<std::uint16_t> partIndices;
    /// Empty: the whole mesh is one part.
    std::vector<SubMesh> subMeshes;
    ResourceStamp stamp;

    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    void MarkChanged() { stamp.Touch(); }
    /// The box and sphere around every vertex, kept until the mesh changes.
    const Bounds& bounds() const;
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    /// Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void RecalculateNormals();
    /// Gives every vertex one colour.
    void SetColor(const glm::vec4& color);
    /// Adds `other`'s triangles, moved by `transform`, so a model built from parts draws in one
    /// call. With `tint`, the added vertices take that colour times their own.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint);
    /// Splits shared vertices so every triangle has its own, with the face's normal: the
    /// low-poly look, where each face reads as one flat colour.
    void Flatten();

    // Flat-shaded primitives, centred on the origin, in one colour.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size,
                                     const glm::vec4& color = glm::vec4(1.0f));
    /// A low-poly sphere: `segments` round the equator, `rings` from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 10, int rings = 6,
                                        const glm::vec4& color = glm::vec4(1.0f));
    /// Along +Y from the base at y = 0; a top radius of 0 makes a cone.
    static std::shared_ptr<Mesh> Cylinder(float bottomRadius, float topRadius, float height,
                                          int segments = 8,
                                          const glm::vec4& color = glm::vec4(1.0f));
    /// A grid in the x-z plane facing up, uvs 0..1 across it.
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int cellsX = 1, int cellsZ = 1,
                                       const glm::vec4& color = glm::vec4(1.0f));

private:
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
};

}  // namespace engine
