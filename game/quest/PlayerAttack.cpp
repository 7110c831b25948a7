/*
 * Bite strength comes from saved stats on the first frame, and contacts pass it to the touched
 * enemy. The object stays on after a hit, so one bite can hurt several enemies, unless noGizmo
 * makes it single-use.
 */
#include "game/quest/PlayerAttack.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/save/GlobalData.h"

namespace game {

void PlayerAttack::OnFirstFrame() {
    if (noGizmo) return;
    // Taken once: an upgrade bought during the quest applies from the next run.
    if (!fire) {
        // Whole-number division: a range of 14 gives scale 2, not 2.8.
        const int s = GlobalData::Range() / 5;
        object().transform().SetLocalScale(glm::vec3(static_cast<float>(s)));
    }
    _damage = GlobalData::Damage() / 4;
}

void PlayerAttack::OnContactBegin(engine::Collider& other) {
    if (!other.CompareTag(ENEMY)) return;
    auto* enemy = other.object().GetComponent<EnemyAiTutorial>();
    if (!enemy) return;
    if (fire) {
        enemy->TakeDamageOnFire(_damage);
    } else {
        enemy->TakeDamage(_damage);
    }
    if (noGizmo) engine::Destroy(&object());
}

}  // namespace game
