/*
 * Builds, joins and reshapes triangle meshes held as parallel vertex arrays plus an index list,
 * three indices to a triangle. The box, sphere and cylinder go through one face helper that fixes
 * the winding and gives each triangle its own vertices, while the plane shares its grid vertices.
 * The editing methods end by marking the mesh changed, and the bounds are computed on demand and
 * kept for as long as the stamp's version stays the same. Code that edits the arrays directly must
 * therefore change the version too, or the bounds stay stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Unit normal by the right-hand rule: a, b, c run counter-clockwise when seen from its tip. A
// triangle without area gives zero rather than a division by zero.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    return length > 0.0f ? n / length : glm::vec3(0.0f);
}

// Adds a triangle facing `outward` (flipping it if it was given the other way round), with
// its own three vertices so it shades flat.
void AddFace(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward,
             const glm::vec4& color) {
    // Only the sign counts, so `outward` needs no unit length, just the right side of the face.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    glm::vec3 n = FaceNormal(a, b, c);
    // Faces that collapse to a line or point add nothing, so primitives may pass them in freely.
    if (n == glm::vec3(0.0f)) return;
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.colors.push_back(color);
        mesh.uvs.emplace_back(0.0f);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// The corners must go round the edge in order, either way, since the split runs along a-c. Each
// half is turned outward by itself, and the quad ends up with six vertices.
void AddQuad(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, const glm::vec3& outward, const glm::vec4& color) {
    AddFace(mesh, a, b, c, outward, color);
    AddFace(mesh, a, c, d, outward, color);
}

}  // namespace

// The sphere is centred on the box but reaches only to the farthest vertex, so it can be tighter
// than the box's diagonal: six points at ±1 on the axes give radius 1, not 1.73. An empty mesh
// keeps the default bounds.
const Mesh::Bounds& Mesh::bounds() const {
    if (boundsVersion_ == stamp.version()) return bounds_;
    boundsVersion_ = stamp.version();
    bounds_ = Bounds{};
    if (positions.empty()) return bounds_;
    bounds_.min = bounds_.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
    bounds_.center = (bounds_.min + bounds_.max) * 0.5f;
    float radius2 = 0.0f;
    for (const glm::vec3& p : positions) {
        glm::vec3 d = p - bounds_.center;
        radius2 = std::max(radius2, glm::dot(d, d));
    }
    bounds_.radius = std::sqrt(radius2);
    return bounds_;
}

// Triangles that share a vertex add up in its normal, so shared corners shade smoothly and
// unshared ones stay flat. Triangles with an index out of range are skipped, as are one or two
// leftover indices.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) continue;
        // Unnormalised: the cross product's length weighs each face by its area.
        glm::vec3 n = glm::cross(positions[ib] - positions[ia], positions[ic] - positions[ia]);
        normals[ia] += n;
        normals[ib] += n;
        normals[ic] += n;
    }
    for (glm::vec3& n : normals) {
        float length = glm::length(n);
        // Vertices that no triangle with area touches point up, so every normal has unit length.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::SetColor(const glm::vec4& color) {
    colors.assign(positions.size(), color);
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    Append(other, transform, glm::vec4(1.0f));
}

// Copies `other` in behind the existing vertices, with positions and normals transformed and
// colours multiplied by `tint`. The 3x3 part of `transform` must be invertible, as the normals
// need its inverse.
void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    // Missing channels are filled, so every vertex keeps all four: a zero normal shades flat.
    std::size_t before = positions.size();
    normals.resize(before, glm::vec3(0.0f));
    colors.resize(before, glm::vec4(1.0f));
    uvs.resize(before, glm::vec2(0.0f));

    // Keeps normals perpendicular under uneven scale: stretching x by 2 turns the slope (1, -1, 0)
    // into (2, -1, 0) and its normal (1, 1, 0) into (0.5, 1, 0), whose dot product is still 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        glm::vec3 n = i < other.normals.size() ? normalMatrix * other.normals[i] : glm::vec3(0.0f);
        float length = glm::length(n);
        normals.push_back(length > 0.0f ? n / length : glm::vec3(0.0f));
        colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)) * tint);
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    // A mirroring transform turns every triangle inside out; swap two corners to keep fronts.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Shifts the other mesh's indices past the vertices already here: with 8 present, its index 2
    // becomes 10.
    auto base = static_cast<std::uint32_t>(before);
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                      c = other.indices[i + 2] + base;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    MarkChanged();
}

// Gives every triangle its own three vertices with the face's normal: a quad of 4 vertices and 6
// indices becomes 6 and 6. The result is built aside because several triangles may still read the
// same old vertex. Vertices no triangle uses disappear.
void Mesh::Flatten() {
    Mesh flat;
    flat.positions.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t corner[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (corner[0] >= positions.size() || corner[1] >= positions.size() ||
            corner[2] >= positions.size()) {
            continue;
        }
        glm::vec3 n = FaceNormal(positions[corner[0]], positions[corner[1]], positions[corner[2]]);
        for (std::uint32_t v : corner) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(positions[v]);
            flat.normals.push_back(n);
            flat.colors.push_back(v < colors.size() ? colors[v] : glm::vec4(1.0f));
            flat.uvs.push_back(v < uvs.size() ? uvs[v] : glm::vec2(0.0f));
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    colors = std::move(flat.colors);
    uvs = std::move(flat.uvs);
    indices = std::move(flat.indices);
    // The submeshes don't survive flattening; a caller that needs them must set them again.
    subMeshes.clear();
    MarkChanged();
}

// --- Primitives -----------------------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // The two other axes span the face. For size (2, 4, 6) and the +y side, c is (0, 2,
            // 0), u is (0, 0, 3) and v is (1, 0, 0), so the corners lie at x ±1 and z ±3.
            int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            glm::vec3 u(0.0f), v(0.0f);
            u[ua] = h[ua];
            v[va] = h[va];
            glm::vec3 c = n * h;
            AddQuad(*mesh, c - u - v, c - u + v, c + u + v, c + u - v, n, color);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Ring 0 is the pole at +y and ring `rings` the one at -y. The sphere is centred on the
    // origin, so the middle of a patch also serves as its outward direction.
    auto point = [&](int ring, int segment) {
        float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        float around =
            glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        return radius * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                  std::sin(polar) * std::sin(around));
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            glm::vec3 a = point(ring, segment), b = point(ring, segment + 1);
            glm::vec3 c = point(ring + 1, segment + 1), d = point(ring + 1, segment);
            glm::vec3 outward = (a + b + c + d) * 0.25f;
            // At the top pole a and b coincide, and in the last ring c and d do, so one triangle
            // fills each patch there. With 3 segments and 2 rings that makes 6 triangles and no
            // quads.
            if (ring == 0) {
                AddFace(*mesh, a, c, d, outward, color);
            } else if (ring == rings - 1) {
                AddFace(*mesh, a, b, c, outward, color);
            } else {
                AddQuad(*mesh, a, b, c, d, outward, color);
            }
        }
    }
    return mesh;
}

// Stands on y = 0 and rises to `height`, rather than being centred. A radius of 0 makes that end a
// point without a cap, so a top radius of 0 gives a cone.
std::shared_ptr<Mesh> Mesh::Cylinder(float bottomRadius, float topRadius, float height,
                                     int segments, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    auto ring = [&](int segment, float r, float y) {
        float around =
            glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
        return glm::vec3(r * std::cos(around), y, r * std::sin(around));
    };
    glm::vec3 bottom(0.0f), top(0.0f, height, 0.0f);
    for (int s = 0; s < segments; ++s) {
        glm::vec3 b0 = ring(s, bottomRadius, 0.0f), b1 = ring(s + 1, bottomRadius, 0.0f);
        glm::vec3 t0 = ring(s, topRadius, height), t1 = ring(s + 1, topRadius, height);
        // The side's outward way is radial, whatever its slope.
        glm::vec3 outward = b0 + b1 + t0 + t1;
        // Without this the height would tilt the direction upward, and on a wide, steeply
        // narrowing side it could still mislead the winding test.
        outward.y = 0.0f;
        if (topRadius > 0.0f) {
            AddQuad(*mesh, b0, t0, t1, b1, outward, color);
            AddFace(*mesh, top, t0, t1, glm::vec3(0.0f, 1.0f, 0.0f), color);
        } else {
            AddFace(*mesh, b0, top, b1, outward, color);
        }
        if (bottomRadius > 0.0f)
            AddFace(*mesh, bottom, b0, b1, glm::vec3(0.0f, -1.0f, 0.0f), color);
    }
    return mesh;
}

// Lies in y = 0, centred on the origin, with uvs running from 0 to 1 across the whole plane.
// Neighbouring cells share vertices, so there are (cellsX + 1) × (cellsZ + 1) of them.
std::shared_ptr<Mesh> Mesh::Plane(float sizeX, float sizeZ, int cellsX, int cellsZ,
                                  const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            glm::vec2 uv(static_cast<float>(x) / static_cast<float>(cellsX),
                         static_cast<float>(z) / static_cast<float>(cellsZ));
            mesh->positions.emplace_back((uv.x - 0.5f) * sizeX, 0.0f, (uv.y - 0.5f) * sizeZ);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh->colors.push_back(color);
            mesh->uvs.push_back(uv);
        }
    }
    // Rows run along x: with 2 cells across, a row holds 3 vertices, and cell (1, 0) uses 1, 4, 5
    // and 1, 5, 2.
    auto index = [cellsX](int x, int z) {
        return static_cast<std::uint32_t>(z * (cellsX + 1) + x);
    };
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            // Clockwise seen from above.
            mesh->indices.insert(mesh->indices.end(),
                                 {index(x, z), index(x, z + 1), index(x + 1, z + 1), index(x, z),
                                  index(x + 1, z + 1), index(x + 1, z)});
        }
    }
    return mesh;
}

}  // namespace engine
