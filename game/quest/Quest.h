#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace game {

class EnemyAiTutorial;

/// One authored quest: its enemies (the children of `enemiesTransform`, named by kind), the
/// player's start point and its kind. Builds the target lists and fills the quest HUD's slots.
class Quest : public engine::Component {
public:
    engine::Ref<engine::Object> playerPosition;
    engine::Ref<engine::Object> enemiesTransform;
    std::vector<std::string> enemies;
    std::vector<std::string> uniqueEnemies;
    std::vector<int> uniqueEnemiesInNumber;
    std::vector<int> crosspondingUniqueEnemiesKilled;
    std::vector<engine::Ref<engine::Object>> enemiesGo;
    /// The dormant "Enemy/<kind>" templates, one per unique name that has one.
    std::vector<engine::Ref<engine::Object>> uniqueEnemiesGo;
    int terrainSide = 0;
    bool isBossLevel = false;
    bool isBonusLevel = false;
    int bonusLevelTotalCoins = 0;

    void OnCreate() override;

    void InstructionSetting();
    void ActivateEnemeies();
    void EleminateEnemyOnDeath(EnemyAiTutorial& enemyKilled);
    void EnemiesOnComplete();
    void EnemiesOnFail();

private:
    /// The picture of unique kind i, or nothing when "Enemy/<kind>" has no template. Looked up
    /// by name rather than through uniqueEnemiesGo, whose entries shift when a kind is missing.
    std::shared_ptr<const engine::Sprite> KindSprite(std::size_t i) const;
    bool HasKindTemplate(std::size_t i) const;
};

}  // namespace game
