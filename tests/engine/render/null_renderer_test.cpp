// The null renderer runs the frame every renderer runs, and counts what it would have drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Handing the engine a fixed step keeps the counts free of how fast the test machine runs.
constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own engine, with a null renderer and one camera left where it was created. A
// test builds a scene, runs `Frame()` and compares the returned counts with numbers worked out by
// hand. Nothing is drawn on a screen, so draw calls, triangles and pass names stand in for the
// picture.
class NullRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine_.SetRenderer(std::make_unique<NullRenderer>(true));
        camera_ = Object::Create("Main Camera");
        camera_->tag = "MainCamera";
        camera_->AddComponent<Camera>();
    }

    // A one-metre box at `position`, in view of the camera at the origin looking along +Z.
    MeshRenderer* AddBox(const glm::vec3& position, Object* parent = nullptr) {
        Object* box = Object::Create("Box", parent);
        box->transform().SetPosition(position);
        // Every box gets a mesh and a material of its own, so two boxes from here have nothing to
        // share in a draw call. A test about sharing has to overwrite both fields afterwards.
        return box->AddComponent<MeshRenderer>([](MeshRenderer& m) {
            m.mesh = Mesh::Box(glm::vec3(1.0f));
            m.material = Material::Make("Standard");
        });
    }

    // Runs one whole engine frame before reading the counts, so changes made to the scene
    // beforehand are in them. The result is a reference to what the renderer holds: a test
    // comparing two frames must copy the first.
    const FrameStats& Frame() {
        engine_.Frame(kFrame);
        return Renderer::Of(engine_)->lastFrame();
    }

    Engine engine_;
    Object* camera_ = nullptr;
};

