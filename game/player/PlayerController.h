#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class PostProcessSettings;
}  // namespace engine

namespace game {

class shared;

/// The survival layer on the player's dinosaur: stamina, hunger, thirst, starving, boss
/// healing, death with the delayed failure, the freeze attack, and what the dinosaur touches.
class PlayerController : public engine::Component {
public:
    static constexpr const char* FOOD = "Food";
    static constexpr const char* WATER = "Water";
    static constexpr const char* COIN = "Coin";
    engine::Ref<engine::Animator> animator;
    float stamina = 100.0f;
    float thirst = 100.0f;
    float hunger = 100.0f;
    bool hasStamina = true;
    engine::Ref<engine::Collider> foodcol;
    engine::Ref<engine::Collider> thirstcol;
    engine::Ref<engine::PostProcessSettings> camEffectSetting;
    bool canFreeze = true;
    bool hasFreezed = false;
    float freezeTimeLimit = 5.0f;
    float freezeTimer = 0.0f;
    std::vector<engine::Ref<engine::AudioSource>> audSources;
    std::shared_ptr<engine::AudioClip> eatFoodSound;
    std::shared_ptr<engine::AudioClip> drinkWaterSound;
    std::shared_ptr<engine::AudioClip> dead;
    std::shared_ptr<engine::AudioClip> coinCollect;
    bool isDead = false;
    engine::Ref<shared> shared_;  // the declared field `shared`, renamed only to free the type name

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactStay(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;

    void SetPlayerUpgrades();
    void FreezeAttack(bool& _hasFreezed);
    engine::Routine DistorsionCor();
    void StaminaConsumeAndHeal();
    void HealthHeal();
    void Eating();
    void Damage(int _damage);
    void CheckHealth(bool deadAnim);
    void QuestFailDelay();

private:
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

    // The creatures the running freeze slowed. Only they are sped up again when it lifts: a
    // boss form that appears mid-freeze was never slowed and must not come out ten times faster.
    std::vector<engine::Ref<shared>> slowedByFreeze_;
};

}  // namespace game
