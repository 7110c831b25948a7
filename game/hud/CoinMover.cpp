#include "game/hud/CoinMover.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/hud/UIManager.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace game {

namespace {

engine::Object* CoinTarget() {
    UIManager* hud = UIManager::ins.get();
    return hud ? hud->coinTarget.get() : nullptr;
}

}  // namespace

void CoinMover::OnFirstFrame() {
    // The coin is born in the middle of the controls; under the counter it flies from where it
    // was, not from the counter's own origin.
    if (engine::Object* target = CoinTarget()) transform().SetParent(&target->transform(), true);
}

void CoinMover::OnFrame() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    const float grow = std::clamp(2.0f * dt * speed, 0.0f, 1.0f);
    self.SetLocalScale(self.localScale() + (glm::vec3(1.0f) - self.localScale()) * grow);
    if (engine::Object* target = CoinTarget()) {
        const float fly = std::clamp(dt * speed, 0.0f, 1.0f);
        const glm::vec3 from = self.position();
        self.SetPosition(from + (target->transform().position() - from) * fly);
    }
    destroyTime -= dt;
    if (destroyTime > 0.0f) return;

    // Every coin pays the same in every kind of quest; a bonus level also counts it.
    GlobalData::SetCoins(GlobalData::Coins() + kCoinValue);
    if (UIManager* hud = UIManager::ins.get()) {
        hud->ShowGameCoins();
        GameManager* manager = GameManager::ins.get();
        if (manager && manager->currentQuest && manager->currentQuest->isBonusLevel) {
            hud->ShowBonusCoins();
        }
    }
    engine::Destroy(&object());
}

}  // namespace game