TEST_F(NullRendererTest, CountsOnlyTheMeshesThatWouldBeSeen) {
    // `change` is a plain function pointer, so its lambdas capture nothing and can touch just the
    // renderer they are handed. Null means the box is left as `AddBox` made it.
    struct Case {
        const char* what;
        glm::vec3 position;
        int quality;
        void (*change)(MeshRenderer&);
        int expected;
    };
    // The box off to the side, 60 across and 10 ahead, is about 80 degrees off the view axis. The
    // two boxes at 300 differ in quality alone, so the draw distance decides between them.
    const Case cases[] = {
        {"in view", {0, 0, 10}, 2, nullptr, 1},
        {"behind the camera", {0, 0, -10}, 2, nullptr, 0},
        {"off to the side", {60, 0, 10}, 2, nullptr, 0},
        {"within the high draw distance", {0, 0, 300}, 2, nullptr, 1},
        {"past the low draw distance", {0, 0, 300}, 0, nullptr, 0},
        {"object inactive", {0, 0, 10}, 2, [](MeshRenderer& m) { m.object().SetActive(false); }, 0},
        {"renderer disabled", {0, 0, 10}, 2, [](MeshRenderer& m) { m.SetEnabled(false); }, 0},
        {"renderer destroyed", {0, 0, 10}, 2, [](MeshRenderer& m) { Destroy(&m); }, 0},
        {"no material", {0, 0, 10}, 2, [](MeshRenderer& m) { m.material = nullptr; }, 0},
        {"moved into view",
         {0, 0, -10},
         2,
         [](MeshRenderer& m) {
             m.transform().SetPosition({0, 0, 10});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Quality is set through a static call and not on the fixture's engine, so each case sets
        // its own before its frame.
        Graphics::SetQuality(c.quality);
        MeshRenderer* box = AddBox(c.position);
        // One case destroys the renderer, after which `box` must not be used. The object is held
        // separately, taken before the change, so that the cleanup can still reach it.
        Ref<Object> holder(&box->object());
        if (c.change) c.change(*box);
        const FrameStats& stats = Frame();
        EXPECT_EQ(stats.meshes, c.expected);
        // The sky and the copy onto the frame, and twelve per box.
        EXPECT_EQ(stats.triangles, 2 + 12 * c.expected);
        // Cleanup comes after the expectations, because the frame that follows replaces the counts
        // `stats` refers to.
        Destroy(holder.get());
        Frame();
    }
}

TEST_F(NullRendererTest, MeshesSharingAMeshAndAMaterialShareOneCall) {
    auto rock = Mesh::Box(glm::vec3(1.0f));
    // Materials are told apart by object, not by content: the second case makes another "Standard"
    // with the same arguments and still expects two calls.
    auto stone = Material::Make("Standard");
    auto glass = Material::Make("Standard", {1, 1, 1, 0.5f});
    struct Case {
        const char* what;
        int rocks;
        std::shared_ptr<Material> second;  // for every other rock
        int calls;
    };
    // In the last case the ten even rocks share `stone` and make one call, while the ten odd ones
    // are glass and make one each: 1 + 10 = 11.
    const Case cases[] = {
        {"one material", 20, stone, 1},
        {"two materials", 20, Material::Make("Standard"), 2},
        {"see-through ones drawn each on its own, in depth order", 20, glass, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* pile = Object::Create("Pile");
        // Rocks stand five to a row, x from -2 to 2 and z from 10 to 13, so that all are in view.
        // Rock 7, for example, stands at x = 0, z = 11.
        for (int i = 0; i < c.rocks; ++i) {
            MeshRenderer* r = AddBox(
                {static_cast<float>(i % 5) - 2.0f, 0.0f, 10.0f + static_cast<float>(i / 5)}, pile);
            // This replaces the separate mesh and material from `AddBox`; with the separate meshes
            // left in, the rocks could not fall into one call.
            r->mesh = rock;
            r->material = i % 2 ? c.second : stone;
        }
        const FrameStats& stats = Frame();
        EXPECT_EQ(stats.meshes, c.rocks);
        // The sky and the final copy cost one call each, and the two of them together add 2
        // triangles, so the same 2 appears in both sums.
        EXPECT_EQ(stats.drawCalls, c.calls + 2);  // and the sky and the copy onto the frame
        EXPECT_EQ(stats.triangles, 2 + 12 * c.rocks);
        Destroy(pile);
        Frame();
    }
}

// A model of rigid parts as a rig poses them: four boxes in a row under one group, in view.
struct Model {
    Object* root = nullptr;
    MeshGroup* group = nullptr;
    std::vector<MeshRenderer*> parts;
};

// Parts form a chain, each the child of the one before, so their offsets of 1.5 add up. With the
// root at x = -3 they stand at -1.5, 0, 1.5 and 3. Moving an early part carries the later ones
// along. They share one material, but each has its own mesh.
Model AddModel(const glm::vec3& position) {
    Model model;
    model.root = Object::Create("Model");
    model.root->transform().SetPosition(position);
    auto skin = Material::Make("Standard");
    Object* parent = model.root;
    for (int i = 0; i < 4; ++i) {
        Object* part = Object::Create("Part" + std::to_string(i), parent);
        part->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
        model.parts.push_back(part->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
            m.mesh = Mesh::Box(glm::vec3(1.0f));
            m.material = skin;
        }));
        parent = part;
    }
    model.group = model.root->AddComponent<MeshGroup>();
    return model;
}

TEST_F(NullRendererTest, AMeshGroupDrawsItsPartsInOneCallCulledAsTheyArePosed) {
    struct Case {
        const char* what;
        glm::vec3 position;
        void (*change)(Model&);
        int calls;
        int meshes;
        int triangles;  // besides the sky and the copy onto the frame
    };
    // The expected numbers show what a group batches by. Parts with different meshes still share a
    // call, while a part whose material or shadow setting differs from the rest leaves the group
    // and adds a call of its own. Switching the group off gives four calls, one per part, since
    // their meshes differ.
    const Case cases[] = {
        {"in view", {-3, 0, 10}, nullptr, 1, 4, 48},
        {"behind the camera", {-3, 0, -10}, nullptr, 0, 0, 0},
        {"out of view but for a part posed into it",
         {-3, 0, -10},
         [](Model& m) {
             // Part 3 ends the chain, so moving it moves no other part. The group is then drawn
             // whole: all 4 meshes and 48 triangles count, though the other three parts are still
             // behind the camera.
             m.parts[3]->transform().SetPosition({0, 0, 10});
         },
         1,
         4,
         48},
        {"one part switched off",
         {-3, 0, 10},
         [](Model& m) { m.parts[3]->SetEnabled(false); },
         1,
         3,
         36},
        {"every part switched off",
         {-3, 0, 10},
         [](Model& m) {
             // With no part left to draw, the group must make no call at all, not an empty one.
             for (MeshRenderer* part : m.parts) part->SetEnabled(false);
         },
         0,
         0,
         0},
        {"a part destroyed", {-3, 0, 10}, [](Model& m) { Destroy(m.parts[3]); }, 1, 3, 36},
        {"the group switched off: each part on its own",
         {-3, 0, 10},
         [](Model& m) { m.group->SetEnabled(false); },
         4,
         4,
         48},
        {"a part of another material on its own",
         {-3, 0, 10},
         [](Model& m) { m.parts[2]->material = Material::Make("Unlit"); },
         2,
         4,
         48},
        {"a part that stops casting shadows on its own",
         {-3, 0, 10},
         [](Model& m) { m.parts[0]->castShadows = false; },
         2,
         4,
         48},
        {"a part given a bigger mesh",
         {-3, 0, 10},
         [](Model& m) {
             // Two boxes in one mesh make 24 triangles, so the model has 3 * 12 + 24 = 60. The new
             // mesh must be picked up although the group has already been drawn with the old one.
             auto doubled = Mesh::Box(glm::vec3(1.0f));
             doubled->Append(*Mesh::Box(glm::vec3(0.5f)));
             m.parts[1]->mesh = doubled;
         },
         1,
         4,
         60},
    };
    Graphics::SetQuality(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = AddModel(c.position);
        // The group is drawn once before the change, so each case tests that a group already in
        // use notices the change, and not merely that a new group is set up correctly.
        Frame();
        if (c.change) c.change(model);
        const FrameStats& stats = Frame();
        EXPECT_EQ(stats.drawCalls, c.calls + 2);
        EXPECT_EQ(stats.meshes, c.meshes);
        EXPECT_EQ(stats.triangles, 2 + c.triangles);
        Destroy(model.root);
        Frame();
    }
}

TEST_F(NullRendererTest, PartsPastWhatAGroupHoldsAreDrawnOnTheirOwn) {
    Object* root = Object::Create("Model");
    auto skin = Material::Make("Standard");
    // Two parts more than a group can take, derived from the limit so that the test still holds if
    // the limit changes.
    const int count = static_cast<int>(MeshGroup::kMaxParts) + 2;
    for (int i = 0; i < count; ++i) {
        Object* part = Object::Create("Part", root);
        // Ten to a row, 0.1 apart, each row 0.1 further back: part 13 is at x = -0.2, z = 10.1.
        // The whole block stays in view, so every part must be counted.
        part->transform().SetLocalPosition({0.1f * static_cast<float>(i % 10) - 0.5f, 0.0f,
                                            10.0f + 0.1f * static_cast<float>(i / 10)});
        part->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
            m.mesh = Mesh::Box(glm::vec3(0.1f));
            m.material = skin;
        });
    }
    root->AddComponent<MeshGroup>();
    const FrameStats& stats = Frame();
    EXPECT_EQ(stats.meshes, count);
    EXPECT_EQ(stats.drawCalls, 1 + 2 + 2);  // the group, the two left over, sky and copy
}

