#include "content/art/DinosaurModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using engine::Mesh;
using engine::Object;
using glm::mat4;
using glm::vec3;

// Proportions of a 4 m animal; `size` scales the whole model afterwards.
struct Shape {
    bool biped = false;
    float hip = 1.0f;  // height of the hip joint, and so the leg length
    float bodyLength = 1.5f;
    float bodyWidth = 0.5f;  // half widths and heights of the body ellipsoid
    float bodyHeight = 0.5f;
    float neckLength = 0.4f;
    float neckPitch = 20.0f;  // degrees above horizontal
    int neckSegments = 1;
    float headLength = 0.6f;
    float headHeight = 0.35f;
    float tailLength = 1.4f;
    float legRadius = 0.14f;
    float armLength = 0.3f;  // bipeds only
};

Shape ShapeOf(const std::string& species) {
    Shape s;
    if (species == "tyrannosaur") {
        s = {true, 1.2f, 1.4f, 0.45f, 0.55f, 0.45f, 30.0f, 1, 0.85f, 0.55f, 1.6f, 0.17f, 0.18f};
    } else if (species == "ceratopsian") {
        s = {false, 0.8f, 1.6f, 0.6f, 0.55f, 0.25f, 5.0f, 1, 0.7f, 0.45f, 0.9f, 0.15f, 0.0f};
    } else if (species == "stegosaur") {
        s = {false, 0.9f, 1.6f, 0.5f, 0.6f, 0.4f, -10.0f, 1, 0.4f, 0.25f, 1.4f, 0.14f, 0.0f};
    } else if (species == "sauropod") {
        s = {false, 1.1f, 1.5f, 0.55f, 0.55f, 2.1f, 55.0f, 3, 0.35f, 0.22f, 1.8f, 0.17f, 0.0f};
    } else if (species == "spinosaur") {
        s = {true, 1.1f, 1.4f, 0.4f, 0.45f, 0.5f, 28.0f, 1, 0.95f, 0.3f, 1.6f, 0.13f, 0.42f};
    } else if (species == "ankylosaur") {
        s = {false, 0.55f, 1.6f, 0.75f, 0.45f, 0.2f, 0.0f, 1, 0.45f, 0.3f, 1.2f, 0.15f, 0.0f};
    } else if (species == "hadrosaur") {
        s = {false, 1.0f, 1.5f, 0.45f, 0.5f, 0.5f, 40.0f, 1, 0.6f, 0.3f, 1.4f, 0.13f, 0.0f};
    } else if (species == "raptor") {
        s = {true, 0.8f, 1.0f, 0.28f, 0.32f, 0.4f, 45.0f, 1, 0.45f, 0.22f, 1.3f, 0.08f, 0.35f};
    }
    return s;
}

struct Palette {
    vec3 primary;
    vec3 secondary;
    std::string pattern;
};

const vec3 kBone{0.9f, 0.86f, 0.72f};
const vec3 kEye{0.05f, 0.04f, 0.03f};

float Hash(const glm::ivec3& cell) {
    unsigned h = static_cast<unsigned>(cell.x) * 73856093u ^
                 static_cast<unsigned>(cell.y) * 19349663u ^
                 static_cast<unsigned>(cell.z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Colours face by face, so the low-poly facets carry the markings: a pale underside, and
// darker stripes or spots laid out in model space (`origin` is where the part sits) so they run
// on across neighbouring parts.
void Paint(Mesh& mesh, const Palette& palette, const vec3& origin) {
    mesh.colors.assign(mesh.positions.size(), glm::vec4(palette.primary, 1.0f));
    const float bellyLine = palette.pattern == "belly" ? -0.1f : -0.45f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const vec3 c =
            origin + (mesh.positions[i[0]] + mesh.positions[i[1]] + mesh.positions[i[2]]) / 3.0f;
        vec3 n = mesh.normals.size() == mesh.positions.size() ? mesh.normals[i[0]] : vec3(0, 1, 0);
        vec3 colour = palette.primary;
        if (n.y < bellyLine) {
            colour = palette.secondary;
        } else if (palette.pattern == "stripes" && std::sin(c.z * 9.0f) > 0.35f) {
            colour = palette.primary * 0.55f;
        } else if (palette.pattern == "spots" && Hash(glm::ivec3(glm::floor(c * 5.0f))) < 0.22f) {
            colour = palette.primary * 0.55f;
        }
        for (std::uint32_t v : i) mesh.colors[v] = glm::vec4(colour, 1.0f);
    }
    mesh.MarkChanged();
}

std::shared_ptr<engine::Material> SkinMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Standard");
        m->SetFloat("_Flat", 1.0f);
        return m;
    }();
    return material;
}

