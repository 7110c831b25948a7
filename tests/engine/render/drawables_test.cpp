// The scene data the renderer draws: meshes face outwards, terrain colours follow the ground,
// particles live on game time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {
namespace {

// Every triangle of a closed shape round `center` must wind clockwise seen from outside, or it
// is culled as a back face.
void ExpectFacesOutward(const Mesh& mesh, const glm::vec3& center) {
    // Without triangles the loop below would pass having checked nothing.
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
        // With clockwise winding and this engine's left-handed axes, the cross product points out
        // of the visible side.
        glm::vec3 front = glm::cross(b - a, c - a);
        // The triangle's middle minus the centre points outwards, so a positive dot product means
        // the face does too. This holds only if center lies inside the shape, on the inner side of
        // each face; it need not be the exact middle.
        ASSERT_GT(glm::dot(front, (a + b + c) / 3.0f - center), 0.0f) << "triangle " << i / 3;
    }
}

TEST(Mesh, PrimitivesAndMergedPartsFaceOutwards) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 center;
    };
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::Box({2, 1, 3});
         },
         {0, 0, 0}},
        {"sphere", [] { return Mesh::Sphere(1.0f, 7, 5); }, {0, 0, 0}},
        {"cylinder", [] { return Mesh::Cylinder(1.0f, 0.6f, 2.0f, 5); }, {0, 1, 0}},
        {"cone", [] { return Mesh::Cylinder(1.0f, 0.0f, 2.0f, 9); }, {0, 0.5f, 0}},
        {"box mirrored into place",
         [] {
             auto merged = std::make_shared<Mesh>();
             // The scale is applied first, then the move, so the box ends up round x = 5.
             // Mirroring one axis reverses the winding, and Append has to turn the triangles back
             // or they would all face inwards.
             merged->Append(*Mesh::Box(glm::vec3(1.0f)),
                            glm::scale(glm::translate(glm::mat4(1.0f), {5, 0, 0}), {-1, 1, 1}));
             return merged;
         },
         {5, 0, 0}},
        {"flattened sphere",
         [] {
             auto sphere = Mesh::Sphere(1.0f, 6, 4);
             // Flatten works on the mesh in place, so positions, normals and colours must still
             // match in number afterwards, as checked below.
             sphere->Flatten();
             return sphere;
         },
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = c.make();
        ExpectFacesOutward(*mesh, c.center);
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
    }
}

TEST(Mesh, BoundsFollowChanges) {
    auto mesh = Mesh::Box({2, 2, 2});
    // Half the diagonal of a 2 × 2 × 2 box: √(1 + 1 + 1). Reading it here, before the edit, means
    // that a stale stored value would show up below.
    EXPECT_NEAR(mesh->bounds().radius, std::sqrt(3.0f), 1e-5f);
    for (glm::vec3& p : mesh->positions) p *= 2.0f;
    // Writing to positions directly tells the mesh nothing; this call is what makes bounds()
    // follow.
    mesh->MarkChanged();
    EXPECT_NEAR(mesh->bounds().radius, 2.0f * std::sqrt(3.0f), 1e-5f);
    EXPECT_EQ(mesh->bounds().max, glm::vec3(2.0f));
}

TEST(TerrainRenderer, ColoursTheGroundByHeightAndSlope) {
    TerrainRenderer ground;
    struct Case {
        const char* what;
        // A slope of 1 is level ground, and smaller values are steeper.
        float height, slope;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {"flat beach", 0.2f, 1.0f, ground.sandColor},
        {"flat meadow", 5.0f, 1.0f, ground.grassColor},
        {"steep bank", 5.0f, 0.78f, ground.dirtColor},
        {"cliff", 5.0f, 0.4f, ground.rockColor},
    };
    for (const Case& c : cases) {
        glm::vec4 color = ground.GroundColor(c.height, c.slope);
        // Compared with the renderer's own colour fields, so changing the palette does not break
        // the test. The small margin lets a neighbouring colour blend in slightly.
        EXPECT_LT(glm::length(color - c.expected), 0.02f) << c.what;
    }
}

