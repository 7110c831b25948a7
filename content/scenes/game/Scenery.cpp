/*
 * Decides where the island's trees, bushes and rocks stand, then turns that list into instanced
 * renderers. Scattering draws from one seeded generator and tests each random point against water,
 * height, cleared places and slope, so the same island, rules and seed give the same list.
 * Building only reads the list: it makes one mesh and one renderer per kind and adds the matching
 * items to it. Every draw moves the generator on, so adding, dropping or reordering one changes
 * everything placed after it.
 */
#include "content/scenes/game/Scenery.h"

#include <cmath>
#include <memory>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "content/island/Island.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game::scene {
namespace {

// mt19937's output is fixed by the standard, unlike the library's distributions, so the
// island looks the same on every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : rng_(seed) {}
    // Keeps the top 24 of the 32 bits, as many as a float holds exactly, and divides by 2^24. The
    // result runs from 0 up to 16777215/16777216 and never reaches 1.
    float Unit() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::mt19937 rng_;
};

// Steepness as rise over run, from the height difference across two units on each axis. A rise of
// 2 along x and none along z gives 2 / 2 = 1, a 45 degree slope.
float Slope(const IslandShape& island, float x, float z) {
    constexpr float kStep = 1.0f;
    const float dx = island.HeightAt(x + kStep, z) - island.HeightAt(x - kStep, z);
    const float dz = island.HeightAt(x, z + kStep) - island.HeightAt(x, z - kStep);
    return std::sqrt(dx * dx + dz * dz) / (2.0f * kStep);
}

// A point exactly at the radius does not count as near, and an empty list clears nothing.
bool NearAny(glm::vec2 at, const std::vector<glm::vec2>& points, float radius) {
    for (const glm::vec2& p : points) {
        if (glm::distance(at, p) < radius) return true;
    }
    return false;
}

// Forest greens darken and warm a little from plant to plant; rocks only shift in grey.
glm::vec4 PlantTint(Dice& dice) {
    const float shade = dice.Range(0.82f, 1.12f);
    // A braced list is evaluated left to right, so red is always drawn before blue; plain function
    // arguments would leave that order to the compiler.
    return {shade * dice.Range(0.95f, 1.05f), shade, shade * dice.Range(0.85f, 1.0f), 1.0f};
}

glm::vec4 RockTint(Dice& dice) {
    const float grey = dice.Range(0.85f, 1.1f);
    return {grey, grey, grey * dice.Range(0.97f, 1.05f), 1.0f};
}

// Places up to `count` items of one sort by trying random points and dropping the unsuitable ones.
// With both flags false it places bushes. Tries stop at ten per item wanted, so 100 trees get at
// most 1000, and a crowded or steep island may end up with fewer than asked.
void Scatter(const IslandShape& island, Dice& dice, const std::vector<glm::vec2>& keepClear,
             const SceneryRules& rules, int count, bool isTree, bool isRock,
             std::vector<SceneryItem>& out) {
    const float reach = IslandShape::kHalfExtent - rules.edgeMargin;
    int placed = 0;
    for (int attempt = 0; attempt < count * 10 && placed < count; ++attempt) {
        // The braces matter here too: they fix x to be drawn before z.
        const glm::vec2 at{dice.Range(-reach, reach), dice.Range(-reach, reach)};
        const float heading = dice.Range(0.0f, 360.0f);
        // Drawn for every sort though only trees use it. Heading and pick come before the tests,
        // so a rejected point always costs four draws.
        const float pick = dice.Unit();
        if (InWater(island, at, rules.lakeMargin)) continue;
        const float height = island.HeightAt(at.x, at.y);
        if (height < rules.minHeight) continue;
        if (NearAny(at, keepClear, rules.startClearance)) continue;
        const float slope = Slope(island, at.x, at.y);
        // The tree limit holds for bushes as well; only rocks may stand on steeper ground.
        if (!isRock && slope > rules.maxTreeSlope) continue;

        SceneryItem item;
        item.position = {at.x, height, at.y};
        item.heading = heading;
        if (isTree) {
            // Pines climb the hills; the lowlands are mostly broadleaf.
            const float pineShare = glm::clamp((height - 6.0f) / 14.0f, 0.2f, 0.85f);
            // The share of pines follows height: 0.2 up to 8.8, 0.5 at 13, and 0.85 from 17.9
            // upwards.
            item.kind = pick < pineShare ? SceneryKind::Pine : SceneryKind::Broadleaf;
            item.scale = dice.Range(0.8f, 1.35f);
            item.tint = PlantTint(dice);
        } else if (isRock) {
            item.kind = SceneryKind::Rock;
            item.scale = dice.Range(0.5f, 1.8f);
            // Sunk a little so no rock floats on a slope.
            item.position.y -= 0.25f * item.scale;
            item.tint = RockTint(dice);
        } else {
            item.kind = SceneryKind::Bush;
            item.scale = dice.Range(0.7f, 1.3f);
            item.tint = PlantTint(dice);
        }
        out.push_back(item);
        ++placed;
    }
}

constexpr glm::vec4 kBark{0.42f, 0.29f, 0.18f, 1.0f};
constexpr glm::vec4 kPineGreen{0.16f, 0.38f, 0.20f, 1.0f};
constexpr glm::vec4 kLeafGreen{0.30f, 0.55f, 0.22f, 1.0f};
constexpr glm::vec4 kBushGreen{0.34f, 0.58f, 0.24f, 1.0f};
constexpr glm::vec4 kRockGrey{0.52f, 0.51f, 0.49f, 1.0f};