mat4 At(const vec3& position, const vec3& scale = vec3(1.0f)) {
    return glm::scale(glm::translate(mat4(1.0f), position), scale);
}
mat4 Turned(const mat4& m, float degrees, const vec3& axis) {
    return glm::rotate(m, glm::radians(degrees), axis);
}
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(1.0f, 0.0f, 0.0f));
}

// Every dinosaur of one look has the same part meshes, so they are made for its first model
// and shared by the rest: a crowd of one kind holds one copy, is built faster, and the parts'
// objects lie close together in memory instead of between copies of their meshes.
struct Look {
    std::string species;
    vec3 primary, secondary;
    std::string pattern;
    friend bool operator<(const Look& a, const Look& b) {
        auto key = [](const Look& l) {
            return std::tie(l.species, l.primary.x, l.primary.y, l.primary.z, l.secondary.x,
                            l.secondary.y, l.secondary.z, l.pattern);
        };
        return key(a) < key(b);
    }
};

// The part meshes of the model being built, in the order its parts are made: recorded as they
// are made by the look's first model (`make`), taken from that record by the later ones, which
// build nothing.
struct PartMeshes {
    std::vector<std::shared_ptr<Mesh>>& meshes;
    bool make;
    std::size_t next = 0;
};
PartMeshes* building = nullptr;

// A part of the rig: an object with its own pivot, so the rig can turn it about its joint.
Object* Part(const char* name, Object* parent, const vec3& pivot, Mesh&& mesh,
             const Palette& palette, const vec3& origin) {
    Object* part = Object::Create(name, parent);
    part->transform().SetLocalPosition(pivot);
    std::shared_ptr<Mesh> shared;
    if (building && !building->make) {
        shared = building->meshes[building->next++];
    } else {
        shared = std::make_shared<Mesh>(std::move(mesh));
        if (shared->colors.empty()) Paint(*shared, palette, origin);
        if (building) building->meshes.push_back(shared);
    }
    part->AddComponent<engine::MeshRenderer>([&shared](engine::MeshRenderer& r) {
        r.mesh = shared;
        r.material = SkinMaterial();
    });
    return part;
}

// The pieces a part is built from, painted one palette at a time so horns and eyes keep their
// own colour next to the skin.
struct Builder {
    Mesh mesh;
    void Add(const std::shared_ptr<Mesh>& piece, const mat4& placement, const Palette& palette,
             const vec3& origin) {
        if (building && !building->make) return;  // the look's meshes are made already
        Mesh moved;
        moved.Append(*piece, placement);
        Paint(moved, palette, origin);
        mesh.Append(moved);
    }
};

Palette Solid(const vec3& colour) {
    return {colour, colour, "plain"};
}

// Cylinders grow along +Y; these turn them to the direction a limb or spike points.
const mat4 kDown = Turned(mat4(1.0f), 180.0f, {1, 0, 0});
const mat4 kForward = Turned(mat4(1.0f), 90.0f, {1, 0, 0});
const mat4 kBack = Turned(mat4(1.0f), -90.0f, {1, 0, 0});

}  // namespace