TEST_F(NullRendererTest, AMeshGroupCastsItsShadowInOneCall) {
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    sun->AddComponent<DirectionalLight>();
    Graphics::SetQuality(2);
    Model model = AddModel({-3, 0, 10});
    // The group counts as one caster, not as its four parts.
    EXPECT_EQ(Frame().shadowCasters, 1);
    // All four parts are changed together. Changing just some would split them from the group and
    // leave casters behind.
    for (MeshRenderer* part : model.parts) part->castShadows = false;
    EXPECT_EQ(Frame().shadowCasters, 0);
}

TEST_F(NullRendererTest, ShadowsFollowTheQualityAndTheLight) {
    AddBox({0, 0, 10});
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    struct Case {
        int quality;
        bool lightCasts;
        bool expectShadows;
    };
    // All cases share one scene, and quality and light carry over from one pass to the next, so
    // both are set each time. Shadows need both: quality 0 turns them off even for a casting
    // light, and a light that does not cast has none even at quality 2.
    for (Case c :
         {Case{0, true, false}, Case{1, true, true}, Case{2, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) +
                     (c.lightCasts ? ", casting" : ", not casting"));
        Graphics::SetQuality(c.quality);
        light->shadows = c.lightCasts;
        const FrameStats& stats = Frame();
        // The light itself must still be reported when its shadows are off.
        EXPECT_TRUE(stats.light);
        EXPECT_EQ(stats.shadows, c.expectShadows);
        EXPECT_EQ(stats.shadowCasters, c.expectShadows ? 1 : 0);
        // The pass list is searched as well, so that the shadow pass is shown to be skipped when
        // there are no shadows, not just to run with no casters.
        bool shadowPass =
            std::find(stats.passes.begin(), stats.passes.end(), "shadow") != stats.passes.end();
        EXPECT_EQ(shadowPass, c.expectShadows);
    }
}

