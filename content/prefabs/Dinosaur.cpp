/*
 * Assembles complete creature objects in code, one builder for the player's dinosaur and one for
 * enemies. Both start from BuildBody, which makes the common body and hands back the root as its
 * result and the bite trigger through a reference parameter, so that each builder can hang its own
 * attack component on it. Measurements run from the species model through BodyFor into the hull,
 * the aim point, the jaw and the health bar. Order matters: the model is built before its feet are
 * looked up by name, and a component that points at another object is added after that object
 * exists.
 */
#include "content/prefabs/Dinosaur.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "content/art/DinosaurModel.h"
#include "content/art/Portraits.h"
#include "content/audio/Clips.h"
#include "content/prefabs/Effects.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/creature/BiteFlash.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/CreatureRig.h"
#include "game/creature/CreatureVoice.h"
#include "game/creature/FootDust.h"
#include "game/creature/shared.h"
#include "game/player/Footstep.h"
#include "game/player/PlayerController.h"
#include "game/quest/AttackSystem.h"
#include "game/quest/DestroyOnDeath.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/PlayerAttack.h"

namespace game {
namespace {

using engine::AnimatorCondition;
using engine::AnimatorTransition;
using engine::ConditionMode;

// Makes a transition guarded by a single integer test. The value is stored as a float because that
// is what the condition holds, and an empty `from` is how the death transition below avoids being
// tied to one state.
AnimatorTransition OnInt(std::string from, std::string to, const char* parameter,
                         ConditionMode mode, int value) {
    return {std::move(from),
            std::move(to),
            {AnimatorCondition{parameter, mode, static_cast<float>(value)}},
            std::nullopt};
}

// No transition here leads into Bite, so it has to be started from outside this table; it is also
// the one state given a follow-up state, Idle.
void AddAnimator(engine::Object& root) {
    root.AddComponent<engine::Animator>([](engine::Animator& a) {
        a.AddState("Idle", 1.0f, true);
        a.AddState("Walk", 1.0f, true);
        a.AddState("Run", 0.6f, true);
        a.AddState("Bite", 0.6f, false, "Idle");
        a.AddState("Eat", 1.2f, true);
        a.AddState("Dead", 1.5f, false);
        a.entryState = "Idle";
        a.SetInteger("Move", 0);
        // The parameter shares its name with the state "Idle" but is separate from it. Starting at
        // 0 matches neither -1 (death) nor 5 (eating), so a fresh creature simply stands.
        a.SetInteger("Idle", 0);
        // Death wins over everything; the gait follows "Move"; "Idle" 5 is the eating pose.
        a.AddTransition(OnInt("", "Dead", "Idle", ConditionMode::Equals, -1));
        // Eating and biting get the same exits as standing, so a creature that starts to move
        // breaks off its meal or bite instead of sliding along in that pose.
        for (const char* from : {"Idle", "Eat", "Bite"}) {
            a.AddTransition(OnInt(from, "Walk", "Move", ConditionMode::Equals, 1));
            a.AddTransition(OnInt(from, "Run", "Move", ConditionMode::Equals, 2));
        }
        a.AddTransition(OnInt("Walk", "Idle", "Move", ConditionMode::Equals, 0));
        a.AddTransition(OnInt("Walk", "Run", "Move", ConditionMode::Equals, 2));
        a.AddTransition(OnInt("Run", "Idle", "Move", ConditionMode::Equals, 0));
        a.AddTransition(OnInt("Run", "Walk", "Move", ConditionMode::Equals, 1));
        // Eating can start only from Idle: a walking creature needs "Move" back at 0 first, and
        // then "Idle" at 5 takes it on to Eat.
        a.AddTransition(OnInt("Idle", "Eat", "Idle", ConditionMode::Equals, 5));
    });
}

// A small trigger at the sole that feels the ground and nothing else, so the rig's steps make
// footfalls (the dust, and the player's step sound) without brushing against the game's own
// colliders.
void AddFootSensor(engine::Object& foot, engine::Object* dust) {
    // The sensor scales with the leg: the thigh, two joints up, hangs from the hip.
    const engine::Object* shin = foot.parent();
    // The two parent steps depend on the leg being chained thigh, shin, foot. A foot with a
    // shorter chain falls back to a length of 1, which gives a radius of 0.1.
    const engine::Object* thigh = shin ? shin->parent() : nullptr;
    // A thigh mounted 1.4 up gives a radius of 0.14 and a centre 0.07 above the foot's origin, so
    // the sphere reaches from 0.07 below the sole to 0.21 above it.
    const float radius = 0.1f * (thigh ? thigh->transform().localPosition().y : 1.0f);
    foot.AddComponent<engine::SphereCollider>([radius](engine::SphereCollider& s) {
        s.isTrigger = true;
        s.groundOnly = true;
        s.radius = radius;
        // Half in the ground while the foot is down, clear of it once lifted.
        s.center = {0.0f, radius * 0.5f, 0.0f};
    });
    // `dust` must not be null and must already carry its particle system, which is why BuildBody
    // makes the dust before it visits the feet.
    foot.AddComponent<FootDust>(
        [dust](FootDust& d) { d.dust = dust->GetComponent<engine::ParticleSystem>(); });
}

// Everything every dinosaur has: the body, its controller and locomotion, the animator, a
// sound source, the point attackers aim at and the (inactive) bite trigger.
engine::Object* BuildBody(const std::string& name, const char* tag, const SpeciesModel& model,
                          engine::Object*& attack) {
    const DinosaurBody body = BodyFor(model);
    engine::Object* root = engine::Object::Create(name);
    root->tag = tag;
    // Kinematic, so the creature is moved by its own code and not by forces or gravity.
    root->AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.isKinematic = true; });
    root->AddComponent<engine::CapsuleCollider>([&body](engine::CapsuleCollider& c) {
        c.radius = body.hullRadius;
        c.height = body.hullHeight;
        // Raising the centre by half the height puts the bottom of the capsule at the root's
        // origin, which is therefore the creature's ground point.
        c.center = {0.0f, body.hullHeight * 0.5f, 0.0f};
    });

