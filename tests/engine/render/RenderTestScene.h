/*
 * Builds a fixed scene out of engine objects, the same on each call, so that pictures of it can be
 * compared. BuildScene makes the terrain first, because the box and the trees ask it for the
 * ground's height and the lake keeps a pointer to it as its seabed. MakeDay sets the environment
 * during the build; MakeNight is applied afterwards to the settings and light handed back in
 * SceneParts. Callers have an Engine in place before building.
 */
#pragma once

// A small island scene for the renderer's tests: terrain with a lake, a lit box, a few trees,
// a light, an environment and a camera looking at it all.

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/physics/Terrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::test {

// Plain pointers to what tests change later. The struct frees nothing, and the pointers are good
// only as long as the scene's objects live.
struct SceneParts {
    Object* camera = nullptr;
    Object* box = nullptr;
    Object* light = nullptr;
    RenderSettings* settings = nullptr;
    InstancedMeshRenderer* trees = nullptr;
};

// Gentle waves of up to 3 either side of height 2, minus a round bowl 5 deep centred on (-25, 30).
// At that centre the ground lies at about -3.2, some 4 units below the lake's surface at 0.8.
inline float HillHeight(float x, float z) {
    return 3.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 2.0f -
           5.0f * std::exp(-((x + 25) * (x + 25) + (z - 30) * (z - 30)) / 300.0f);
}

// Leaves the light alone, so calling it after MakeNight does not bring the sun's colour and
// strength back.
inline void MakeDay(RenderSettings& s) {
    s.skyTopColor = {0.25f, 0.50f, 0.88f};
    s.skyHorizonColor = {0.95f, 0.82f, 0.62f};
    s.ambientColor = {0.45f, 0.45f, 0.50f};
    s.fogColor = {0.90f, 0.82f, 0.70f};
    s.fogMode = FogMode::Linear;
    s.fogStart = 40.0f;
    s.fogEnd = 220.0f;
    s.stars = false;
}

// Keeps the fog mode and distances as they are, so it counts on MakeDay having set them.
inline void MakeNight(RenderSettings& s, DirectionalLight& moon) {
    s.skyTopColor = {0.01f, 0.02f, 0.08f};
    s.skyHorizonColor = {0.05f, 0.08f, 0.20f};
    s.ambientColor = {0.06f, 0.08f, 0.16f};
    s.fogColor = {0.04f, 0.06f, 0.14f};
    s.stars = true;
    moon.color = {0.55f, 0.65f, 1.0f};
    moon.intensity = 0.35f;
}

inline SceneParts BuildScene() {
    SceneParts parts;
    Object* ground = Object::Create("Ground");
    auto* terrain = ground->AddComponent<Terrain>([](Terrain& t) {
        // 81 samples a side make 80 cells of 2 units, so the ground runs from -80 to 80 on both
        // axes.
        t.width = t.depth = 81;
        t.cellSize = 2.0f;
        t.origin = {-80.0f, 0.0f, -80.0f};
        t.heights.resize(81 * 81);
        for (int z = 0; z < 81; ++z) {
            for (int x = 0; x < 81; ++x) {
                // Samples are stored row by row along x. The world position repeats origin and
                // cellSize by hand, so a change to either must be made here as well: x = 40 gives
                // -80 + 80 = 0.
                t.heights[z * 81 + x] = HillHeight(-80.0f + x * 2.0f, -80.0f + z * 2.0f);
            }
        }
    });
    // 80 cells in chunks of 20 make 4 × 4 chunks.
    ground->AddComponent<TerrainRenderer>([](TerrainRenderer& r) { r.chunkCells = 20; });

    Object* lake = Object::Create("Lake");
    // Centred over the bowl in HillHeight, so there is water of varying depth to draw.
    lake->transform().SetLocalPosition({-25.0f, 0.8f, 30.0f});
    lake->AddComponent<WaterSurface>([terrain](WaterSurface& w) {
        w.size = {70.0f, 70.0f};
        w.cellSize = 2.0f;
        w.deepDepth = 3.0f;
        w.seabed = terrain;
    });

    parts.box = Object::Create("Box");
    // The box is 3 high and centred on its origin, so half of that puts its base at ground level.
    // The ground there is about 1.84, which places the centre near 3.34.
    parts.box->transform().SetLocalPosition(
        {0.0f, terrain->SampleHeight(0.0f, 10.0f) + 1.5f, 10.0f});
    parts.box->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    parts.box->AddComponent<MeshRenderer>([](MeshRenderer& m) {
        m.mesh = Mesh::Box({3.0f, 3.0f, 3.0f}, {0.85f, 0.35f, 0.2f, 1.0f});
        m.material = Material::Make("Standard");
    });

    Object* forest = Object::Create("Trees");
    parts.trees = forest->AddComponent<InstancedMeshRenderer>([terrain](InstancedMeshRenderer& r) {
        auto mesh = Mesh::Cylinder(0.25f, 0.2f, 1.2f, 6, {0.45f, 0.3f, 0.2f, 1.0f});
        // The crown is merged into the trunk's mesh, so one instance draws a whole tree. Raised by
        // 1, it overlaps the top 0.2 of the trunk and leaves no gap.
        mesh->Append(*Mesh::Cylinder(1.4f, 0.0f, 3.5f, 7, {0.2f, 0.5f, 0.22f, 1.0f}),
                     glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        r.mesh = mesh;
        r.material = Material::Make("Standard");
        r.vegetation = true;
        // Five rows of eight: i % 8 picks the column and the integer division i / 8 the row. Tree
        // 10 is column 2, row 1, at x = 21, z = 11.
        for (int i = 0; i < 40; ++i) {
            float x = 12.0f + static_cast<float>(i % 8) * 4.5f,
                  z = 5.0f + static_cast<float>(i / 8) * 6.0f;
            // Angle and size come from i rather than from random numbers, so the forest is the
            // same on each build. Sizes run from 0.8 to 1.0.
            r.Add({x, terrain->SampleHeight(x, z), z}, static_cast<float>(i) * 37.0f,
                  0.8f + 0.05f * static_cast<float>(i % 5));
        }
    });

    // A health bar and a damage number over the box, and dust at its foot.
    Object* bar = Object::Create("HealthBar", parts.box);
    // Measured from the box's centre, so the bar floats 1.1 above its top and turns with it.
    bar->transform().SetLocalPosition({0.0f, 2.6f, 0.0f});
    // Canvas units become hundredths of a world unit: 260 × 70 shrinks to 2.6 × 0.7.
    bar->transform().SetLocalScale(glm::vec3(0.01f));
    bar->AddComponent<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.sizeDelta = {260.0f, 70.0f};
    });
    // Shared by the background and the fill so that both cover exactly the same strip, the lower
    // 40 percent of the canvas. The label starts above it, at 45 percent.
    auto stretch = [](RectTransform& r) {
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {1.0f, 0.4f};
        r.sizeDelta = {0.0f, 0.0f};
    };
    Object* back = Object::Create("Background", bar);
    back->AddComponent<RectTransform>(stretch);
    back->AddComponent<Image>([](Image& i) { i.color = {0.1f, 0.1f, 0.1f, 0.8f}; });
    Object* fill = Object::Create("Fill", bar);
    fill->AddComponent<RectTransform>(stretch);
    fill->AddComponent<Image>([](Image& i) {
            i.color = {0.85f, 0.15f, 0.1f, 1.0f};
            i.type = ImageType::Filled;
        })
        ->SetFillAmount(0.6f);
    Object* label = Object::Create("Damage", bar);
    label->AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0.0f, 0.45f};
        r.anchorMax = {1.0f, 1.0f};
        r.sizeDelta = {0.0f, 0.0f};
    });
    label->AddComponent<Text>([](Text& t) {
        t.text = "-25";
        t.fontSize = 36;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = {1.0f, 0.85f, 0.2f, 1.0f};
    });
    Object* dust = Object::Create("Dust", parts.box);
    // Just above the box's base at -1.5 and slightly outside its side at z = -1.5, on the side
    // nearer the camera.
    dust->transform().SetLocalPosition({0.0f, -1.4f, -1.8f});
    dust->AddComponent<ParticleSystem>([](ParticleSystem& p) {
        // One burst and no steady flow. With a lifetime of 3 seconds the dust is still there after
        // the one or two frames the tests run.
        p.burstCount = 40;
        p.emissionRate = 0.0f;
        p.lifetime = 3.0f;
        p.startSpeed = 1.5f;
        p.spreadDegrees = 70.0f;
        p.startSize = 0.5f;
        p.endSize = 1.2f;
        p.startColor = {0.85f, 0.75f, 0.55f, 0.8f};
        p.endColor = {0.85f, 0.75f, 0.55f, 0.0f};
    });

    parts.light = Object::Create("Sun");
    parts.light->transform().SetEulerAngles({35.0f, -40.0f, 0.0f});
    parts.light->AddComponent<DirectionalLight>([](DirectionalLight& l) {
        l.color = {1.0f, 0.9f, 0.75f};
        l.intensity = 1.1f;
    });

    Object* environment = Object::Create("Environment");
    parts.settings = environment->AddComponent<RenderSettings>(MakeDay);

    parts.camera = Object::Create("Main Camera");
    parts.camera->tag = "MainCamera";
    parts.camera->transform().SetLocalPosition({0.0f, 14.0f, -22.0f});
    // The line of sight falls from height 14 to 2 over 40 units, passing z = 10 at 4.4, within the
    // box, so the box sits near the middle of the picture.
    parts.camera->transform().LookAt({0.0f, 2.0f, 18.0f});
    parts.camera->AddComponent<Camera>([](Camera& c) { c.fieldOfView = 60.0f; });
    return parts;
}

}  // namespace engine::test