TEST_F(NullRendererTest, InstancesCostOneCallPerBatchAndVegetationThinsWithQuality) {
    Object* forest = Object::Create("Forest");
    auto* trees = forest->AddComponent<InstancedMeshRenderer>([](InstancedMeshRenderer& r) {
        r.mesh = Mesh::Cylinder(1.0f, 0.0f, 3.0f, 6);
        r.material = Material::Make("Standard");
        r.vegetation = true;
        // Copies stand 40 to a row in 25 rows, x from -20 to 19 and z from 20 to 44. Copy 85 is at
        // x = -15, z = 22. All are in view, so thinning alone can lower the count.
        for (int i = 0; i < 1000; ++i)
            r.Add({static_cast<float>(i % 40) - 20.0f, 0.0f, 20.0f + static_cast<float>(i / 40)});
    });
    // Starts below any possible count, so the first quality passes the growth check whatever it
    // draws.
    int previous = -1;
    for (int quality = Graphics::kLowest; quality <= Graphics::kHighest; ++quality) {
        Graphics::SetQuality(quality);
        const FrameStats& stats = Frame();
        float density = Graphics::Level(quality).vegetationDensity;
        EXPECT_EQ(stats.instancedBatches, 1);
        // Thinning need not hit the density exactly, so 50 copies either way are allowed. The
        // check below is strict: each quality must draw more copies than the one before.
        EXPECT_NEAR(stats.instances, 1000 * density, 1000 * 0.05) << "quality " << quality;
        EXPECT_GT(stats.instances, previous);
        previous = stats.instances;
    }
    // Copies that are not vegetation are never thinned, so even the lowest quality must draw all
    // 1000.
    trees->vegetation = false;
    Graphics::SetQuality(Graphics::kLowest);
    EXPECT_EQ(Frame().instances, 1000);
}

TEST_F(NullRendererTest, LinearFogClosesInBeforeTheDrawDistance) {
    auto* settings =
        Object::Create("Environment")->AddComponent<RenderSettings>([](RenderSettings& r) {
            r.fogMode = FogMode::Linear;
            r.fogStart = 100.0f;
            r.fogEnd = 500.0f;
        });
    engine_.Frame(kFrame);
    Camera& camera = *camera_->GetComponent<Camera>();
    // Set far enough out that the quality's draw distance, not the camera, decides where the view
    // ends at each level.
    camera.farClipPlane = 1000.0f;
    for (int quality = Graphics::kLowest; quality <= Graphics::kHighest; ++quality) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        const float reach = Graphics::Level(quality).drawDistance;
        RenderPlan plan;
        // The plan is built directly, without a renderer, because the test reads the far plane and
        // fog it settles on rather than the frame's counts.
        plan.Build(camera, {320, 180}, Graphics::Level(quality), engine_.GetService<RenderWorld>(),
                   {}, 0.0f);
        EXPECT_FLOAT_EQ(plan.view.farPlane, reach);
        // Thick by the cut, and starting as far in as before, in proportion.
        EXPECT_LE(plan.environment.fogEnd, reach);
        // The scene's fog starts at 100 / 500 = 0.2 of its end, and pulling it in must keep that
        // share. A fog end of 250, for example, goes with a start of 50.
        EXPECT_NEAR(plan.environment.fogStart / plan.environment.fogEnd, 0.2f, 1e-4f);
    }
    // Fog that is already thick within reach is left as the scene set it.
    settings->fogEnd = 120.0f;
    RenderPlan plan;
    plan.Build(camera, {320, 180}, Graphics::Level(Graphics::kLowest),
               engine_.GetService<RenderWorld>(), {}, 0.0f);
    // Compared exactly, since untouched values go through no arithmetic.
    EXPECT_EQ(plan.environment.fogStart, 100.0f);
    EXPECT_EQ(plan.environment.fogEnd, 120.0f);
}