    engine::Object* hitTarget = engine::Object::Create("HitTarget", root);
    hitTarget->transform().SetLocalPosition({0.0f, body.chestHeight, 0.0f});

    attack = engine::Object::Create("Attack", root);
    // Only the position follows the species; the trigger's radius stays 0.5. A model of size 2
    // bites 3.6 ahead of its origin at a height of 2.2.
    attack->transform().SetLocalPosition({0.0f, body.chestHeight, body.jawReach});
    attack->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) {
        s.isTrigger = true;
        s.radius = 0.5f;
    });
    // The locomotion below receives this same object as its attack trigger, so the bite does
    // nothing until it is activated.
    attack->SetActive(false);

    root->AddComponent<shared>([hitTarget](shared& s) { s.hitTarget = hitTarget; });
    root->AddComponent<CreatureLocomotion>([&model, attack](CreatureLocomotion& l) {
        l.walkSpeed = model.walkSpeed;
        l.runSpeed = model.runSpeed;
        l.groundOffset = 0.0f;
        l.attackTrigger = attack;
    });
    AddAnimator(*root);
    // The returned object is the root of the visible model; the feet are searched for under it, so
    // this call has to come before the sensors are fitted.
    engine::Object* look = BuildDinosaurModel(model, root);
    root->AddComponent<CreatureRig>();
    root->AddComponent<engine::AudioSource>([](engine::AudioSource& a) { a.playOnAwake = false; });
    root->AddComponent<CreatureVoice>([](CreatureVoice& v) {
        v.biteSound = Sounds().bite;
        v.roarSound = Sounds().roar;
    });

    // The same floor as in BodyFor, so that a zero or negative size still gives a usable body. The
    // effect builders raise small sizes further, to 0.5 for dust and 0.8 for the flash.
    const float size = std::max(model.size, 0.1f);
    engine::Object* dust = BuildFootDust(root, size);
    // A name the model lacks is skipped, so a species without front feet just gets fewer sensors.
    // The feet share one dust emitter.
    for (const char* name : {"FootBL", "FootBR", "FootFL", "FootFR"}) {
        if (engine::Object* foot = look->FindDescendant(name)) AddFootSensor(*foot, dust);
    }
    // The flash first, so it hears the bite land before the attack switches the trigger off.
    engine::Object* flash = BuildBiteFlash(root, size);
    // The victim is the opposite side: a "Player" body flashes on "Enemy", any other tag on
    // "Player". The tag is turned into a std::string first because comparing two C strings with ==
    // would compare addresses, not text.
    attack->AddComponent<BiteFlash>([flash, tag](BiteFlash& b) {
        b.flash = flash->GetComponent<engine::ParticleSystem>();
        b.victimTag = std::string(tag) == "Player" ? "Enemy" : "Player";
    });
    return root;
}

}  // namespace