TEST(TerrainRenderer, ChunksCoverEveryCellOfTheHeightfield) {
    Log::SetEcho(false);
    Engine engine;
    Object* ground = Object::Create("Ground");
    ground->AddComponent<Terrain>([](Terrain& t) {
        // 23 × 17 samples make 22 × 16 cells, chosen so that the chunk size of 8 does not divide
        // the width evenly.
        t.width = 23;
        t.depth = 17;
        t.cellSize = 2.0f;
        t.heights.assign(23 * 17, 1.5f);
    });
    auto* renderer =
        ground->AddComponent<TerrainRenderer>([](TerrainRenderer& r) { r.chunkCells = 8; });
    const Mesh& mesh = *renderer->mesh();
    // 22 cells need three chunks, of 8, 8 and 6, and 16 cells need two.
    EXPECT_EQ(mesh.subMeshes.size(), 3u * 2u);
    std::uint32_t indices = 0;
    for (const SubMesh& part : mesh.subMeshes) {
        // Each part must start where the previous one ended, so the parts share the index list
        // without gaps or overlaps.
        EXPECT_EQ(part.firstIndex, indices);
        indices += part.indexCount;
    }
    // Two triangles, or six indices, for each cell.
    EXPECT_EQ(indices, 22u * 16u * 6u);
    EXPECT_EQ(mesh.indices.size(), indices);
    EXPECT_FLOAT_EQ(mesh.positions.back().y, 1.5f);
    // A heightfield is not closed, so the centre is put far below its middle, at half of 44 × 32
    // units.
    ExpectFacesOutward(mesh, {22.0f, -100.0f, 16.0f});  // every face looks up
}

TEST(ParticleSystem, LivesOnGameTimeWithRandomNumbersOfItsOwn) {
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(7);
    const float expectedDraw = Random::value();
    // Seeding again rewinds the sequence, so the draw at the end must equal the first one unless
    // the particles took numbers from it.
    Random::InitState(7);

    Object* emitter = Object::Create("Dust");
    auto* dust = emitter->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.emissionRate = 30.0f;
        p.burstCount = 5;
        p.lifetime = 0.5f;
        p.lifetimeVariation = 0.0f;
        p.maxParticles = 1000;
    });
    EXPECT_EQ(dust->particleCount(), 5u);  // the burst, at once
    engine.RunFrames(15, 1.0 / 60.0);
    // 15 frames are 0.25 s, and 30 × 0.25 = 7.5, of which only 7 whole particles have come out.
    // None has yet reached its lifetime of 0.5 s.
    EXPECT_EQ(dust->particleCount(), 5u + 7u);  // 30 a second for a quarter of a second

    Time::SetTimeScale(0.0);
    // Two seconds of frames, four times the lifetime, so particles running on real time would be
    // gone.
    engine.RunFrames(120, 1.0 / 60.0);
    EXPECT_EQ(dust->particleCount(), 12u) << "a frozen game freezes its effects";
    Time::SetTimeScale(1.0);

    dust->Stop();
    // 31 frames are about 0.517 s, just over the lifetime. With no variation in lifetime, even the
    // particle emitted last before Stop has expired.
    engine.RunFrames(31, 1.0 / 60.0);
    EXPECT_EQ(dust->particleCount(), 0u) << "every particle outlived";
    EXPECT_EQ(Random::value(), expectedDraw) << "effects must not move the game's random sequence";
}

TEST(ParticleSystem, EmitsWithinItsConeAndCap) {
    Log::SetEcho(false);
    Engine engine;
    Object* emitter = Object::Create("Sparks");
    auto* sparks = emitter->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        // Keeps activation from emitting, so only the two calls below add particles.
        p.playOnActivate = false;
        p.spreadDegrees = 20.0f;
        p.startSpeed = 2.0f;
        p.maxParticles = 50;
    });
    sparks->Emit(30);
    // A puff somewhere else in the world, as one system serves every footfall of a dinosaur.
    sparks->EmitAt({5, 0, 0}, 50);
    // 30 + 50 would be 80; the cap of 50 leaves room for 20 of the second puff. The check stops
    // the test, because the loop relies on the count.
    ASSERT_EQ(sparks->particleCount(), 50u);
    for (std::size_t i = 0; i < sparks->particleCount(); ++i) {
        const ParticleSystem::Particle& p = sparks->particles()[i];
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // Dividing the upward speed by the total speed of 2 gives the cosine of the angle from
        // straight up, at least 0.94 within 20 degrees.
        EXPECT_GE(p.velocity.y / 2.0f, std::cos(glm::radians(20.0f)) - 1e-4f);
        // The earlier particles keep their places in the list, and the cap turns away new ones
        // instead of replacing old ones.
        EXPECT_EQ(p.position.x, i < 30 ? 0.0f : 5.0f);
    }
}

}  // namespace
}  // namespace engine