TEST_F(NullRendererTest, APlantTheCameraStandsInIsLeftOutOfTheViewButNotOfTheShadows) {
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    sun->AddComponent<DirectionalLight>();
    Graphics::SetQuality(Graphics::kHighest);
    const auto mesh = Mesh::Sphere(2.0f, 8, 6);
    // An index list holds three entries per triangle.
    const std::int64_t perCopy = static_cast<std::int64_t>(mesh->indices.size() / 3);
    struct Drawn {
        int instances;
        std::int64_t triangles;
    };
    std::vector<Drawn> drawn;
    for (bool vegetation : {true, false}) {
        Object* holder = Object::Create("Copies");
        holder->AddComponent<InstancedMeshRenderer>([&](InstancedMeshRenderer& r) {
            r.mesh = mesh;
            r.material = Material::Make("Standard");
            r.vegetation = vegetation;
            // About 0.7 from the camera, which puts the camera inside the sphere.
            r.Add({0.5f, 0.0f, 0.5f});  // round the camera at the origin
            r.Add({0.0f, 0.0f, 12.0f});
        });
        const FrameStats& stats = Frame();
        // The two numbers are copied out because the next pass's frame replaces the counts.
        drawn.push_back({stats.instances, stats.triangles});
        Destroy(holder);
    }
    // Plants: one copy in view; rocks: both. Both copies cast shadows either way.
    EXPECT_EQ(drawn[0].instances, 1);
    EXPECT_EQ(drawn[1].instances, 2);
    // Triangles include those drawn for shadows. A difference of one copy means the near plant is
    // missing from the view alone; were it missing from the shadows too, the difference would be
    // two copies.
    EXPECT_EQ(drawn[1].triangles - drawn[0].triangles, perCopy);
}

// Copies are culled a cell at a time first: the cell tests may pass over what cannot be seen,
// never over a copy that can.
TEST_F(NullRendererTest, ACellOutOfViewDrawsNothingAndACopyInViewInAnyCellIsDrawn) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> copies;
        void (*change)(InstancedMeshRenderer&);
        int drawn;
    };
    // In the second case the copy at (9, 0, 1) is about 84 degrees off the view axis. It must be
    // culled by itself even though its cell passes.
    const Case cases[] = {
        {"a cell wholly behind the camera", {{1, 0, -25}, {4, 0, -28}, {-3, 0, -22}}, nullptr, 0},
        {"a cell partly in view: only the copy in view", {{2, 0, 8}, {9, 0, 1}}, nullptr, 1},
        {"a cell in view beside one behind", {{2, 0, 8}, {3, 0, 12}, {2, 0, -25}}, nullptr, 2},
        {"a copy moved into view in place",
         {{1, 0, -25}},
         [](InstancedMeshRenderer& r) {
             // Writing into `instances` bypasses `Add`, so `MarkChanged` has to follow to tell the
             // renderer that its copies have moved. The next case, which uses `Add`, needs no such
             // call.
             r.instances[0] = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10));
             r.MarkChanged();
         },
         1},
        {"a copy added in view after the first frame",
         {{1, 0, -25}},
         [](InstancedMeshRenderer& r) {
             r.Add({-2, 0, 15});
         },
         1},
        {"the whole forest moved into view by its object",
         {{1, 0, -25}, {4, 0, -28}},
         [](InstancedMeshRenderer& r) {
             // Copies are placed relative to the object, so z = -25 and -28 become 20 and 17, both
             // ahead of the camera.
             r.transform().SetPosition({0, 0, 45});
         },
         2},
    };
    Graphics::SetQuality(Graphics::kHighest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* holder = Object::Create("Forest");
        auto* forest = holder->AddComponent<InstancedMeshRenderer>([&](InstancedMeshRenderer& r) {
            r.mesh = Mesh::Sphere(0.5f, 6, 4);
            r.material = Material::Make("Standard");
            r.cellSize = 10.0f;
            for (const glm::vec3& at : c.copies) r.Add(at);
        });
        // A first frame runs with the copies where they started, so the change has to be noticed
        // by a renderer that has already drawn them.
        Frame();
        if (c.change) c.change(*forest);
        const FrameStats& stats = Frame();
        EXPECT_EQ(stats.instances, c.drawn);
        // When every copy is culled there must be no batch either, not a batch of none.
        EXPECT_EQ(stats.instancedBatches, c.drawn > 0 ? 1 : 0);
        Destroy(holder);
        Frame();
    }
}

