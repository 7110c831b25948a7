#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// A flying effect that bursts on the first enemy it touches; it deals no damage itself.
class ProjectileHit : public engine::Component {
public:
    int damage = 0;
    engine::Prefab hitEffect;
    engine::Prefab hitEffectProlonged;
    engine::Ref<engine::Object> attackerTranform;
    float speed = 10.0f;

    void SetDamage(engine::Object* attacker, int Damage, float speed);
    void ApplyDamage(engine::Object& hitObject);
    void OnFrame() override;
    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace game
