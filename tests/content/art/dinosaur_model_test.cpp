/*
 * Builds dinosaur models and checks their parts, meshes, size, colours and poses by reading the
 * object tree, without drawing anything. Parts are found by name, and a pose is measured as the
 * angle between a joint's rotation now and at rest. The pose tests keep one order: build the model
 * under a root, add the rig, bind it, note the rest rotations, then advance in fixed steps. One
 * species table feeds several tests, so a new row is covered by each of them.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/art/DinosaurModel.h"
#include "content/prefabs/Dinosaur.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/creature/CreatureRig.h"
#include "support/Stage.h"

namespace {

using engine::Object;
using game::CreatureRig;
using game::SpeciesModel;

// Searches depth first below the given object, which is not itself compared, and returns the first
// match or null. A name used twice in one model would hide the later part.
Object* FindDeep(Object& in, const std::string& name) {
    for (engine::Transform* child : in.transform().children()) {
        Object& o = child->object();
        if (o.name == name) return &o;
        if (Object* found = FindDeep(o, name)) return found;
    }
    return nullptr;
}

// The two colours lie far apart, so the pattern test can tell main colour, darkened main colour
// and belly from one another by value.
SpeciesModel Model(const std::string& species, float size = 1.0f,
                   const std::string& pattern = "plain") {
    SpeciesModel m;
    m.species = species;
    m.size = size;
    m.primaryColor = {0.4f, 0.6f, 0.3f};
    m.secondaryColor = {0.9f, 0.85f, 0.7f};
    m.pattern = pattern;
    return m;
}

// Starts inside out, so the first point sets both corners. The lower limit is -max(), because
// min() for a float is the smallest positive number.
struct Box {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};
    glm::vec3 extent() const { return max - min; }
};

// Moves every vertex into world space before measuring, so the model's scale and the placing of
// its parts both count.
Box WorldBounds(Object& model) {
    Box box;
    for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>()) {
        const glm::mat4 m = r->object().transform().localToWorld();
        for (const glm::vec3& p : r->mesh->positions) {
            const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
    }
    return box;
}

// A quaternion and its negative are the same rotation, hence the abs. Rounding can push the dot
// product just above 1, where acos would give NaN, hence the min. A dot of 0.5 has an acos of 60
// degrees, so the rotations are 120 apart.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

class DinosaurModelTest : public ::testing::Test {
protected:
    stage::Stage stage;
};

// Each silhouette has to name its species, so each carries the parts that make it readable,
// and none of another species' signature parts.
struct SpeciesCase {
    const char* species;
    bool fourLegs;
    // Names that set the species apart, though species may share some: ArmL and ArmR stand in
    // three rows.
    std::vector<std::string> features;
};
const SpeciesCase kSpecies[] = {
    {"tyrannosaur", false, {"ArmL", "ArmR"}},
    {"ceratopsian", true, {"Frill", "HornL", "HornR", "NoseHorn"}},
    {"stegosaur", true, {"Plate0", "Plate4", "TailSpikes"}},
    {"sauropod", true, {"Neck1", "Neck2"}},
    {"spinosaur", false, {"Sail", "ArmL", "ArmR"}},
    {"ankylosaur", true, {"Armour", "TailClub"}},
    {"hadrosaur", true, {"Crest"}},
    {"raptor", false, {"ArmL", "ArmR", "FeatherArmL", "FeatherArmR", "FeatherTail"}},
};

TEST_F(DinosaurModelTest, EverySpeciesHasItsRigAndFeatures) {
    const std::vector<std::string> common = {"Body",       "Neck",       "Head",      "Jaw",
                                             "Tail0",      "Tail1",      "Tail2",     "LegBLUpper",
                                             "LegBLLower", "LegBRUpper", "LegBRLower"};
    for (const SpeciesCase& c : kSpecies) {
        SCOPED_TRACE(c.species);
        Object* model = game::BuildDinosaurModel(Model(c.species));
        ASSERT_EQ(model->name, "Model");
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.features.begin(), c.features.end());
        for (const std::string& name : expected) {
            Object* part = FindDeep(*model, name);
            // ASSERT stops here, since the lines below use the pointer.
            ASSERT_NE(part, nullptr) << name;
            auto* renderer = part->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << name;
            ASSERT_TRUE(renderer->mesh && renderer->material) << name;
            EXPECT_GT(renderer->mesh->triangleCount(), 0u) << name;
        }
        // One upper and one lower part, from opposite sides, stand for the front legs. They must
        // be absent on two-legged species as well as present on the others.
        EXPECT_EQ(FindDeep(*model, "LegFLUpper") != nullptr, c.fourLegs);
        EXPECT_EQ(FindDeep(*model, "LegFRLower") != nullptr, c.fourLegs);
        // The jaw hangs from the head, so it moves with it when the head lunges.
        EXPECT_EQ(FindDeep(*model, "Jaw")->parent(), FindDeep(*model, "Head"));

        // Features shared with another row are left out of the search below, or the tyrannosaur
        // would fail for having the raptor's arms.
        std::set<std::string> own(c.features.begin(), c.features.end());
        for (const SpeciesCase& other : kSpecies) {
            for (const std::string& name : other.features) {
                if (!own.count(name)) {
                    EXPECT_EQ(FindDeep(*model, name), nullptr) << name;
                }
            }
        }
    }
}

// Models of one look share their parts' meshes, each part the mesh of the same part of the
// first; another colour or pattern makes meshes of its own.
TEST_F(DinosaurModelTest, ModelsOfOneLookShareEachPartsMesh) {
    // Pairs each part's name with the address of its mesh, so comparing two lists checks for the
    // very same mesh and not for equal contents. The order of the parts has to match too.
    auto parts = [](Object& model) {
        std::vector<std::pair<std::string, const engine::Mesh*>> found;
        for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>()) {
            found.emplace_back(r->object().name, r->mesh.get());
        }
        return found;
    };
    for (const SpeciesCase& c : kSpecies) {
        SCOPED_TRACE(c.species);
        const auto first = parts(*game::BuildDinosaurModel(Model(c.species, 1.0f)));
        // Size is not part of the look, so a model 1.7 times as big must still use the first one's
        // meshes. The test destroys no model in between, so a reused address cannot pass for
        // sharing.
        const auto again = parts(*game::BuildDinosaurModel(Model(c.species, 1.7f)));
        EXPECT_EQ(again, first);
        SpeciesModel recoloured = Model(c.species, 1.0f);
        recoloured.primaryColor = {0.7f, 0.2f, 0.2f};
        const auto other = parts(*game::BuildDinosaurModel(recoloured));
        const auto spotted = parts(*game::BuildDinosaurModel(Model(c.species, 1.0f, "spots")));
        // The loop below indexes all three lists by the first one's length, so unequal lengths
        // have to stop the test here.
        ASSERT_EQ(other.size(), first.size());
        ASSERT_EQ(spotted.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(other[i].first, first[i].first);
            EXPECT_NE(other[i].second, first[i].second) << first[i].first;
            EXPECT_NE(spotted[i].second, first[i].second) << first[i].first;
        }
    }
}

TEST_F(DinosaurModelTest, BiggerSizeMakesABiggerAnimalStandingOnTheGround) {
    for (const SpeciesCase& c : kSpecies) {
        SCOPED_TRACE(c.species);
        const Box small = WorldBounds(*game::BuildDinosaurModel(Model(c.species, 1.0f)));
        const Box big = WorldBounds(*game::BuildDinosaurModel(Model(c.species, 2.5f)));
        // The slack is one per cent of the small animal: one 2 high must come out at 5, give or
        // take 0.02.
        EXPECT_NEAR(big.extent().y, small.extent().y * 2.5f, small.extent().y * 0.01f);
        EXPECT_NEAR(big.extent().z, small.extent().z * 2.5f, small.extent().z * 0.01f);
        // Feet on the ground, whatever the size; a 4 m animal is a few metres long.
        EXPECT_NEAR(small.min.y, 0.0f, 0.1f);
        // The allowance grows with the animal: 0.1 times 2.5 is 0.25.
        EXPECT_NEAR(big.min.y, 0.0f, 0.25f);
        EXPECT_GT(small.extent().z, 2.5f);
        EXPECT_LT(small.extent().z, 6.5f);
    }
}

TEST_F(DinosaurModelTest, PatternsDarkenFacetsAndTheBellyIsPale) {
    struct Case {
        const char* pattern;
        bool darkFacets;
    };
    // A belly pattern adds no dark facets, and the pale belly is expected with all four patterns,
    // plain included.
    for (const Case& c :
         {Case{"plain", false}, Case{"belly", false}, Case{"stripes", true}, Case{"spots", true}}) {
        SCOPED_TRACE(c.pattern);
        const SpeciesModel m = Model("hadrosaur", 1.0f, c.pattern);
        Object* model = game::BuildDinosaurModel(m);
        const auto& mesh = *FindDeep(*model, "Body")->GetComponent<engine::MeshRenderer>()->mesh;
        bool dark = false, pale = false;
        for (const glm::vec4& colour : mesh.colors) {
            const glm::vec3 rgb(colour);
            // The limit of 0.8 falls between the full colour and the 0.55 shade, and all three
            // channels must be below it. For green, 0.6 darkens to 0.33, under the limit of 0.48.
            dark |= glm::all(glm::lessThan(rgb, m.primaryColor * 0.8f));
            pale |= glm::length(rgb - m.secondaryColor) < 1e-3f;
            // Allows three colours and nothing else: main, belly, and main at 0.55. A blend or a
            // new shade would fail here.
            EXPECT_TRUE(glm::length(rgb - m.primaryColor) < 1e-3f || rgb == m.secondaryColor ||
                        glm::length(rgb - m.primaryColor * 0.55f) < 1e-3f);
        }
        EXPECT_EQ(dark, c.darkFacets);
        EXPECT_TRUE(pale);
    }
}

// Each row drives the rig for a second and checks the pose it settles in.
TEST_F(DinosaurModelTest, RigPosesFollowWhatTheCreatureDoes) {
    // The drives below are filled by position: the third value is striking, the fourth dead and
    // the last the ground speed. A field added ahead of these would shift every row.
    struct Case {
        const char* what;
        CreatureRig::Drive drive;
        bool jawOpen;
        bool headDown;
        bool onItsSide;
        bool legsSwing;
    };
    // The dead row also sets striking, which shows that death wins: the jaw stays shut while the
    // body lies on its side.
    const Case cases[] = {
        {"standing", {0, 0, false, false, 0.0f}, false, false, false, false},
        {"walking", {1, 0, false, false, 4.0f}, false, false, false, true},
        {"running", {2, 0, false, false, 9.0f}, false, false, false, true},
        {"striking", {0, 0, true, false, 0.0f}, true, false, false, false},
        {"eating", {0, 5, false, false, 0.0f}, false, true, false, false},
        {"dead", {0, 0, true, true, 0.0f}, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* root = Object::Create("Dino");
        // Given a root, the builder hangs the model below it under the name Model, where the
        // lookup further down finds it.
        game::BuildDinosaurModel(Model("tyrannosaur"), root);
        auto* rig = root->AddComponent<CreatureRig>();
        rig->Bind();
        Object* model = root->Find("Model");
        // Rest rotations are read before the first Advance, since that may already move the
        // joints.
        const glm::quat jawRest = FindDeep(*model, "Jaw")->transform().localRotation();
        const glm::quat neckRest = FindDeep(*model, "Neck")->transform().localRotation();
        const glm::quat modelRest = model->transform().localRotation();
        Object* thigh = FindDeep(*model, "LegBLUpper");
        const glm::quat thighRest = thigh->transform().localRotation();
        float swing = 0.0f;
        for (int i = 0; i < 50; ++i) {
            rig->Advance(c.drive, 0.02f);
            // Keeps the widest angle of the whole run. A walking leg passes through its rest pose
            // again and again, so the last frame alone could look like standing still.
            swing = std::max(swing, DegreesBetween(thigh->transform().localRotation(), thighRest));
        }
        // The angle limits leave room for small movements: a jaw or neck that merely sways a
        // little does not count as open or lowered.
        EXPECT_EQ(
            DegreesBetween(FindDeep(*model, "Jaw")->transform().localRotation(), jawRest) > 20.0f,
            c.jawOpen);
        EXPECT_EQ(
            DegreesBetween(FindDeep(*model, "Neck")->transform().localRotation(), neckRest) > 20.0f,
            c.headDown);
        EXPECT_EQ(DegreesBetween(model->transform().localRotation(), modelRest) > 60.0f,
                  c.onItsSide);
        EXPECT_EQ(swing > 10.0f, c.legsSwing);
    }
}

TEST_F(DinosaurModelTest, JawShutsAgainWhenTheStrikeEnds) {
    Object* root = Object::Create("Dino");
    game::BuildDinosaurModel(Model("raptor"), root);
    auto* rig = root->AddComponent<CreatureRig>();
    rig->Bind();
    CreatureRig::Drive drive;
    drive.striking = true;
    // Ten steps of 0.02 s are 0.2 s, which must be enough to open the jaw nearly all the way, and
    // below to shut it again.
    for (int i = 0; i < 10; ++i) rig->Advance(drive, 0.02f);
    EXPECT_GT(rig->jawOpen(), 0.9f);
    drive.striking = false;
    for (int i = 0; i < 10; ++i) rig->Advance(drive, 0.02f);
    // Exactly zero, so the jaw has to arrive at shut and not just come ever closer to it.
    EXPECT_EQ(rig->jawOpen(), 0.0f);
}

TEST_F(DinosaurModelTest, AHitFlinchesTheHeadBackAndTheAnimalRecovers) {
    Object* root = Object::Create("Dino");
    game::BuildDinosaurModel(Model("ceratopsian"), root);
    auto* rig = root->AddComponent<CreatureRig>();
    rig->Bind();
    Object* head = FindDeep(*root, "Head");
    const glm::quat rest = head->transform().localRotation();
    CreatureRig::Drive drive;
    drive.hurt = true;
    // A single step of 20 ms must already show the flinch; the fifteen steps after it give the
    // head 0.3 s to come back.
    rig->Advance(drive, 0.02f);
    EXPECT_GT(DegreesBetween(head->transform().localRotation(), rest), 15.0f);
    drive.hurt = false;
    for (int i = 0; i < 15; ++i) rig->Advance(drive, 0.02f);
    EXPECT_LT(DegreesBetween(head->transform().localRotation(), rest), 0.5f) << "still flinching";
    // The dead take their blows without a flinch.
    drive.dead = drive.hurt = true;
    // The hurt flag was off in the steps before, so this is a new blow and not the tail of the
    // first one.
    rig->Advance(drive, 0.02f);
    EXPECT_EQ(rig->flinch(), 0.0f);
}

TEST_F(DinosaurModelTest, StrideRateFollowsGroundSpeed) {
    // Each speed gets a new animal and one short step, so both phases start from the same point
    // and doubling the speed can be read as doubling the phase.
    auto phaseAfter = [](float speed) {
        Object* root = Object::Create("Dino");
        game::BuildDinosaurModel(Model("ceratopsian"), root);
        auto* rig = root->AddComponent<CreatureRig>();
        rig->Bind();
        rig->Advance({1, 0, false, false, speed}, 0.05f);
        return rig->gaitPhase();
    };
    EXPECT_NEAR(phaseAfter(8.0f), 2.0f * phaseAfter(4.0f), 1e-4f);
}

TEST_F(DinosaurModelTest, PrefabCarriesTheModelAndTheRig) {
    game::EnemyKind kind;
    kind.name = "Trex";
    kind.model = Model("tyrannosaur", 1.5f);
    Object* enemy = game::BuildEnemyDinosaur(kind);
    ASSERT_NE(enemy->Find("Model"), nullptr);
    EXPECT_NE(enemy->GetComponent<CreatureRig>(), nullptr);
    // The size ends up as the scale of the model object, which is how animals of different sizes
    // can share meshes.
    EXPECT_FLOAT_EQ(enemy->Find("Model")->transform().localScale().y, 1.5f);
}

}  // namespace
