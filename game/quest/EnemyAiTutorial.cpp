#include "game/quest/EnemyAiTutorial.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/creature/shared.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace game {

void EnemyAiTutorial::OnFirstFrame() {
    shared_ = object().GetComponent<shared>();
    if (shared_) totalHealth = shared_->Health;
    if (GameManager::ins && GameManager::ins->currentPlayer) {
        player = GameManager::ins->currentPlayer->GetComponent<PlayerController>();
    }
    if (isNPC) {
        engine::Destroy(mapItem);
    } else {
        SetMapIcon();
    }
}

void EnemyAiTutorial::SetMapIcon() {
    if (!mapItem) return;
    auto* marker = mapItem->GetComponent<engine::HudNavElement>();
    if (!marker) return;
    const std::string sprite = enemySprite ? enemySprite->name : std::string();
    marker->radarIcon.sprite = sprite;
    marker->compassBarIcon.sprite = sprite;
    marker->indicatorIcon.sprite = sprite;
    marker->minimapIcon.sprite = sprite;
}

void EnemyAiTutorial::OnFrame() {
    if (isActive && !isDead) SetHealthWithLerp();
}

void EnemyAiTutorial::SetHealthWithLerp() {
    if (!healthImage || !shared_) return;
    const float fill = healthImage->fillAmount();
    const float k = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    healthImage->SetFillAmount(fill + (shared_->Health / totalHealth - fill) * k);
}

void EnemyAiTutorial::OnContactBegin(engine::Collider& other) {
    shared* creature = other.GetComponentInParent<shared>();
    // A body lying as food has left the fight: engaging it would pull it back into the
    // camera group, where nothing takes it out again.
    if (!creature || creature->AI || isCameraGrouped || isDead || !shared_) return;
    isCameraGrouped = true;
    creature->LeftShiftToggle(true);
    shared_->LookAtTarget(*creature, true);
    creature->LookAtTarget(*shared_, false);
    if (SmoothFollow::ins) SmoothFollow::ins->ChangeTargetGroup(true, object(), 1.0f, 50.0f);
}

void EnemyAiTutorial::TakeDamage(int damage) {
    if (isDead || !shared_) return;
    shared_->Health -= static_cast<float>(damage);
    SetHealthWithLerp();

    if (hitScorePosition) {
        const engine::Transform& at = hitScorePosition->transform();
        engine::Object* popup = engine::Instantiate(hitScorePrefab, at.position(), at.rotation());
        if (popup && popup->transform().childCount() > 0) {
            if (auto* text =
                    popup->transform().GetChild(0)->object().GetComponent<engine::Text>()) {
// GCC 12 sees a one-character prefix prepended to a string as a copy that may overlap itself
// (a false -Wrestrict, fixed in later releases); the code is the standard one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
                text->text = "+" + std::to_string(damage);
#pragma GCC diagnostic pop
            }
        }
    }

    // Hits in the half second before the death still land, but the death itself runs once.
    if (shared_->Health <= 0.0f && !deathScheduled_) {
        deathScheduled_ = true;
        Invoke(&EnemyAiTutorial::Dead, 0.5);
    }
}

void EnemyAiTutorial::TakeDamageOnFire(int damage) {
    TakeDamage(damage);
    engine::Instantiate(fireEffect, transform().position());
}

void EnemyAiTutorial::Dead() {
    Quest* quest = GameManager::CurrentQuest();
    if (quest && quest->isBossLevel) {
        if (lastInBoss) {
            LastBossDeath();
        } else {
            BossFormDeath();
        }
    } else {
        OrdinaryDeath();
    }
    if (GameManager::ins) GameManager::ins->RemoveAI(shared_.get());
    if (SmoothFollow::ins) SmoothFollow::ins->ChangeTargetGroup(false, object(), 1.0f, 50.0f);
    GlobalData::SetKillCount_Global(GlobalData::KillCount_Global() + 1);
    GlobalData::SetKillCount_Local(GlobalData::KillCount_Local() + 1);
}

void EnemyAiTutorial::OrdinaryDeath() {
    isDead = true;
    KillReward();
    object().tag = "Food";
    if (foodItem) foodItem->SetActive(true);

    const std::string& name = object().name;
    Quest* quest = GameManager::CurrentQuest();
    // A wandering dinosaur may share a listed kind's name; its death must not shorten the list.
    if (quest && !isNPC) {
        auto entry = std::find(quest->enemies.begin(), quest->enemies.end(), name);
        if (entry != quest->enemies.end()) quest->enemies.erase(entry);
    }
    GlobalData::SetKillByName(name, 1);
    if (quest && !isNPC) {
        quest->EleminateEnemyOnDeath(*this);
        if (quest->enemies.empty()) {
            EndPlayerFreeze();
            // Scheduled on the manager, not on this body: eating the body destroys it, and with
            // it any delayed call of its own, and the quest could then never be won.
            GameManager::ins->Invoke(&GameManager::QuestComplete, 3.0);
        }
    }

    if (healthImage) engine::Destroy(healthImage->object().parent());
    engine::Destroy(mapItem);
}

void EnemyAiTutorial::BossFormDeath() {
    isDead = true;
    KillReward();
    if (healthImage) engine::Destroy(healthImage->object().parent());
    engine::Destroy(mapItem);
    Invoke(&EnemyAiTutorial::TransformToBigger, 4.0);
}

void EnemyAiTutorial::LastBossDeath() {
    BossFormDeath();
    KillReward();
    // On the manager for the same reason as the ordinary last kill: the body may go first.
    if (GameManager::ins) GameManager::ins->Invoke(&GameManager::QuestComplete, 3.0);
    EndPlayerFreeze();
}

void EnemyAiTutorial::EndPlayerFreeze() {
    // An accepted offer replaces the dinosaur found on the first frame: ask for the one now in
    // play.
    if (!player && GameManager::ins && GameManager::ins->currentPlayer) {
        player = GameManager::ins->currentPlayer->GetComponent<PlayerController>();
    }
    if (player && player->hasFreezed) {
        player->freezeTimer = 0.0f;
        player->FreezeAttack(player->hasFreezed);
    }
}

void EnemyAiTutorial::KillReward() {
    if (!GameManager::ins) return;
    GameManager::ins->gameCoins += 100;
    GameManager::ins->silverCoins += 50;
    GameManager::ins->xp += 1;
}

void EnemyAiTutorial::QuestComplete() {
    if (GameManager::ins) GameManager::ins->QuestComplete();
}

void EnemyAiTutorial::SpawnParticle(const engine::Prefab& particle) {
    engine::Object* effect = engine::Instantiate(particle, transform().position());
    engine::Destroy(effect, 3.0);
}

void EnemyAiTutorial::TransformToBigger() {
    if (!biggerEnemy) return;
    engine::Object* bigger =
        engine::Instantiate(biggerEnemy, transform().position(), transform().rotation());
    SpawnParticle(spawnParticle);

    shared* form = bigger ? bigger->GetComponent<shared>() : nullptr;
    if (form) {
        shared* target = nullptr;
        if (player) target = player->object().GetComponent<shared>();
        if (!target && GameManager::ins && GameManager::ins->currentPlayer) {
            target = GameManager::ins->currentPlayer->GetComponent<shared>();
        }
        if (target) form->LookAtTarget(*target, true);
        if (GameManager::ins) GameManager::ins->currentAllAI.emplace_back(form);
    }
    engine::Destroy(&object());
}

}  // namespace game
