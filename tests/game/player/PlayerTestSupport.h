#pragma once

// A cut-down game scene for the player's tests: the quest HUD's few objects that the player
// code switches, a quest run with its quest, the ad front, optionally the camera rig with its
// screen-effect settings, and the player's dinosaur with the components of its prefab that
// the survival layer talks to. The quest run and the quest sit on inactive objects so that
// their own start-up (loading a quest, placing a player) stays out of the way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/ads/Ads.h"
#include "game/ads/UserReward.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace game::test {

inline constexpr double kFrame = 1.0 / 60.0;

struct SceneOptions {
    bool bossLevel = false;
    bool bonusLevel = false;
    bool withCameraRig = false;
    int savedHealth = 40;
    int freezAttacks = 2;
};

class PlayerScene {
public:
    /// `beforePlayer`, if given, builds things that join the world ahead of the dinosaur.
    explicit PlayerScene(SceneOptions options = {},
                         const std::function<void()>& beforePlayer = {}) {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        GlobalData::SetHealth(options.savedHealth);
        GlobalData::SetFreezAttacks(options.freezAttacks);
        UserReward::rewardType = UserReward::RewardType::freeCoins;
        engine_ = std::make_unique<engine::Engine>();

        BuildHud();
        ads = engine::Object::Create("Ads")->AddComponent<Ads>();
        Ads::ins = ads;
        BuildQuestRun(options);
        SmoothFollow::ins = nullptr;
        if (options.withCameraRig) BuildCameraRig();
        if (beforePlayer) beforePlayer();
        BuildPlayer();
    }

    engine::Engine& engine() { return *engine_; }

    /// The first frame: the player's links are taken; no physics step runs yet.
    void Start() { engine_->Frame(kFrame); }
    void RunFrames(int count) { engine_->RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine_->RunSeconds(seconds, kFrame); }
    /// Runs frames until `steps` physics steps have run.
    void RunSteps(int steps) {
        for (int done = 0; done < steps;) {
            engine_->Frame(kFrame);
            done += engine_->lastFrameSteps();
        }
    }
    /// Runs frames until `condition` holds; the game seconds that took, or -1 past `limit`.
    double RunUntil(const std::function<bool()>& condition, double limit = 30.0) {
        for (int frames = 1; frames * kFrame <= limit; ++frames) {
            engine_->Frame(kFrame);
            if (condition()) return frames * kFrame;
        }
        return -1.0;
    }
    /// The key is down in the frame this runs, and up in the next.
    void Press(engine::KeyCode key) {
        engine::Input::System().Source<engine::ScriptedInput>().Press(key);
        engine_->Frame(kFrame);
    }

    /// A creature of the quest, outside the frame so only the freeze touches it.
    shared* AddQuestCreature(bool ai, bool controllable) {
        auto* body = engine::Object::Create("Enemy");
        body->SetActive(false);
        auto* creature = body->AddComponent<shared>([&](shared& s) {
            s.AI = ai;
            s.IsControllable = controllable;
        });
        gameManager->currentAllAI.emplace_back(creature);
        return creature;
    }

    /// A collider of something the dinosaur may touch, for handing to its contact hooks.
    engine::Collider* Touchable(std::string tag) {
        auto* thing = engine::Object::Create(tag);
        thing->tag = std::move(tag);
        thing->SetActive(false);
        return thing->AddComponent<engine::SphereCollider>(
            [](engine::SphereCollider& c) { c.isTrigger = true; });
    }

    static int TimesPlayed(std::string_view clip) {
        int count = 0;
        for (const auto& play : engine::AudioSystem::Get().nullBackend()->played()) {
            if (play.clip == clip) ++count;
        }
        return count;
    }

    UIManager* ui = nullptr;
    engine::Object* mainControls = nullptr;
    engine::Object* damagePanel = nullptr;
    engine::Object* foodButton = nullptr;
    engine::Object* waterButton = nullptr;
    engine::Object* freezeNotifier = nullptr;
    engine::Image* freezeFiller = nullptr;
    Ads* ads = nullptr;
    GameManager* gameManager = nullptr;
    Quest* quest = nullptr;
    SmoothFollow* cameraRig = nullptr;
    engine::PostProcessSettings* effects = nullptr;
    engine::Object* player = nullptr;
    shared* creature = nullptr;
    engine::Animator* animator = nullptr;
    engine::SphereCollider* bonusSphere = nullptr;
    PlayerController* controller = nullptr;

private:
    static engine::Object* HudObject(const char* name, bool active) {
        auto* object = engine::Object::Create(name);
        object->SetActive(active);
        return object;
    }

    void BuildHud() {
        mainControls = HudObject("MainControls", true);
        damagePanel = HudObject("DamagePanel", false);
        foodButton = HudObject("FoodButton", false);
        waterButton = HudObject("WaterButton", false);
        freezeNotifier = HudObject("FreezeNotifier", false);
        freezeFiller = engine::Object::Create("FreezeFiller")->AddComponent<engine::Image>();
        // The HUD's own start-up (hiding the controls, drawing progress) is not under test.
        ui = engine::Object::Create("HUD")->AddComponent<UIManager>([&](UIManager& u) {
            u.mainControls = mainControls;
            u.damagePanel = damagePanel;
            u.foodButton = foodButton;
            u.waterButton = waterButton;
            u.freezeAttackNotifier = freezeNotifier;
            u.freezeAttackFiller = freezeFiller;
        });
        ui->SetEnabled(false);
        UIManager::ins = ui;
    }

    void BuildQuestRun(const SceneOptions& options) {
        auto* questObject = engine::Object::Create("Quest");
        questObject->SetActive(false);
        quest = questObject->AddComponent<Quest>([&](Quest& q) {
            q.isBossLevel = options.bossLevel;
            q.isBonusLevel = options.bonusLevel;
        });
        auto* run = engine::Object::Create("GameManager");
        run->SetActive(false);
        gameManager =
            run->AddComponent<GameManager>([&](GameManager& g) { g.currentQuest = quest; });
        GameManager::ins = gameManager;
    }

    void BuildCameraRig() {
        auto* rig = engine::Object::Create("CameraRig");
        effects = rig->AddComponent<engine::PostProcessSettings>();
        cameraRig = rig->AddComponent<SmoothFollow>(
            [&](SmoothFollow& f) { f.camEffectsSettings = effects; });
    }

    void BuildPlayer() {
        player = engine::Object::Create("Raptor");
        player->tag = "Player";
        player->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; });
        player->AddComponent<engine::CapsuleCollider>();
        bonusSphere = player->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) {
            s.isTrigger = true;
            s.radius = 3.0f;
        });
        bonusSphere->SetEnabled(false);
        creature = player->AddComponent<shared>();
        animator = player->AddComponent<engine::Animator>();
        animator->SetInteger("Move", 0);
        player->AddComponent<engine::AudioSource>(
            [](engine::AudioSource& a) { a.playOnAwake = false; });
        controller = player->AddComponent<PlayerController>([](PlayerController& p) {
            p.dead = engine::AudioClip::Create("dead", 1.0f);
            p.coinCollect = engine::AudioClip::Create("coin", 0.3f);
        });
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::test