TEST_F(NullRendererTest, ACellOutOfViewStillCastsItsShadowIntoIt) {
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({50, 0, 0});
    sun->AddComponent<DirectionalLight>();
    Graphics::SetQuality(Graphics::kHighest);
    Object::Create("Forest")->AddComponent<InstancedMeshRenderer>([](InstancedMeshRenderer& r) {
        r.mesh = Mesh::Cylinder(1.0f, 0.0f, 8.0f, 6);
        r.material = Material::Make("Standard");
        r.cellSize = 10.0f;
        r.Add({0, 0, -6});  // just behind the camera, its shadow falling ahead
    });
    const FrameStats& stats = Frame();
    // The view and the shadows are culled separately: the tree is out of the view but still counts
    // as a caster.
    EXPECT_EQ(stats.instances, 0);
    EXPECT_EQ(stats.shadowCasters, 1);
}

// Whatever the cells, the copies drawn are those that culling one by one would draw.
TEST_F(NullRendererTest, CullingByCellsDrawsTheCopiesCullingOneByOneWould) {
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({40, -30, 0});
    sun->AddComponent<DirectionalLight>();
    auto mesh = Mesh::Cylinder(1.2f, 0.0f, 4.0f, 6);
    auto* forest = Object::Create("Forest")->AddComponent<InstancedMeshRenderer>(
        [&](InstancedMeshRenderer& r) {
            r.mesh = mesh;
            r.material = Material::Make("Standard");
            r.vegetation = true;
            // The formulas scatter the copies over x and z from -190 to 190, the same way on every
            // run. Copy 10 lands at about x = 23.1, z = 14.7. The integer division `i / 7` shifts
            // z a further 13 every seventh copy, and the last argument cycles through 0.6, 0.8,
            // 1.0 and 1.2.
            for (int i = 0; i < 2000; ++i) {
                const float x = std::fmod(static_cast<float>(i) * 97.31f, 380.0f) - 190.0f;
                const float z =
                    std::fmod(static_cast<float>(i) * 57.17f + (i / 7) * 13.0f, 380.0f) - 190.0f;
                r.Add({x, 0.0f, z}, static_cast<float>(i) * 41.0f, 0.6f + 0.2f * (i % 4));
            }
        });
    // The camera stands inside the field, so copies lie on all sides and every heading leaves some
    // in view and some out of it.
    camera_->transform().SetPosition({10.0f, 12.0f, -40.0f});
    for (float heading : {0.0f, 70.0f, 160.0f, 250.0f}) {
        camera_->transform().SetEulerAngles({12.0f, heading, 0.0f});
        for (int quality = Graphics::kLowest; quality <= Graphics::kHighest; ++quality) {
            SCOPED_TRACE("heading " + std::to_string(heading) + ", quality " +
                         std::to_string(quality));
            Graphics::SetQuality(quality);
            forest->cellSize = 1e6f;  // one cell round all: every copy is tested on its own
            // Kept by value: the next `Frame()` would overwrite a reference, and the comparison
            // would be of one frame with itself.
            const FrameStats oneByOne = Frame();
            forest->cellSize = 24.0f;
            const FrameStats byCells = Frame();
            EXPECT_EQ(byCells.instances, oneByOne.instances);
            EXPECT_EQ(byCells.triangles, oneByOne.triangles);
            // These two bounds keep the test meaningful. If nothing or everything were drawn, the
            // counts would agree without any culling having been put to the test.
            EXPECT_GT(byCells.instances, 0);
            EXPECT_LT(byCells.instances, 2000);
        }
    }
}

