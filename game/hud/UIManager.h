/*
 * Holds the handles to the game scene's panels, labels, bars and prefabs, plus the little state
 * the screen keeps between frames, such as the eating and drinking flags and the bonus coin count.
 * Other code reaches it through the static ins and calls a method when something changes. Handles
 * may be left unbound: the in-quest half tests them before use. A quest's result arrives through
 * animator state hooks, which call OnQuestComplete or OnQuestFail when the fade is left.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Object;
struct Sprite;
class Text;
}  // namespace engine

namespace game {

/// The game scene's screen layer. UIManager.cpp is the in-quest half (progress, coins, vitals,
/// eating and drinking, freeze counter, instructions, upgrade); UIManagerResults.cpp is the
/// results half (completion, failure, pause, rewards).
class UIManager : public engine::Component {
public:
    // Taken by the first instance created while it is empty; test it before use, as the state
    // hooks do.
    static engine::Ref<UIManager> ins;

    engine::Ref<engine::Object> tutorialPanel;
    engine::Ref<engine::Object> instructionPanel;
    engine::Ref<engine::Object> bonusInstructionPanel;
    // Hidden by Init and shown again through EnableControls. Collected coins are created as its
    // children.
    engine::Ref<engine::Object> mainControls;
    engine::Ref<engine::Object> questCompletePanel;
    engine::Ref<engine::Object> questFailPanel;
    engine::Ref<engine::Object> questPausePanel;
    engine::Ref<engine::Object> fadeQuestCompletePanel;
    engine::Ref<engine::Object> fadeQuestFailPanel;
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Object> adDelay_Panel;
    // Expected to carry the RewardPanel component, which OnFreezAttacksAdded looks up on it.
    engine::Ref<engine::Object> rewardPanel;
    engine::Ref<engine::Object> unlockPlayerPanel;
    engine::Ref<engine::Object> instructionBossText;
    engine::Ref<engine::Object> instructionTextContainer;
    engine::Ref<engine::Object> instructionText;
    engine::Ref<engine::Object> enemyAvatarsContainer;
    engine::Prefab enemyAvatarPrefab;
    engine::Ref<engine::Object> avatarContainerForGame;
    engine::Ref<engine::Object> enemyPrefabImgTxt;
    engine::Ref<engine::Object> avatarContainerForComplete;
    engine::Prefab enemyAvatarPrefabForComplete;
    engine::Ref<engine::Object> avatarContainerForFail;
    engine::Ref<engine::Object> damagePanel;
    engine::Ref<engine::Text> gameCoinsTxt;
    engine::Prefab coinPrefab;
    engine::Ref<engine::Object> coinTarget;
    engine::Ref<engine::Image> freezeAttackFiller;
    engine::Ref<engine::Object> rmainingFreezeAttack;
    // Visible while the saved freeze attack count is 0 or less.
    engine::Ref<engine::Object> adOnFreezeAttack;
    int totalRemainingFreezeAttack = 0;
    engine::Ref<engine::Text> remainingFreezeAttackTxt;
    engine::Ref<engine::Object> freezeAttackNotifier;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Image> staminaBar;
    engine::Ref<engine::Image> hungerBar;
    engine::Ref<engine::Image> thirstBar;
    engine::Ref<engine::Text> healthTxt;
    engine::Ref<engine::Text> staminaTxt;
    engine::Ref<engine::Text> hungerTxt;
    engine::Ref<engine::Text> thirstTxt;
    engine::Ref<engine::Text> healthStatTxt;
    engine::Ref<engine::Text> damageStatTxt;
    engine::Ref<engine::Text> attackSpeedStatTxt;
    engine::Ref<engine::Text> rangeStatTxt;
    // Its Animator, if it has one, is restarted at each refusal.
    engine::Ref<engine::Object> statUpgradeFailGO;
    engine::Ref<engine::Text> statUpgradeFailMessage;
    engine::Ref<engine::Text> goldenCoinsTxt;
    engine::Ref<engine::Text> silverCoinsTxt;
    engine::Ref<engine::Text> xpTxt;
    engine::Ref<engine::Object> winStreak;
    engine::Ref<engine::Text> winStreakTxt;
    // Grows by kCoinValue with each ShowBonusCoins call and is not written to the store.
    int bonusCurrentCoins = 0;
    int bonusTotalCoins = 0;
    engine::Ref<engine::Object> bonusBg;
    engine::Ref<engine::Text> bonusCurrentCoinsText;
    // Redrawn from the body being eaten, so it jumps to that body's own progress when the player
    // changes bodies.
    engine::Ref<engine::Image> foodBar;
    // Unlike the food bar, this one is the drink's only record of progress.
    engine::Ref<engine::Image> waterBar;
    std::shared_ptr<const engine::Sprite> yes;
    std::shared_ptr<const engine::Sprite> no;
    engine::Ref<engine::Object> foodButton;
    engine::Ref<engine::Object> waterButton;
    engine::Ref<engine::Object> pauseButton;
    engine::Ref<engine::Object> attackButton;
    engine::Ref<engine::Object> sprintGreen;
    engine::Ref<engine::Object> attackGreen;
    engine::Ref<engine::Button> questOpenButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Image> progressFiller;
    // Order matters, since the index is compared with the level number. A dot's first child is the
    // current-level marker, and the second child of dot 3 is the boss picture.
    std::vector<engine::Ref<engine::Object>> progressDots;
    // Indexed by the loop number, starting from 0.
    std::vector<std::shared_ptr<const engine::Sprite>> bossDinosaurs;
    // While set, OnFrame runs Eat, which clears it when the meal is done. isDrinking works the
    // same way with Drink.
    bool isEating = false;
    bool isDrinking = false;
    engine::RoutineHandle delayCor;

    // Saved values of the HUD's own, over the keys of the selected dinosaur.
    static int CurrentLevelNumber();
    static void SetCurrentLevelNumber(int value);
    static int CurrentLoopNumber();
    static void SetCurrentLoopNumber(int value);
    static int health_pref();
    // Changes the saved value only; the applied stat in GlobalData has to be set separately, as
    // UpgradePlayer does.
    static void Sethealth_pref(int value);
    static int damage_pref();
    static void Setdamage_pref(int value);
    static int attackSpeed_pref();
    static void SetattackSpeed_pref(int value);
    static int range_pref();
    static void Setrange_pref(int value);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // In-quest half.
    void Init();
    void SetInstructions();
    void ShowForBonusLevel();
    void ShowGameCoins();
    // Adds a coin as well as showing the count, and completes the quest once the total is reached.
    void ShowBonusCoins();
    void CoinCollect();
    void ShowTotalFreezAttacks();
    void OnFreezAttacksAdded();
    // Meant to be called at every physics step, because the bars move only part of the way per
    // call.
    void SetPlayerStats(float health, float stamina, float thirst, float hunger);
    void ShowPlayerUpgradeStats();
    void FillHunger(bool n);
    void FillThirst(bool n);
    void UpgradePlayer();
    void OpenQuestPanel();
    void EnableControls(bool n);
    void EnablePanel(engine::Object* go);
    void EnableFoodOrWaterButton(engine::Object* go, bool n);
    void ShowWinStreak();
    void SetProgress();
    // Takes hunger before thirst, unlike SetPlayerStats.
    void SetPlayerTexts(int _health, int _stamina, int _hunger, int _thirst);
    void ShowUpgradeFailMessage(std::string_view message);

    // Results half.
    void SetTextsOnQuestComplete(int goldenCoins, int silverCoins, int xp);
    void PreQuestComplete();
    // Called by the QuestComplete hook once the completion fade's state is left.
    void OnQuestComplete();
    void PreQuestFail();
    // The failure fade's counterpart, called by the QuestFail hook.
    void OnQuestFail();
    void OnDoubleReward();
    void OnQuestPause();
    void OnQuestResume();
    void OnRateUs();
    void RateUs();
    void ShowAd_Delay();

private:
    // Advances the meal by one frame; it does nothing without a player, a food collider and a body
    // above it.
    void Eat();
    void Drink();
    engine::Routine AdDelay();
};

}  // namespace game
