#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class Quest;
class shared;

/// Runs one quest in the game scene: loads the saved quest, places the selected dinosaur,
/// starts the enemies, and closes the run as won or lost, paying into the saved data.
class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> ins;
    /// Quests are numbered 0..kLastQuest; after the last, play goes round from kLoopFirstQuest.
    static constexpr int kLastQuest = 49;
    static constexpr int kLoopFirstQuest = 15;
    /// The quest a saved number plays: itself when in range, else the nearest that exists (the
    /// first, or the loop's first past the last).
    static int PlayableQuest(int saved);

    engine::Ref<Quest> currentQuest;
    int questId = 0;
    engine::Ref<engine::Object> currentPlayer;
    /// Dinosaur templates by roster number.
    std::vector<engine::Prefab> players;
    int gameCoins = 0;
    int silverCoins = 0;
    int xp = 0;
    bool isTestLevel = false;
    int testId = 0;
    bool isTestPlayer = false;
    int testPlayer = 0;
    bool isGameEnded = false;
    std::vector<engine::Ref<shared>> currentAllAI;

    /// The quest being played; nullptr when no quest run is there or it holds no quest.
    static Quest* CurrentQuest();

    void OnCreate() override;
    void OnFirstFrame() override;

    void Init();
    void GetQuestId();
    void LoadQuest();
    void LoadPlayer();
    void EnableEnemies();
    void QuestComplete();
    void QuestFail();
    void QuestPause();
    void QuestResume();
    void Home();
    void Next();
    void DoubleRewardOnQuestComplete();
    void OnDoubleRewardClaimed();

    /// Takes a dead or replaced controller out of `currentAllAI`.
    void RemoveAI(const shared* controller);
};

}  // namespace game