// A copy kept at one density must be kept at every higher one, so raising the quality adds plants
// without taking others away. Comparing neighbouring densities is enough, because the rule carries
// along the sorted list.
TEST(InstancedMeshRenderer, DensityKeepsASubsetThatOnlyGrows) {
    const float densities[] = {0.0f, 0.2f, 0.35f, 0.65f, 1.0f};
    for (std::size_t i = 0; i < 5000; ++i) {
        for (std::size_t d = 1; d < std::size(densities); ++d) {
            if (InstancedMeshRenderer::KeptAtDensity(i, densities[d - 1])) {
                ASSERT_TRUE(InstancedMeshRenderer::KeptAtDensity(i, densities[d])) << "copy " << i;
            }
        }
    }
}

// Records what it was handed; writes into its destination when `writes`.
struct AfterRenderSpy : Component {
    bool writes = false;
    std::vector<std::string>* log = nullptr;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    Material tint{"Fullscreen/Tint"};
    // Writes through `log` without a null check, so every enabled spy must be given one before the
    // first frame. `source` stays null on a spy that was never called, which is how the disabled
    // one is recognised.
    void OnAfterRender(RenderTexture& from, RenderTexture* to) override {
        source = &from;
        destination = to;
        log->push_back(writes ? "writes" : "looks");
        if (writes) Graphics::Blit(from, to, &tint);
    }
};

TEST_F(NullRendererTest, CameraComponentsGetTheImageInTurnAndPostProcessingComesLast) {
    std::vector<std::string> log;
    // Makes the setup function for one spy. The inner lambda takes `writes` by value because the
    // outer call's parameter is gone by the time the inner one runs, while `log` outlives both.
    auto spy = [&log](bool writes) {
        return [&log, writes](AfterRenderSpy& s) {
            s.writes = writes;
            s.log = &log;
        };
    };
    auto* first = camera_->AddComponent<AfterRenderSpy>(spy(true));
    auto* looker = camera_->AddComponent<AfterRenderSpy>(spy(false));
    auto* second = camera_->AddComponent<AfterRenderSpy>(spy(true));
    auto* off = camera_->AddComponent<AfterRenderSpy>(spy(true));
    off->SetEnabled(false);
    camera_->AddComponent<PostProcessSettings>([](PostProcessSettings& p) { p.blurRadius = 4.0f; });
    Graphics::SetQuality(1);

    const FrameStats& stats = Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"writes", "looks", "writes"}));
    // What one component wrote is what the next is handed; one that writes nothing passes its
    // image on untouched.
    ASSERT_NE(first->destination, nullptr);
    EXPECT_EQ(looker->source, first->destination);
    EXPECT_EQ(second->source, first->destination);
    // `second` reads what `first` wrote, so it must be given another texture to write to; an image
    // cannot be read and written in the same blit.
    EXPECT_NE(second->destination, first->destination);
    EXPECT_EQ(off->source, nullptr);
    // The world is drawn at the quality's share of the screen.
    glm::vec2 expected = glm::round(glm::vec2(1920, 1080) * Graphics::Level(1).renderScale);
    // 1920 by 1080 is the full size before scaling. A render scale of 0.75, for example, would
    // give 1440 by 810.
    EXPECT_EQ(first->source->width(), static_cast<int>(expected.x));
    EXPECT_EQ(first->source->height(), static_cast<int>(expected.y));

    // Each hook is listed before the blit it makes, so the looking spy shows as an "afterRender"
    // with no blit behind it. The disabled spy leaves no entry.
    const std::vector<std::string> passes = {
        "camera",  // no light, so no shadow pass
        "afterRender",
        "blit:Fullscreen/Tint",
        "afterRender",
        "afterRender",
        "blit:Fullscreen/Tint",
        "afterRender",  // the post-processing settings' own hook, which does nothing
        "blit:Fullscreen/Blur",
        "blit:Fullscreen/Blur",
        "blit:Fullscreen/BloomExtract",
        "blit:Fullscreen/Blur",
        "blit:Fullscreen/Blur",
        "blit:Fullscreen/Composite",
    };
    EXPECT_EQ(stats.passes, passes);
    EXPECT_EQ(stats.afterRenderCalls, 4);  // three spies and the settings
    // Two tints from the writing spies and six blits of post-processing.
    EXPECT_EQ(stats.blits, 8);
}

