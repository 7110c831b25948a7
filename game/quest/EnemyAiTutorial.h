#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
struct Sprite;
}  // namespace engine

namespace game {

class PlayerController;
class shared;

/// The game side of every computer-driven dinosaur: health bar, map marker, damage, engaging
/// the player, and the death that pays, counts, feeds, transforms a boss or ends the quest.
class EnemyAiTutorial : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> enemySprite;
    engine::Prefab biggerEnemy;
    float totalHealth = 0.0f;
    engine::Ref<engine::Image> healthImage;
    engine::Prefab hitScorePrefab;
    engine::Ref<engine::Object> hitScorePosition;
    engine::Prefab spawnParticle;
    engine::Ref<engine::Object> mapItem;
    engine::Ref<engine::Object> foodItem;
    float foodValue = 0.0f;
    engine::Prefab fireEffect;
    bool isNPC = false;
    bool isActive = false;
    bool isDead = false;
    bool lastInBoss = false;
    bool isCameraGrouped = false;
    engine::Ref<shared> shared_;  // the declared field `shared`, renamed only to free the type name
    engine::Ref<PlayerController> player;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactBegin(engine::Collider& other) override;

    void SetMapIcon();
    void SetHealthWithLerp();
    void TakeDamage(int damage);
    void TakeDamageOnFire(int damage);
    void Dead();
    void KillReward();
    void QuestComplete();
    void SpawnParticle(const engine::Prefab& particle);
    void TransformToBigger();

private:
    void OrdinaryDeath();
    void BossFormDeath();
    void LastBossDeath();
    void EndPlayerFreeze();
    bool deathScheduled_ = false;
};

}  // namespace game