// Scales about the part's own origin first and moves it afterwards, so the offset is not scaled:
// with offset x 0.9 and scale 1.4, a point at x 1 lands at 2.3.
glm::mat4 At(const glm::vec3& offset, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), offset), scale);
}

std::shared_ptr<engine::Mesh> PineMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*engine::Mesh::Cylinder(0.28f, 0.2f, 2.0f, 6, kBark));
    // Three stacked cones, each narrower, read as a conifer from any distance.
    mesh->Append(*engine::Mesh::Cylinder(2.0f, 0.0f, 3.0f, 7, kPineGreen), At({0, 1.5f, 0}));
    mesh->Append(*engine::Mesh::Cylinder(1.6f, 0.0f, 2.6f, 7, kPineGreen), At({0, 3.0f, 0}));
    mesh->Append(*engine::Mesh::Cylinder(1.1f, 0.0f, 2.2f, 7, kPineGreen), At({0, 4.4f, 0}));
    return mesh;
}

std::shared_ptr<engine::Mesh> BroadleafMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*engine::Mesh::Cylinder(0.35f, 0.25f, 2.6f, 6, kBark));
    // One unit sphere serves all three clumps, each stretched and shifted by its own matrix.
    const auto crown = engine::Mesh::Sphere(1.0f, 8, 5, kLeafGreen);
    mesh->Append(*crown, At({0, 3.6f, 0}, {2.2f, 1.8f, 2.2f}));
    mesh->Append(*crown, At({0.9f, 3.1f, 0.4f}, {1.4f, 1.2f, 1.4f}));
    mesh->Append(*crown, At({-0.7f, 3.2f, -0.6f}, {1.3f, 1.1f, 1.3f}));
    return mesh;
}

std::shared_ptr<engine::Mesh> BushMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    const auto ball = engine::Mesh::Sphere(1.0f, 7, 4, kBushGreen);
    mesh->Append(*ball, At({0, 0.45f, 0}, {0.9f, 0.7f, 0.9f}));
    mesh->Append(*ball, At({0.6f, 0.35f, 0.2f}, {0.6f, 0.5f, 0.6f}));
    mesh->Append(*ball, At({-0.5f, 0.3f, -0.3f}, {0.55f, 0.45f, 0.55f}));
    return mesh;
}

std::shared_ptr<engine::Mesh> RockMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    const auto lump = engine::Mesh::Sphere(1.0f, 6, 4, kRockGrey);
    mesh->Append(*lump, At({0, 0.4f, 0}, {1.2f, 0.75f, 0.95f}));
    mesh->Append(*lump, At({0.7f, 0.25f, 0.3f}, {0.55f, 0.45f, 0.5f}));
    return mesh;
}

// Walks the whole list and keeps only its own kind, so a new SceneryKind needs its own call in
// BuildScenery or its items are not drawn.
void BuildKind(engine::Object* parent, const char* name, SceneryKind kind,
               std::shared_ptr<engine::Mesh> mesh,
               const std::shared_ptr<engine::Material>& material,
               const std::vector<SceneryItem>& items) {
    engine::Object* holder = engine::Object::Create(name, parent);
    holder->AddComponent<engine::InstancedMeshRenderer>([&](engine::InstancedMeshRenderer& r) {
        r.mesh = std::move(mesh);
        r.material = material;
        // Plants thin out at lower quality; rocks stay, since they shape the ground.
        r.vegetation = kind != SceneryKind::Rock;
        for (const SceneryItem& item : items) {
            if (item.kind == kind) r.Add(item.position, item.heading, item.scale, item.tint);
        }
    });
}

}  // namespace

// The margin widens lakes only; the sea is judged by ground height alone. A lake of radius 10 with
// margin 2 claims a point 11.5 from its centre, but not one at 12.
bool InWater(const IslandShape& island, glm::vec2 at, float margin) {
    if (island.HeightAt(at.x, at.y) < IslandShape::kSeaLevel) return true;
    for (const IslandLake& lake : island.lakes()) {
        if (glm::distance(at, lake.center) < lake.radius + margin) return true;
    }
    return false;
}

std::vector<SceneryItem> ScatterScenery(const IslandShape& island, std::uint32_t seed,
                                        const std::vector<glm::vec2>& keepClear,
                                        const SceneryRules& rules) {
    Dice dice(seed);
    std::vector<SceneryItem> items;
    // This is an upper bound, as each sort may fall short of its count.
    items.reserve(static_cast<std::size_t>(rules.trees + rules.bushes + rules.rocks));
    // All three passes share the dice, so changing the number of trees also moves the bushes and
    // rocks.
    Scatter(island, dice, keepClear, rules, rules.trees, true, false, items);
    Scatter(island, dice, keepClear, rules, rules.bushes, false, false, items);
    Scatter(island, dice, keepClear, rules, rules.rocks, false, true, items);
    return items;
}

void BuildScenery(engine::Object* parent, const std::vector<SceneryItem>& items) {
    auto material = engine::Material::Make("Standard");
    material->SetFloat("_Flat", 1.0f);
    BuildKind(parent, "Pines", SceneryKind::Pine, PineMesh(), material, items);
    BuildKind(parent, "Broadleaves", SceneryKind::Broadleaf, BroadleafMesh(), material, items);
    BuildKind(parent, "Bushes", SceneryKind::Bush, BushMesh(), material, items);
    BuildKind(parent, "Rocks", SceneryKind::Rock, RockMesh(), material, items);
}

}  // namespace game::scene