// Scales every measurement from the model's size, held to at least 0.1. Size 2 gives a radius of
// 1.8, a height of 4.4, a chest at 2.2 and a jaw reach of 3.6. A capsule cannot be shorter than
// its two end caps, hence the max with twice the radius; with the present factors 2.2 always beats
// 1.8, so it matters only if the radius factor goes above 1.1.
DinosaurBody BodyFor(const SpeciesModel& model) {
    float s = std::max(model.size, 0.1f);
    float radius = 0.9f * s;
    return {radius, std::max(2.0f * radius, 2.2f * s), 1.1f * s, 1.8f * s};
}

// Adds to the common body what only the player has: the player's attack, step sounds, the coin
// sweep and the controller with its starting needs and sounds.
engine::Object* BuildPlayerDinosaur(const RosterEntry& entry) {
    engine::Object* attack = nullptr;
    engine::Object* root = BuildBody(entry.name, "Player", entry.model, attack);
    attack->AddComponent<PlayerAttack>([](PlayerAttack& p) {
        p.offTime = 0.3f;
        // The saved stats replace this on the bite's first frame.
        p._damage = 10;
    });

    // Each foot's sensor sounds its own step.
    for (engine::SphereCollider* sensor :
         root->Find("Model")->GetComponentsInChildren<engine::SphereCollider>(true)) {
        // The search starts at the model and not at the root, so the bite trigger, which is also a
        // sphere but hangs directly from the root, gets no step sound.
        engine::Object& foot = sensor->object();
        foot.AddComponent<engine::AudioSource>([](engine::AudioSource& a) {
            a.clip = Sounds().step;
            a.playOnAwake = false;
        });
        foot.AddComponent<Footstep>();
    }

    // Switched on by the player's controller in bonus levels, to sweep up coins.
    auto* coinSweep = root->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) {
        s.isTrigger = true;
        s.radius = 3.0f;
        s.center = {0.0f, 1.0f, 0.0f};
    });
    // Only the collider is switched off, because it sits on the root itself and deactivating that
    // object would take the whole dinosaur with it.
    coinSweep->SetEnabled(false);

    root->AddComponent<PlayerController>([](PlayerController& p) {
        p.stamina = 100.0f;
        p.hunger = 100.0f;
        p.thirst = 100.0f;
        p.eatFoodSound = Sounds().eat;
        p.drinkWaterSound = Sounds().drink;
        p.dead = Sounds().death;
        p.coinCollect = Sounds().coin;
    });
    return root;
}

