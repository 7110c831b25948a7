/*
 * Puts dinosaurs on a seeded test stage so that a test only has to set inputs, advance time and
 * look at the result. Spawn builds the object tree and its components and returns a Dino, a bundle
 * of pointers into that tree. RunSteps drives the stage's engine one kStep frame at a time, and
 * RunSeconds converts game time into such steps. Tests feed the player's controls through the
 * scripted input source, which they share with the stage.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/shared.h"
#include "support/Stage.h"

namespace creature_test {

/// One physics step per frame keeps step counts and game time in lockstep.
inline constexpr double kStep = 0.02;

/// A dinosaur as the prefabs lay it out: kinematic body, capsule hull, chest-high "HitTarget",
/// an inactive bite trigger "Attack", the controller, its legs and an animator.
struct Dino {
    // These are plain pointers: copying a Dino copies the handles, not the creature, and letting
    // one go out of scope leaves the creature on the stage.
    engine::Object* root = nullptr;
    game::shared* brain = nullptr;
    game::CreatureLocomotion* legs = nullptr;  // null when built without legs
    engine::Animator* animator = nullptr;
    engine::CapsuleCollider* hull = nullptr;
    engine::Object* bite = nullptr;

    glm::vec3 position() const { return root->transform().position(); }
};

struct DinoSpec {
    std::string name = "Dino";
    bool ai = false;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    bool legs = true;
};

class CreatureTest : public ::testing::Test {
protected:
    CreatureTest() { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    static Dino Spawn(const DinoSpec& spec) {
        Dino dino;
        dino.root = engine::Object::Create(spec.name);
        dino.root->tag = spec.ai ? "Enemy" : "Player";
        // The pose is set before the components are added, so none of them is ever attached to a
        // body at the wrong place.
        dino.root->transform().SetPosition(spec.position);
        dino.root->transform().SetEulerAngles({0.0f, spec.yaw, 0.0f});
        dino.root->AddComponent<engine::Rigidbody>([](auto& b) { b.isKinematic = true; });
        dino.hull = dino.root->AddComponent<engine::CapsuleCollider>([](auto& c) {
            c.radius = 0.5f;
            c.height = 2.0f;
            c.center = {0.0f, 1.0f, 0.0f};
        });
        engine::Object* chest = engine::Object::Create("HitTarget", dino.root);
        chest->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        dino.bite = engine::Object::Create("Attack", dino.root);
        dino.bite->transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
        dino.bite->AddComponent<engine::SphereCollider>([](auto& s) { s.isTrigger = true; });
        // Starts switched off, so a test that later sees it active knows that something turned it
        // on during the run.
        dino.bite->SetActive(false);
        dino.brain = dino.root->AddComponent<game::shared>([&](game::shared& s) {
            s.AI = spec.ai;
            s.hitTarget = chest;
        });
        if (spec.legs) {
            dino.legs = dino.root->AddComponent<game::CreatureLocomotion>(
                [&](game::CreatureLocomotion& l) { l.attackTrigger = dino.bite; });
        }
        dino.animator = dino.root->AddComponent<engine::Animator>([](engine::Animator& a) {
            a.AddState("Idle", 1.0f, true);
            a.AddState("Walk", 1.0f, true);
            a.AddState("Run", 1.0f, true);
            a.AddState("Bite", 0.8f, false, "Idle");
            a.AddState("Eat", 1.0f, true);
            a.AddState("Dead", 2.0f);
        });
        return dino;
    }

    /// Runs frames of one step each until `steps` physics steps have run.
    void RunSteps(int steps) {
        // Counts the steps the engine reports instead of assuming one per frame, so a frame that
        // runs no step does not shorten the run.
        for (int done = 0; done < steps;) {
            stage.engine().Frame(kStep);
            done += stage.engine().lastFrameSteps();
        }
    }
    // Adding 0.5 rounds to the nearest step: 0.5 s is 25 steps even if the division lands just
    // below 25.
    void RunSeconds(double seconds) { RunSteps(static_cast<int>(seconds / kStep + 0.5)); }

    stage::Stage stage{{.seed = 1234, .fixedDeltaTime = kStep}};
    // Has to stay declared after the stage: members are initialised in declaration order, so the
    // source is looked up once the stage exists.
    engine::ScriptedInput& input = engine::Input::System().Source<engine::ScriptedInput>();
};

// Drops the height. World z ends up in the result's y, which is what the heading checks compare.
inline glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace creature_test
