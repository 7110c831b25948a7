#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/hudnav/HudNavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/ads/Ads.h"
#include "game/ads/UserReward.h"
#include "game/creature/shared.h"
#include "game/hud/PlayerIn_Offer.h"
#include "game/hud/UIManager.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

constexpr const char* kOfferedDinosaurTag = "RVPlayer";
constexpr double kFreeCoinAfter = 1e-6;

using engine::SetActive;

}  // namespace

void PlayerController::OnFirstFrame() {
    animator = object().GetComponent<engine::Animator>();
    audSources.clear();
    for (engine::AudioSource* source : object().GetComponents<engine::AudioSource>()) {
        audSources.emplace_back(source);
    }
    shared_ = object().GetComponent<shared>();
    if (SmoothFollow::ins) camEffectSetting = SmoothFollow::ins->camEffectsSettings;
    engine::Engine::Current().GetService<engine::HudNavSystem>().SetPlayer(&object());
    SetPlayerUpgrades();

    // Bonus levels are about sweeping up coins, so the dinosaur gets a wider pick-up reach
    // than its hull; the prefab ships that sphere switched off.
    if (Quest* quest = GameManager::CurrentQuest(); quest && quest->isBonusLevel) {
        if (auto* sphere = object().GetComponent<engine::SphereCollider>()) {
            sphere->SetEnabled(true);
        }
    }
}

void PlayerController::SetPlayerUpgrades() {
    if (shared_) shared_->Health = static_cast<float>(GlobalData::Health());
}

void PlayerController::OnPhysicsStep() {
    HealthHeal();
    StaminaConsumeAndHeal();
    if (UIManager::ins && shared_) {
        UIManager::ins->SetPlayerStats(shared_->Health, stamina, thirst, hunger);
    }
}

void PlayerController::HealthHeal() {
    Quest* quest = GameManager::CurrentQuest();
    // A dead dinosaur stays dead: healing it would refill the bar on the failure screen and
    // bring the enemies back to biting a body that reads as alive.
    if (!quest || !quest->isBossLevel || !shared_ || isDead) return;
    // Unclamped on purpose: the last step may overshoot the maximum by one step's worth.
    if (shared_->Health < static_cast<float>(GlobalData::Health())) {
        shared_->Health += 10.0f * engine::Time::deltaTime();
    }
}

void PlayerController::StaminaConsumeAndHeal() {
    if (!shared_) return;
    static const engine::NameId kMove("Move");  // read every physics step
    const bool moving = animator && animator->GetInteger(kMove) != 0;
    const bool running = shared_->IsRunning;

    if (moving) {
        stamina = std::clamp(stamina - (running ? 0.05f : 0.04f), 0.0f, 100.0f);
        thirst = std::clamp(thirst - (running ? 0.03f : 0.02f), 0.0f, 100.0f);
        hunger = std::clamp(hunger - (running ? 0.02f : 0.01f), 0.0f, 100.0f);
    } else if (stamina < 100.0f) {
        // No clamp: resting from just under 100 ends a little above it, and then stops.
        stamina += 0.1f;
        if (stamina >= 40.0f) hasStamina = true;
    }

    if (hasStamina && stamina <= 0.0f) {
        hasStamina = false;
        shared_->LeftShiftToggle(true);
    }

    if (hunger <= 0.0f && thirst <= 0.0f) {
        shared_->Health -= 0.01f;
        CheckHealth(true);
    }
}

void PlayerController::Eating() {
    if (animator) animator->SetInteger("Idle", 5);
}

void PlayerController::Damage(int _damage) {
    if (shared_) shared_->Health -= static_cast<float>(_damage);
    if (UIManager::ins) SetActive(UIManager::ins->damagePanel, true);
    CheckHealth(false);
}

void PlayerController::CheckHealth(bool deadAnim) {
    if (!shared_ || shared_->Health > 0.0f || isDead) return;
    isDead = true;
    // The controller's own death handling calls back into Damage(0); isDead is already set,
    // so that re-entry only flashes the damage panel.
    if (deadAnim) shared_->TakeHealth(0);
    if (UIManager::ins) SetActive(UIManager::ins->mainControls, false);
    if (hasFreezed) {
        freezeTimer = 0.0f;
        FreezeAttack(hasFreezed);
    }
    Invoke(&PlayerController::QuestFailDelay, 3.0);
}

void PlayerController::QuestFailDelay() {
    if (GameManager::ins) GameManager::ins->QuestFail();
    PlayOneShot(dead);
}