// Adds enemy attack, stats, health bar, markers and quest script to the common body. `npc` changes
// nothing but the script's isNPC flag; the rest of the build is identical.
engine::Object* BuildEnemyDinosaur(const EnemyKind& kind, bool npc) {
    engine::Object* attack = nullptr;
    engine::Object* root = BuildBody(kind.name, "Enemy", kind.model, attack);
    const DinosaurBody body = BodyFor(kind.model);
    attack->AddComponent<AIAttack>([&kind](AIAttack& a) {
        a._damage = kind.biteDamage;
        a.offTime = 0.3f;
    });

    // BuildBody has already added this component with just its hit target; here it is marked as
    // AI-driven and given the kind's own combat numbers.
    if (auto* controller = root->GetComponent<shared>()) {
        controller->AI = true;
        controller->Health = kind.health;
        controller->stoppingDistance = kind.stoppingDistance;
        controller->chaseTargMaxRange = kind.chaseRange;
        controller->damageTakenPerHit = kind.damageTakenPerHit;
    }

    // The overhead pieces stack from the top of the hull. For a model of size 1 that is 2.2, with
    // the health bar at 2.8 and the score popup at 3.4, so the number appears clear of the bar.
    const float top = body.hullHeight;
    engine::Object* healthBar = engine::Object::Create("HealthBar", root);
    healthBar->transform().SetLocalPosition({0.0f, top + 0.6f, 0.0f});
    healthBar->transform().SetLocalScale(glm::vec3(0.01f));
    healthBar->AddComponent<engine::Canvas>([](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::WorldSpace;
        // In UI units: at the scale of 0.01 set above, the bar measures 1.6 by 0.18 in the world.
        c.sizeDelta = {160.0f, 18.0f};
    });
    // Anchors on opposite corners with no extra size make a rectangle fill its parent, so both
    // layers follow the canvas size.
    auto stretch = [](engine::RectTransform& r) {
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.sizeDelta = {0.0f, 0.0f};
    };
    engine::Object* background = engine::Object::Create("Background", healthBar);
    background->AddComponent<engine::RectTransform>(stretch);
    background->AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {0.1f, 0.1f, 0.1f, 0.8f};
    });
    // This name and its parent's form the path in kHealthBarFillPath, so renaming either one
    // breaks lookups that use it.
    engine::Object* fill = engine::Object::Create("Fill", healthBar);
    fill->AddComponent<engine::RectTransform>(stretch);
    auto* fillImage = fill->AddComponent<engine::Image>([](engine::Image& i) {
        i.color = {0.85f, 0.15f, 0.1f, 1.0f};
        i.type = engine::ImageType::Filled;
        i.fillMethod = engine::FillMethod::Horizontal;
    });

    engine::Object* foodItem = engine::Object::Create("FoodItem", root);
    foodItem->transform().SetLocalPosition({0.0f, top, 0.0f});
    foodItem->SetActive(false);

    engine::Object* mapItem = engine::Object::Create("MapItem", root);
    mapItem->AddComponent<engine::HudNavElement>([&kind](engine::HudNavElement& e) {
        for (engine::HudNavIcon* icon :
             {&e.radarIcon, &e.compassBarIcon, &e.indicatorIcon, &e.minimapIcon}) {
            icon->sprite = kind.picture;
        }
    });

    engine::Object* scorePosition = engine::Object::Create("HitScorePosition", root);
    scorePosition->transform().SetLocalPosition({0.0f, top + 1.2f, 0.0f});

    // Stays empty for a kind that names no bigger form. Otherwise the form is fetched while this
    // enemy is being built, so its resource must be registered by then.
    engine::Prefab bigger;
    if (!kind.biggerEnemy.empty())
        bigger = engine::Resources::Load(EnemyResourcePath(kind.biggerEnemy));
    auto picture = EnemyPortrait(kind);
    // Hands the pieces made above to the quest script, so it has to come after all of them.
    root->AddComponent<EnemyAiTutorial>([&](EnemyAiTutorial& e) {
        e.enemySprite = picture;
        e.biggerEnemy = bigger;
        e.healthImage = fillImage;
        e.hitScorePrefab = HitScorePopupPrefab();
        e.hitScorePosition = scorePosition;
        e.spawnParticle = SpawnParticlePrefab();
        e.mapItem = mapItem;
        e.foodItem = foodItem;
        e.fireEffect = FireEffectPrefab();
        e.isNPC = npc;
        e.lastInBoss = kind.lastInBoss;
    });
    auto* countdown = root->AddComponent<DestroyOnDeath>(
        [&kind](DestroyOnDeath& d) { d.lastBoss = kind.lastInBoss; });
    // The creature's death switches it on; until then it must not count down.
    countdown->SetEnabled(false);
    return root;
}

}  // namespace game