TEST_F(NullRendererTest, ACameraWithATargetDrawsAtTheTargetsSizeAndCoversNoFrame) {
    // The camera is given a plain pointer to this local, so it has to live until the last frame
    // has run.
    RenderTexture portrait(128, 96);
    camera_->GetComponent<Camera>()->targetTexture = &portrait;
    auto* spy = camera_->AddComponent<AfterRenderSpy>([](AfterRenderSpy& s) {
        // Static so that it outlives the setup lambda; the spy writes to it later, during the
        // frame.
        static std::vector<std::string> log;
        s.log = &log;
    });
    Graphics::SetQuality(0);
    Frame();
    ASSERT_NE(spy->source, nullptr);
    // The target's full size, with no share taken off for the quality.
    EXPECT_EQ(spy->source->width(), 128);
    EXPECT_EQ(spy->source->height(), 96);
}

TEST_F(NullRendererTest, CountsParticlesAndTheQuadsOfBothKindsOfCanvas) {
    Object* dust = Object::Create("Dust");
    dust->transform().SetPosition({0, 0, 8});
    // No steady emission, one burst of 25 and a lifetime far longer than a frame, so exactly 25
    // particles are alive when counted.
    dust->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.emissionRate = 0.0f;
        p.burstCount = 25;
        p.lifetime = 10.0f;
    });

    Object* hud = Object::Create("Hud");
    hud->AddComponent<Canvas>();
    Object* label = Object::Create("Label", hud);
    label->AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {400, 40}; });
    label->AddComponent<Text>([](Text& t) { t.text = "AB <color=#ff0000>C</color>"; });
    Object* bar = Object::Create("Bar", hud);
    bar->AddComponent<RectTransform>();
    bar->AddComponent<Image>();

    Object* above = Object::Create("HealthBar");
    above->transform().SetPosition({0, 2, 10});
    // Brings the 160 by 18 canvas down to 1.6 by 0.18 in the world.
    above->transform().SetLocalScale(glm::vec3(0.01f));
    above->AddComponent<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.sizeDelta = {160, 18};
    });
    Object* fill = Object::Create("Fill", above);
    fill->AddComponent<RectTransform>();
    fill->AddComponent<Image>([](Image& i) { i.type = ImageType::Filled; });

    const FrameStats& stats = Frame();
    EXPECT_EQ(stats.particleSystems, 1);
    EXPECT_EQ(stats.particles, 25);
    EXPECT_EQ(stats.glyphs, 3);  // the space and the tags draw nothing
    // Three glyphs and the bar's image. The canvas in the world is counted apart, so its fill does
    // not appear here.
    EXPECT_EQ(stats.screenUiQuads, 4);
    EXPECT_EQ(stats.worldUiQuads, 1);
    EXPECT_EQ(stats.passes.back(), "screenUi");

    // A filled image at zero has no area and must add no quad at all.
    above->GetComponentInChildren<Image>()->SetFillAmount(0.0f);
    EXPECT_EQ(Frame().worldUiQuads, 0);
}

}  // namespace
}  // namespace engine