Object* BuildDinosaurModel(const SpeciesModel& model, Object* parent) {
    // Read only on the main thread, like every builder.
    static std::map<Look, std::vector<std::shared_ptr<Mesh>>> looks;
    auto [look, first] =
        looks.try_emplace({model.species, model.primaryColor, model.secondaryColor, model.pattern});
    PartMeshes meshes{look->second, first};
    building = &meshes;
    struct Done {
        ~Done() { building = nullptr; }
    } done;

    const Shape s = ShapeOf(model.species);
    const Palette skin{model.primaryColor, model.secondaryColor, model.pattern};
    // Display parts (plates, frills, sails, crests) in a warmer shade of the secondary colour.
    const Palette display{glm::mix(model.secondaryColor, vec3(0.78f, 0.32f, 0.2f), 0.4f),
                          model.secondaryColor, model.pattern == "spots" ? "spots" : "plain"};
    const std::string& sp = model.species;

    Object* root = Object::Create("Model", parent);
    root->transform().SetLocalScale(vec3(std::max(model.size, 0.1f)));

    // Body.
    const vec3 bodyAt{0.0f, s.hip, 0.0f};
    const float halfLength = s.bodyLength * 0.5f;
    Builder body;
    body.Add(Mesh::Sphere(1.0f, 12, 8), At({}, {s.bodyWidth, s.bodyHeight, halfLength}), skin,
             bodyAt);
    Object* bodyPart = Part("Body", root, bodyAt, std::move(body.mesh), skin, bodyAt);

    // Neck, in one or more segments, pitched up; the head is levelled again at its end.
    Object* neckParent = bodyPart;
    vec3 neckOrigin = bodyAt + vec3(0.0f, s.bodyHeight * 0.3f, halfLength * 0.8f);
    vec3 pivot{0.0f, s.bodyHeight * 0.3f, halfLength * 0.8f};
    const float segment = s.neckLength / static_cast<float>(s.neckSegments);
    float radius = std::min(s.bodyHeight, s.bodyWidth) * 0.55f;
    const char* neckNames[] = {"Neck", "Neck1", "Neck2"};
    for (int i = 0; i < s.neckSegments; ++i) {
        const float end = radius * (s.neckSegments > 1 ? 0.75f : 0.7f);
        Builder neck;
        neck.Add(Mesh::Cylinder(radius, end, segment + radius * 0.3f, 8), kForward, skin,
                 neckOrigin);
        Object* part =
            Part(neckNames[i], neckParent, pivot, std::move(neck.mesh), skin, neckOrigin);
        part->transform().SetLocalRotation(Pitch(i == 0 ? -s.neckPitch : 0.0f));
        neckParent = part;
        pivot = {0.0f, 0.0f, segment};
        neckOrigin += vec3(0.0f, 0.0f, segment);
        radius = end;
    }

    // Head and the separate lower jaw, hinged at the back of the mouth.
    const float headWidth = std::max(s.headHeight * 0.8f, radius * 1.3f);
    Builder head;
    head.Add(Mesh::Sphere(1.0f, 10, 6),
             At({0.0f, s.headHeight * 0.12f, s.headLength * 0.42f},
                {headWidth * 0.5f, s.headHeight * 0.45f, s.headLength * 0.55f}),
             skin, neckOrigin);
    for (float side : {-1.0f, 1.0f}) {
        head.Add(Mesh::Sphere(s.headHeight * 0.09f, 6, 4),
                 At({side * headWidth * 0.42f, s.headHeight * 0.3f, s.headLength * 0.35f}),
                 Solid(kEye), neckOrigin);
    }
    Object* headPart = Part("Head", neckParent, pivot, std::move(head.mesh), skin, neckOrigin);
    headPart->transform().SetLocalRotation(Pitch(s.neckSegments > 0 ? s.neckPitch : 0.0f));

    Builder jaw;
    jaw.Add(Mesh::Box({headWidth * 0.8f, s.headHeight * 0.22f, s.headLength * 0.85f}),
            At({0.0f, -s.headHeight * 0.1f, s.headLength * 0.42f}), skin, neckOrigin);
    for (float side : {-1.0f, 1.0f}) {
        jaw.Add(Mesh::Cylinder(s.headHeight * 0.05f, 0.0f, s.headHeight * 0.14f, 4),
                At({side * headWidth * 0.3f, 0.0f, s.headLength * 0.7f}), Solid(kBone), neckOrigin);
    }
    Part("Jaw", headPart, {0.0f, -s.headHeight * 0.12f, s.headLength * 0.05f}, std::move(jaw.mesh),
         skin, neckOrigin);

    // Tail, three tapering segments so it can sway.
    Object* tailParent = bodyPart;
    vec3 tailPivot{0.0f, s.bodyHeight * 0.1f, -halfLength * 0.85f};
    vec3 tailOrigin = bodyAt + tailPivot;
    const float tailSegment = s.tailLength / 3.0f;
    float tailRadius = s.bodyHeight * 0.6f;
    const char* tailNames[] = {"Tail0", "Tail1", "Tail2"};
    Object* tailTip = nullptr;
    for (int i = 0; i < 3; ++i) {
        const float end = i == 2 ? tailRadius * 0.15f : tailRadius * 0.62f;
        Builder tail;
        tail.Add(Mesh::Cylinder(tailRadius, end, tailSegment + tailRadius * 0.2f, 8), kBack, skin,
                 tailOrigin);
        tailTip = Part(tailNames[i], tailParent, tailPivot, std::move(tail.mesh), skin, tailOrigin);
        tailTip->transform().SetLocalRotation(Pitch(i == 0 ? -6.0f : -3.0f));
        tailParent = tailTip;
        tailPivot = {0.0f, 0.0f, -tailSegment};
        tailOrigin += vec3(0.0f, 0.0f, -tailSegment);
        tailRadius = end;
    }

    // Legs: upper and lower halves, each hanging from its joint; feet reach the ground.
    auto leg = [&](const char* upperName, const char* lowerName, const char* footName,
                   const vec3& hip, float thick) {
        const float half = hip.y * 0.5f;
        Builder upper;
        upper.Add(Mesh::Cylinder(thick * 1.45f, thick, half + thick * 0.3f, 7), kDown, skin, hip);
        Object* thigh = Part(upperName, root, hip, std::move(upper.mesh), skin, hip);
        Builder lower;
        lower.Add(Mesh::Cylinder(thick, thick * 0.8f, half, 6), kDown, skin, hip);
        lower.Add(Mesh::Box({thick * 2.2f, thick * 0.6f, thick * 3.0f}),
                  At({0.0f, -half + thick * 0.3f, thick * 0.8f}), skin, hip);
        Object* shin =
            Part(lowerName, thigh, {0.0f, -half, 0.0f}, std::move(lower.mesh), skin, hip);
        // The sole, under the ankle: where the rig plants the foot and the ground is felt.
        Object* sole = Object::Create(footName, shin);
        sole->transform().SetLocalPosition({0.0f, -half, 0.0f});
    };
    const float legSide = s.bodyWidth * 0.72f;
    const float backZ = s.biped ? -halfLength * 0.1f : -halfLength * 0.55f;
    leg("LegBLUpper", "LegBLLower", "FootBL", {-legSide, s.hip, backZ}, s.legRadius);
    leg("LegBRUpper", "LegBRLower", "FootBR", {legSide, s.hip, backZ}, s.legRadius);
    if (!s.biped) {
        const float frontThick = s.legRadius * (sp == "hadrosaur" ? 0.7f : 0.9f);
        leg("LegFLUpper", "LegFLLower", "FootFL", {-legSide, s.hip, halfLength * 0.6f}, frontThick);
        leg("LegFRUpper", "LegFRLower", "FootFR", {legSide, s.hip, halfLength * 0.6f}, frontThick);
    } else {
        for (float side : {-1.0f, 1.0f}) {
            const vec3 shoulder{side * s.bodyWidth * 0.75f, -s.bodyHeight * 0.2f,
                                halfLength * 0.6f};
            Builder arm;
            arm.Add(Mesh::Cylinder(s.legRadius * 0.45f, s.legRadius * 0.3f, s.armLength, 5),
                    Turned(mat4(1.0f), 140.0f, {1, 0, 0}), skin, bodyAt + shoulder);
            Object* armPart = Part(side < 0 ? "ArmL" : "ArmR", bodyPart, shoulder,
                                   std::move(arm.mesh), skin, bodyAt + shoulder);
            if (sp == "raptor") {
                Builder fin;
                fin.Add(Mesh::Box({0.02f, s.armLength * 0.9f, s.armLength * 0.45f}),
                        Turned(At({0.0f, -s.armLength * 0.35f, -s.armLength * 0.45f}), 40.0f,
                               {1, 0, 0}),
                        display, bodyAt + shoulder);
                Part(side < 0 ? "FeatherArmL" : "FeatherArmR", armPart, {}, std::move(fin.mesh),
                     display, bodyAt + shoulder);
            }
        }
    }

    // The features the species is recognised by.
    if (sp == "ceratopsian") {
        Builder frill;
        frill.Add(Mesh::Cylinder(s.headHeight * 1.1f, s.headHeight * 1.2f, 0.06f, 10),
                  Turned(mat4(1.0f), -60.0f, {1, 0, 0}), display, neckOrigin);
        Part("Frill", headPart, {0.0f, s.headHeight * 0.35f, 0.0f}, std::move(frill.mesh), display,
             neckOrigin);
        for (float side : {-1.0f, 1.0f}) {
            Builder horn;
            horn.Add(Mesh::Cylinder(0.06f, 0.0f, 0.5f, 5), Turned(mat4(1.0f), 65.0f, {1, 0, 0}),
                     Solid(kBone), neckOrigin);
            Part(side < 0 ? "HornL" : "HornR", headPart,
                 {side * headWidth * 0.3f, s.headHeight * 0.45f, s.headLength * 0.3f},
                 std::move(horn.mesh), Solid(kBone), neckOrigin);
        }
        Builder nose;
        nose.Add(Mesh::Cylinder(0.05f, 0.0f, 0.22f, 5), Turned(mat4(1.0f), 30.0f, {1, 0, 0}),
                 Solid(kBone), neckOrigin);
        Part("NoseHorn", headPart, {0.0f, s.headHeight * 0.3f, s.headLength * 0.8f},
             std::move(nose.mesh), Solid(kBone), neckOrigin);
    } else if (sp == "stegosaur") {
        const char* names[] = {"Plate0", "Plate1", "Plate2", "Plate3", "Plate4"};
        for (int i = 0; i < 5; ++i) {
            const float t = static_cast<float>(i) / 4.0f;  // tail end to shoulders
            const float height = 0.28f + 0.22f * std::sin(t * 3.14159f);
            Builder plate;
            plate.Add(Mesh::Box({0.05f, height, height}), Turned(mat4(1.0f), 45.0f, {1, 0, 0}),
                      display, bodyAt);
            Part(names[i], bodyPart,
                 {0.0f, s.bodyHeight * 0.92f, glm::mix(-halfLength * 0.75f, halfLength * 0.55f, t)},
                 std::move(plate.mesh), display, bodyAt);
        }
        Builder spikes;
        for (float side : {-1.0f, 1.0f}) {
            for (float along : {0.2f, 0.55f}) {
                spikes.Add(
                    Mesh::Cylinder(0.05f, 0.0f, 0.45f, 5),
                    Turned(Turned(At({0.0f, 0.0f, -tailSegment * along}), side * -55.0f, {0, 0, 1}),
                           -25.0f, {1, 0, 0}),
                    Solid(kBone), tailOrigin);
            }
        }
        Part("TailSpikes", tailTip, {}, std::move(spikes.mesh), Solid(kBone), tailOrigin);
    } else if (sp == "spinosaur") {
        Builder sail;
        sail.Add(Mesh::Cylinder(0.6f, 0.6f, 0.05f, 12),
                 Turned(At({0.025f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.25f}), 90.0f, {0, 0, 1}), display,
                 bodyAt);
        Part("Sail", bodyPart, {0.0f, s.bodyHeight * 0.55f, 0.0f}, std::move(sail.mesh), display,
             bodyAt);
    } else if (sp == "ankylosaur") {
        // Bony plates: the skin's colour gone dull and pale, pocked with darker scutes.
        const Palette plates{glm::mix(model.primaryColor, kBone, 0.35f) * 0.85f,
                             model.primaryColor * 0.7f, "spots"};
        Builder armour;
        armour.Add(Mesh::Sphere(1.0f, 10, 5),
                   At({0.0f, s.bodyHeight * 0.25f, 0.0f},
                      {s.bodyWidth * 1.08f, s.bodyHeight * 0.8f, halfLength * 1.04f}),
                   plates, bodyAt);
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < 4; ++i) {
                const float z = glm::mix(-halfLength * 0.7f, halfLength * 0.7f, i / 3.0f);
                armour.Add(Mesh::Cylinder(0.07f, 0.0f, 0.22f, 4),
                           Turned(At({side * s.bodyWidth * 1.0f, s.bodyHeight * 0.1f, z}),
                                  side * -80.0f, {0, 0, 1}),
                           Solid(kBone), bodyAt);
            }
        }
        Part("Armour", bodyPart, {}, std::move(armour.mesh), plates, bodyAt);
        Builder club;
        club.Add(Mesh::Sphere(1.0f, 8, 5), At({}, {0.3f, 0.18f, 0.22f}), Solid(kBone), tailOrigin);
        Part("TailClub", tailTip, {0.0f, 0.0f, -tailSegment}, std::move(club.mesh), Solid(kBone),
             tailOrigin);
    } else if (sp == "hadrosaur") {
        Builder crest;
        crest.Add(Mesh::Cylinder(0.1f, 0.03f, 0.6f, 6), Turned(mat4(1.0f), -60.0f, {1, 0, 0}),
                  display, neckOrigin);
        Part("Crest", headPart, {0.0f, s.headHeight * 0.45f, s.headLength * 0.3f},
             std::move(crest.mesh), display, neckOrigin);
    } else if (sp == "raptor") {
        Builder fan;
        fan.Add(Mesh::Box({0.35f, 0.02f, 0.4f}), At({0.0f, 0.0f, -tailSegment * 0.7f}), display,
                tailOrigin);
        Part("FeatherTail", tailTip, {}, std::move(fan.mesh), display, tailOrigin);
    }
    // Every part shares the skin material, so the whole posed model is one draw.
    root->AddComponent<engine::MeshGroup>();
    return root;
}

}  // namespace game
