/*
 * Builds complete quest scenes in code, so that quest tests need no content files. A test sets the
 * quest description and hooks on its QuestWorld fixture and then calls Start, which registers
 * prefabs made from them and loads a scene assembled from a HUD, a camera rig, the manager and
 * optionally a spawner. Enemies placed in the quest and the templates under "Enemy/" come from the
 * same description, so they agree with each other. Settings changed after Start do not reach the
 * quest already registered. The fixture's accessors go through the game's global instances and are
 * usable only once the scene has loaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/TargetGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/GameManager.h"
#include "game/quest/NPCManager.h"
#include "game/quest/Quest.h"

namespace questtest {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kGameScene = "MainScene art";

// The name is what tests compare, through SpriteOf; the size only has to be something valid.
inline std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::Make(name, 8, 8);
}

// Children are counted in the order they were created, so the builders below fix the indexes that
// tests use. The child must exist.
inline engine::Object* ChildOf(engine::Object& parent, std::size_t index) {
    return &parent.transform().GetChild(index)->object();
}

// A missing object, component or text gives a placeholder instead of a crash, so a failed
// expectation prints a readable difference.
inline std::string TextOf(engine::Object* object) {
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text>";
}

// Also covers an image that has no sprite set yet, which reads the same as having no image at all.
inline std::string SpriteOf(engine::Object* object) {
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "<no sprite>";
}

/// The damage popup: a root whose child 0 carries the text.
inline engine::Prefab PopupPrefab() {
    return engine::Prefab([] {
        engine::Object* popup = engine::Object::Create("HitScore");
        engine::Object::Create("Label", popup)->AddComponent<engine::Text>();
        return popup;
    });
}

/// An effect with nothing on it but its name.
inline engine::Prefab EffectPrefab(std::string name) {
    // The name is captured by value because the prefab is used long after this call has returned.
    return engine::Prefab([name] { return engine::Object::Create(name); });
}

struct EnemySpec {
    // Names the root object and also forms the resource name "Enemy/" + kind and the sprite name
    // kind + "Pic". "Rex", for example, gives "Enemy/Rex" and "RexPic".
    std::string kind;
    glm::vec3 position{0.0f};
    float health = 100.0f;
    bool npc = false;
    bool lastInBoss = false;
    // The prefab handed to the enemy's biggerEnemy; empty unless a test sets one.
    engine::Prefab bigger{};
};

/// An enemy as the content lays one out, cut down to what quest play touches: the kind-named
/// root with body, hull, controller and game layer, a health bar, map and food markers and a
/// popup anchor.
inline engine::Object* MakeEnemy(const EnemySpec& spec, engine::Object* parent = nullptr) {
    engine::Object* root = engine::Object::Create(spec.kind, parent);
    root->tag = "Enemy";
    // Relative to the parent, if there is one. Inside a quest that is the Enemies object, which
    // sits at its default position, so the value is also the place in the world.
    root->transform().SetLocalPosition(spec.position);
    // A kinematic body is not moved by gravity or collisions, so an enemy does not fall in a scene
    // without ground.
    root->AddComponent<engine::Rigidbody>([](engine::Rigidbody& body) { body.isKinematic = true; });
    root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<game::shared>([&](game::shared& creature) {
        creature.AI = true;
        creature.Health = spec.health;
        creature.hitTarget = engine::Object::Create("HitTarget", root);
    });
    engine::Object* bar = engine::Object::Create("HealthBar", root);
    auto* fill = engine::Object::Create("Fill", bar)->AddComponent<engine::Image>();
    engine::Object* mapItem = engine::Object::Create("MapItem", root);
    mapItem->AddComponent<engine::HudNavElement>();
    engine::Object* food = engine::Object::Create("FoodItem", root);
    // The food marker starts hidden while the map marker starts visible, so a test can see the two
    // being switched.
    food->SetActive(false);
    engine::Object* popupAt = engine::Object::Create("HitScorePosition", root);
    popupAt->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // Comes last because its setup refers to the bar, the markers and the popup anchor made above.
    root->AddComponent<game::EnemyAiTutorial>([&](game::EnemyAiTutorial& enemy) {
        enemy.enemySprite = Picture(spec.kind + "Pic");
        enemy.biggerEnemy = spec.bigger;
        enemy.healthImage = fill;
        enemy.hitScorePrefab = PopupPrefab();
        enemy.hitScorePosition = popupAt;
        enemy.spawnParticle = EffectPrefab("TransformFlash");
        enemy.mapItem = mapItem;
        enemy.foodItem = food;
        enemy.fireEffect = EffectPrefab("Fire");
        enemy.isNPC = spec.npc;
        enemy.lastInBoss = spec.lastInBoss;
    });
    return root;
}

// Takes the description by value and keeps its own copy, so every instance is built anew from the
// same data, whatever happens to the caller's version.
inline engine::Prefab EnemyPrefab(EnemySpec spec) {
    return engine::Prefab([spec] { return MakeEnemy(spec); });
}

/// The player's dinosaur: root named after the species, body, hull, controller and vitals.
inline engine::Prefab PlayerPrefab(std::string species) {
    return engine::Prefab([species] {
        engine::Object* root = engine::Object::Create(species);
        root->tag = "Player";
        root->AddComponent<engine::Rigidbody>(
            [](engine::Rigidbody& body) { body.isKinematic = true; });
        root->AddComponent<engine::CapsuleCollider>();
        // Unlike MakeEnemy this leaves AI and Health at the component's defaults, since the player
        // is not driven by the computer.
        root->AddComponent<game::shared>([&](game::shared& creature) {
            creature.hitTarget = engine::Object::Create("HitTarget", root);
        });
        root->AddComponent<game::PlayerController>();
        return root;
    });
}

/// A store and an engine of its own for each test.
class Bare : public ::testing::Test {
protected:
    // The engine member is already constructed when this body runs, but no scene or object exists
    // yet, so everything a test creates sees the empty store.
    Bare() {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        engine::Log::SetEcho(false);
    }

    void Run(double seconds) { engine_.RunSeconds(seconds, kFrame); }
    void Frames(int count) { engine_.RunFrames(count, kFrame); }

    // A fixed seed makes the engine's random draws the same on each run.
    engine::Engine engine_{{.seed = 1234}};
};

struct QuestSpec {
    // Each entry is used twice: for an enemy placed in the quest, and for the template registered
    // under its kind.
    std::vector<EnemySpec> enemies;
    /// Away from the enemies, which stand at the origin unless placed.
    glm::vec3 start{0.0f, 0.0f, -30.0f};
    float startHeading = 0.0f;
    bool boss = false;
    bool bonus = false;
    int terrainSide = 0;
    /// Kinds whose "Enemy/" resource is left empty.
    std::vector<std::string> kindsWithoutTemplate;
};

/// The game scene in its real order (HUD, camera rig, GameManager, optional NPC spawner),
/// loaded for the quest set up in `quest`. The HUD has `kSlots` slots in each container.
class QuestWorld : public Bare {
protected:
    // Fixes how many slots each HUD container offers, so tests that walk the slots can rely on it.
    static constexpr int kSlots = 3;

    QuestSpec quest;
    // Part of the resource name, so 0 registers "Quests/Quest0". It has to be the quest that the
    // game will ask for.
    int questNumber = 0;
    std::vector<engine::Prefab> players{PlayerPrefab("Raptor")};
    // Runs after the player list is assigned, so it can replace that list as well as set other
    // fields.
    std::function<void(game::GameManager&)> tuneManager;
    /// Set to add an NPC spawner after the manager.
    std::function<void(engine::Object& scene, game::NPCManager&)> npcSpawner;

    void Start() {
        // The prefab below outlives this call, so it captures a copy and not the fixture's member.
        const QuestSpec spec = quest;
        engine::Resources::Register(
            "Quests/Quest" + std::to_string(questNumber), engine::Prefab([spec] {
                engine::Object* root = engine::Object::Create("Quest");
                engine::Object* start = engine::Object::Create("Start", root);
                start->transform().SetLocalPosition(spec.start);
                start->transform().SetLocalEulerAngles({0.0f, spec.startHeading, 0.0f});
                engine::Object* enemies = engine::Object::Create("Enemies", root);
                for (const EnemySpec& enemy : spec.enemies) MakeEnemy(enemy, enemies);
                // Added after the start point and the enemies exist, because its setup links to
                // both.
                root->AddComponent<game::Quest>([&](game::Quest& q) {
                    q.playerPosition = start;
                    q.enemiesTransform = enemies;
                    q.terrainSide = spec.terrainSide;
                    q.isBossLevel = spec.boss;
                    q.isBonusLevel = spec.bonus;
                });
                return root;
            }));
        // Two entries of the same kind share one resource name, so give them the same description
        // if the template matters to the test.
        for (const EnemySpec& enemy : spec.enemies) {
            engine::Resources::Register("Enemy/" + enemy.kind, EnemyPrefab(enemy));
        }
        // Has to come after the loop above, so that for a kind which is also placed in the quest
        // the empty prefab is the last one registered.
        for (const std::string& kind : spec.kindsWithoutTemplate) {
            engine::Resources::Register("Enemy/" + kind, engine::Prefab());
        }
        // The builder captures the fixture, so the scene may be loaded only while the fixture is
        // alive. Every load runs BuildScene again and refreshes the container pointers.
        engine::SceneManager::Register(kGameScene, [this] { BuildScene(); });
        // A failed assertion marks the test as failed but returns only from Start; the test body
        // goes on from there.
        ASSERT_TRUE(engine_.LoadSceneNow(kGameScene));
    }

    // These accessors look the instance up on each call instead of storing it, so they follow a
    // scene that is loaded again. They dereference without a check and therefore need a successful
    // Start.
    game::GameManager& gm() { return *game::GameManager::ins; }
    game::Quest& q() { return *game::GameManager::ins->currentQuest; }
    game::UIManager& hud() { return *game::UIManager::ins; }
    engine::Object& player() { return *game::GameManager::ins->currentPlayer; }
    game::shared& playerCreature() { return *player().GetComponent<game::shared>(); }
    // An index past the end throws from at() instead of reading beyond the list.
    game::EnemyAiTutorial& Enemy(std::size_t i) {
        return *q().enemiesGo.at(i)->GetComponent<game::EnemyAiTutorial>();
    }
    engine::TargetGroup& group() { return *game::SmoothFollow::ins->targetGroup; }

    /// A hit that kills, then the half second until the death actions.
    void Kill(game::EnemyAiTutorial& enemy) {
        // A hundred times the default health, so one hit is enough for ordinary enemies. The extra
        // 0.05 s after the half second leaves about three frames for the death actions to run.
        enemy.TakeDamage(10000);
        Run(0.55);
    }

    // Set by BuildScene and null before Start. They point at objects the scene owns.
    engine::Object* instructions = nullptr;
    engine::Object* counters = nullptr;
    engine::Object* completeSlots = nullptr;
    engine::Object* failSlots = nullptr;

private:
    // Within each part, objects come before the component that links to them. The setup callbacks
    // capture locals by reference and rely on running during AddComponent.
    void BuildScene() {
        engine::Object* canvas = engine::Object::Create("Canvas");
        instructions = Container(canvas, "Instructions", [](engine::Object& slot) {
            slot.AddComponent<engine::Image>();
            engine::Object::Create("Label", &slot)->AddComponent<engine::Text>();
        });
        counters = Container(canvas, "Counters", [](engine::Object& slot) {
            // Counter slots begin at zero scale as well as inactive, so a test can tell a slot
            // that was merely activated from one that was also grown to size.
            slot.transform().SetLocalScale(glm::vec3(0.0f));
            // Created before Count, which makes the picture child 0 and the number child 1.
            engine::Object::Create("Picture", &slot)->AddComponent<engine::Image>();
            engine::Object::Create("Count", &slot)->AddComponent<engine::Text>();
        });
        completeSlots = Container(canvas, "Complete",
                                  [](engine::Object& slot) { slot.AddComponent<engine::Image>(); });
        failSlots = Container(canvas, "Fail", [](engine::Object& slot) {
            slot.AddComponent<engine::Image>();
            engine::Object::Create("Mark", &slot)->AddComponent<engine::Image>();
        });
        auto text = [canvas](const char* name) {
            return engine::Object::Create(name, canvas)->AddComponent<engine::Text>();
        };
        auto* gold = text("Gold");
        auto* silver = text("Silver");
        auto* xp = text("Xp");
        engine::Object* controls = engine::Object::Create("Controls", canvas);
        engine::Object* panel = engine::Object::Create("InstructionPanel", canvas);
        engine::Object* bonusPanel = engine::Object::Create("BonusPanel", canvas);
        // Both panels start hidden, so a test that finds one active knows that the game opened it.
        panel->SetActive(false);
        bonusPanel->SetActive(false);
        canvas->AddComponent<game::UIManager>([&](game::UIManager& ui) {
            ui.enemyAvatarsContainer = instructions;
            ui.avatarContainerForGame = counters;
            ui.avatarContainerForComplete = completeSlots;
            ui.avatarContainerForFail = failSlots;
            ui.goldenCoinsTxt = gold;
            ui.silverCoinsTxt = silver;
            ui.xpTxt = xp;
            ui.mainControls = controls;
            ui.instructionPanel = panel;
            ui.bonusInstructionPanel = bonusPanel;
            ui.yes = Picture("yes");
            ui.no = Picture("no");
        });

        engine::Object* rig = engine::Object::Create("CameraRig");
        // Sits on the rig itself and is added first, because SmoothFollow links to it and group()
        // reads it back from there.
        auto* targetGroup = rig->AddComponent<engine::TargetGroup>();
        rig->AddComponent<game::SmoothFollow>(
            [&](game::SmoothFollow& follow) { follow.targetGroup = targetGroup; });

        engine::Object* manager = engine::Object::Create("GameManager");
        manager->AddComponent<game::GameManager>([this](game::GameManager& g) {
            g.players = players;
            if (tuneManager) tuneManager(g);
        });

        // An empty function tests as false, so quests that set no hook get no spawner object at
        // all.
        if (npcSpawner) {
            engine::Object* spawner = engine::Object::Create("NPCManager");
            spawner->AddComponent<game::NPCManager>(
                [&](game::NPCManager& npcs) { npcSpawner(*spawner, npcs); });
        }
    }

    template <class Fill>
    static engine::Object* Container(engine::Object* canvas, const char* name, Fill fill) {
        // Fills each slot while it is still active and hides it only afterwards. The HUD therefore
        // starts with every slot off, and one found on has been switched on by the game.
        engine::Object* container = engine::Object::Create(name, canvas);
        for (int i = 0; i < kSlots; ++i) {
            engine::Object* slot = engine::Object::Create("Slot" + std::to_string(i), container);
            fill(*slot);
            slot->SetActive(false);
        }
        return container;
    }
};

}  // namespace questtest