void PlayerController::OnFrame() {
    const bool freezePressed = engine::Input::GetKeyDown(engine::KeyCode::R);

    if (freezePressed && GlobalData::FreezAttacks() <= 0 && Ads::ins) {
        Ads::ins->ShowRVideo(UserReward::RewardType::addAttacks);
    }

    if (canFreeze && freezePressed) {
        // Cleared even with no attacks left, so attacks that arrive later still wait out one
        // recharge before the next freeze.
        canFreeze = false;
        if (GlobalData::FreezAttacks() <= 0) return;
        FreezeAttack(hasFreezed);
    }

    engine::Image* filler = UIManager::ins ? UIManager::ins->freezeAttackFiller.get() : nullptr;
    const float dt = engine::Time::deltaTime();
    if (hasFreezed) {
        if (freezeTimer < freezeTimeLimit) {
            freezeTimer += dt;
            if (filler) filler->SetFillAmount(std::fabs(freezeTimer / freezeTimeLimit - 1.0f));
        } else {
            freezeTimer = 0.0f;
            FreezeAttack(hasFreezed);
        }
    } else if (!canFreeze && GlobalData::FreezAttacks() > 0) {
        if (freezeTimer < freezeTimeLimit) {
            freezeTimer += dt;
            if (filler) filler->SetFillAmount(freezeTimer / freezeTimeLimit);
        } else {
            freezeTimer = 0.0f;
            canFreeze = true;
        }
    }
}

void PlayerController::FreezeAttack(bool& _hasFreezed) {
    const bool wasFrozen = _hasFreezed;
    _hasFreezed = !wasFrozen;

    if (!wasFrozen) {
        if (shared_) shared_->LeftShiftToggle(true);
        if (UIManager::ins) SetActive(UIManager::ins->freezeAttackNotifier, true);
        GlobalData::SetFreezAttacks(GlobalData::FreezAttacks() - 1);
        if (UIManager::ins) UIManager::ins->ShowTotalFreezAttacks();
    }

    // Only controllable creatures are touched, both ways: one that dies mid-freeze keeps its
    // slowed speed here (its own death handling restores it).
    if (_hasFreezed) {
        slowedByFreeze_.clear();
        if (GameManager::ins) {
            for (const engine::Ref<shared>& ai : GameManager::ins->currentAllAI) {
                if (!ai || !ai->AI || !ai->IsControllable) continue;
                ai->AnimSpeed *= 0.1f;
                slowedByFreeze_.push_back(ai);
            }
        }
    } else {
        for (const engine::Ref<shared>& ai : slowedByFreeze_) {
            if (ai && ai->AI && ai->IsControllable) ai->AnimSpeed *= 10.0f;
        }
        slowedByFreeze_.clear();
    }

    StartRoutine(DistorsionCor());
}

engine::Routine PlayerController::DistorsionCor() {
    if (!camEffectSetting) co_return;
    float e = 0.0f;
    while (e < 1.0f) {
        engine::PostProcessSettings* settings = camEffectSetting.get();
        if (!settings) co_return;
        settings->blurRadius = e * 0.006f;
        settings->colorLookupIntensity = hasFreezed ? e : std::fabs(e - 1.0f);
        settings->bloomSoftThreshold = e * 4.0f;
        co_await engine::NextFrame();
        e += 1.8f * engine::Time::deltaTime();
    }
    if (engine::PostProcessSettings* settings = camEffectSetting.get()) {
        settings->blurRadius = 0.0f;
        settings->colorLookupIntensity = hasFreezed ? 1.0f : 0.0f;
        settings->bloomSoftThreshold = 0.0f;
    }
}

void PlayerController::OnContactBegin(engine::Collider& other) {
    if (other.CompareTag(COIN)) {
        // Switched off at once, so it touches nothing more and is gone from view, and freed a
        // moment later: the engine cannot yet take the other side of a contact being destroyed
        // from inside that contact's report when the other side joined the world later.
        engine::Object& coin = other.object();
        coin.SetActive(false);
        engine::Destroy(&coin, kFreeCoinAfter);
        if (UIManager::ins) UIManager::ins->CoinCollect();
        PlayOneShot(coinCollect);
    } else if (other.CompareTag(kOfferedDinosaurTag)) {
        // The trigger may sit on a child of the offer dinosaur's model.
        if (auto* offer = other.GetComponentInParent<PlayerIn_Offer>()) offer->OnTrigger();
    }
}

void PlayerController::OnContactStay(engine::Collider& other) {
    if (other.CompareTag(FOOD)) {
        if (UIManager::ins) SetActive(UIManager::ins->foodButton, true);
        foodcol = &other;
    } else if (other.CompareTag(WATER) && thirst < 70.0f) {
        if (UIManager::ins) SetActive(UIManager::ins->waterButton, true);
        thirstcol = &other;
    }
}

void PlayerController::OnContactEnd(engine::Collider& other) {
    // The collider stays referenced after leaving it: a meal or drink in progress reads it.
    if (other.CompareTag(FOOD)) {
        if (UIManager::ins) SetActive(UIManager::ins->foodButton, false);
        foodcol = &other;
    } else if (other.CompareTag(WATER)) {
        if (UIManager::ins) SetActive(UIManager::ins->waterButton, false);
        thirstcol = &other;
    }
}

void PlayerController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || audSources.empty() || !audSources[0]) return;
    audSources[0]->PlayOneShot(clip);
}

}  // namespace game
