/*
 * Fills the in-quest screen from saved values and the player's state, and carries out the actions
 * behind its controls. OnFirstFrame puts time back to normal speed and draws everything once
 * through Init. The coin, streak and freeze labels are not refreshed per frame, so whoever changes
 * one of those values has to call the matching Show method. FillHunger and FillThirst only raise a
 * flag; OnFrame then advances the meal or drink until its bar is full. Upgrades are saved per
 * dinosaur first and copied to the applied stats afterwards.
 */
#include "game/hud/UIManager.h"

#include "game/hud/CoinMover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/hud/RewardPanel.h"
#include "game/player/PlayerController.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "game/save/StatRules.h"
#include "game/text/CodeTexts.h"

namespace game {

engine::Ref<UIManager> UIManager::ins;

namespace {

using engine::Prefs;

constexpr int kUpgradePrice = 100;
constexpr int kFreezAttacksPerVideo = 2;
constexpr float kEatPerSecond = 50.0f;
// A fill at or above this counts as finished, so a body eaten from 0 at 50 a second is done at 99
// of 100, after about 1.98 seconds.
constexpr float kMealDone = 0.99f;
// Full scale for stamina, thirst, hunger and a body's food value. Health is measured against
// GlobalData::Health() instead.
constexpr float kFullVital = 100.0f;

const glm::vec4 kStepDone{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kStepCurrent{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const glm::vec4 kStepAhead{1.0f, 1.0f, 1.0f, 1.0f};

using engine::SetActive;

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// Vitals arrive as floats from the physics step; a NaN or an absurd value must not turn into
// undefined behaviour on its way to a label.
int TruncateToInt(float value) {
    // A NaN compares false with both limits and would pass through the clamp, so it is caught
    // before the cast. Infinities show as 0 too.
    if (!std::isfinite(value)) return 0;
    // Half the int range survives the trip through float. The full maximum, 2147483647, would
    // round up to 2147483648, which no longer fits an int.
    const float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// Looked up at every call instead of being kept, because an accepted offer destroys the current
// dinosaur and loads another in the middle of a quest. Callers must handle null.
PlayerController* CurrentPlayerController() {
    GameManager* manager = GameManager::ins.get();
    if (!manager || !manager->currentPlayer) return nullptr;
    return manager->currentPlayer->GetComponent<PlayerController>();
}

void PlayOnFirstSource(PlayerController& player, const std::shared_ptr<engine::AudioClip>& clip) {
    if (player.audSources.empty() || !player.audSources.front() || !clip) return;
    player.audSources.front()->PlayOneShot(clip);
}

}  // namespace

// --- Saved values ----------------------------------------------------------------------------

int UIManager::CurrentLevelNumber() {
    return Prefs::GetInt(SaveKeys::LevelNum, 0);
}
void UIManager::SetCurrentLevelNumber(int value) {
    Prefs::SetInt(SaveKeys::LevelNum, value);
}
int UIManager::CurrentLoopNumber() {
    return Prefs::GetInt(SaveKeys::LoopNum, 0);
}
void UIManager::SetCurrentLoopNumber(int value) {
    Prefs::SetInt(SaveKeys::LoopNum, value);
}

// The keys follow the selection at every call, like GlobalData's applied stats.
int UIManager::health_pref() {
    // A dinosaur that was never upgraded has no key yet and reads as kStartingStat.
    return Prefs::GetInt(SaveKeys::health_pref(GlobalData::PlayerID()), kStartingStat);
}
void UIManager::Sethealth_pref(int value) {
    Prefs::SetInt(SaveKeys::health_pref(GlobalData::PlayerID()), value);
}
int UIManager::damage_pref() {
    return Prefs::GetInt(SaveKeys::damage_pref(GlobalData::PlayerID()), kStartingStat);
}
void UIManager::Setdamage_pref(int value) {
    Prefs::SetInt(SaveKeys::damage_pref(GlobalData::PlayerID()), value);
}
int UIManager::attackSpeed_pref() {
    return Prefs::GetInt(SaveKeys::attackSpeed_pref(GlobalData::PlayerID()), kStartingStat);
}
void UIManager::SetattackSpeed_pref(int value) {
    Prefs::SetInt(SaveKeys::attackSpeed_pref(GlobalData::PlayerID()), value);
}
int UIManager::range_pref() {
    return Prefs::GetInt(SaveKeys::range_pref(GlobalData::PlayerID()), kStartingStat);
}
void UIManager::Setrange_pref(int value) {
    Prefs::SetInt(SaveKeys::range_pref(GlobalData::PlayerID()), value);
}

// --- Lifecycle -------------------------------------------------------------------------------

void UIManager::OnCreate() {
    if (!ins) ins = this;
}

void UIManager::OnFirstFrame() {
    if (Ads::ins) Ads::ins->ShowBanner();
    // A scene reloaded from the pause panel must not start frozen.
    engine::Time::SetTimeScale(1.0);
    Init();
}

void UIManager::OnFrame() {
    if (isEating) Eat();
    if (isDrinking) Drink();
}

void UIManager::Init() {
    // The quest shows the controls once the player has read the instructions.
    SetActive(mainControls, false);
    SetProgress();
    ShowGameCoins();
    ShowWinStreak();
    ShowTotalFreezAttacks();
}

// --- Progress, counters, banners -------------------------------------------------------------

void UIManager::SetProgress() {
    const int level = CurrentLevelNumber();
    const int loop = CurrentLoopNumber();
    // Each level is a fifth of the bar and the current one counts as filled: level 0 gives 0.2,
    // level 4 gives 1.0.
    if (progressFiller) progressFiller->SetFillAmount(static_cast<float>(level + 1) * 0.2f);

    for (std::size_t index = 0; index < progressDots.size(); ++index) {
        engine::Object* dot = progressDots[index].get();
        if (!dot) continue;
        const int i = static_cast<int>(index);
        engine::Transform& dotTransform = dot->transform();
        // Only the first three dots are coloured. At level 1, dot 0 is green, dot 1 yellow and dot
        // 2 white.
        if (i <= 2) {
            if (auto* image = dot->GetComponent<engine::Image>()) {
                image->color = i < level ? kStepDone : (i == level ? kStepCurrent : kStepAhead);
            }
        }
        // The first child marks the current level, so it is on under one dot at most and off under
        // the others.
        if (dotTransform.childCount() > 0) dotTransform.GetChild(0)->object().SetActive(i == level);
        // The fourth dot carries the boss picture in its second child, chosen by loop number. A
        // loop with no entry in bossDinosaurs leaves the picture as it is.
        if (i == 3 && dotTransform.childCount() > 1 && loop >= 0 &&
            loop < static_cast<int>(bossDinosaurs.size())) {
            if (auto* boss = dotTransform.GetChild(1)->object().GetComponent<engine::Image>()) {
                boss->sprite = bossDinosaurs[static_cast<std::size_t>(loop)];
            }
        }
    }
}

void UIManager::ShowGameCoins() {
    SetText(gameCoinsTxt, std::to_string(GlobalData::Coins()));
}

void UIManager::ShowWinStreak() {
    const int streak = GlobalData::WinStreak_Global();
    if (streak <= 0) {
        SetActive(winStreak, false);
        return;
    }
    SetActive(winStreak, true);
    SetText(winStreakTxt, Say(CodeText::WinStreak, {{"count", std::to_string(streak)}}));
}

void UIManager::ShowTotalFreezAttacks() {
    const int attacks = GlobalData::FreezAttacks();
    SetText(remainingFreezeAttackTxt, std::to_string(attacks));
    // The ad sign takes over once no attacks are left: on at 0, off again at 1 or more.
    SetActive(adOnFreezeAttack, attacks <= 0);
}

void UIManager::OnFreezAttacksAdded() {
    // The pop-up only says thanks: an amount of 0 credits no coins when confirmed.
    if (rewardPanel) {
        // The integer overload matters here: it resets the pending amount to 0, while the message
        // overload would leave the last amount in place to be credited again.
        if (auto* panel = rewardPanel->GetComponent<RewardPanel>()) panel->ShowConfirmReward(0);
    }
    // Stored before the refresh below, which reads the count back: from 0 it becomes 2, and the ad
    // sign goes off.
    GlobalData::SetFreezAttacks(GlobalData::FreezAttacks() + kFreezAttacksPerVideo);
    ShowTotalFreezAttacks();
}

void UIManager::SetInstructions() {
    SetActive(instructionPanel, true);
    // The boss line has to start out hidden, since this method only switches it on.
    if (Quest* quest = GameManager::CurrentQuest(); quest && quest->isBossLevel) {
        SetActive(instructionBossText, true);
    }
}

void UIManager::ShowForBonusLevel() {
    SetActive(bonusInstructionPanel, true);
    SetActive(bonusBg, true);
}

// --- Coins -----------------------------------------------------------------------------------

void UIManager::CoinCollect() {
    engine::Object* parent = mainControls.get();
    const glm::vec3 at = parent ? parent->transform().position() : glm::vec3(0.0f);
    // The quaternion takes w first, so this is no rotation. Without controls to hang from, the
    // coin is created at the origin with no parent.
    engine::Object* coin =
        engine::Instantiate(coinPrefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    if (coin) coin->transform().SetLocalPosition(glm::vec3(0.0f));
}

void UIManager::ShowBonusCoins() {
    // Counting happens here, not only drawing, so this must be called once per coin. The coin
    // counts even when there is no current quest to show a total for.
    bonusCurrentCoins += kCoinValue;
    Quest* quest = GameManager::CurrentQuest();
    if (!quest) return;
    SetText(bonusCurrentCoinsText,
            std::to_string(bonusCurrentCoins) + "/" + std::to_string(quest->bonusLevelTotalCoins));
    // Tested with >= because steps of kCoinValue can jump past a total that is not a multiple of
    // it.
    if (bonusCurrentCoins >= quest->bonusLevelTotalCoins && GameManager::ins) {
        GameManager::ins->QuestComplete();
    }
}

// --- Vitals ----------------------------------------------------------------------------------

void UIManager::SetPlayerStats(float health, float stamina, float thirst, float hunger) {
    // Called from the physics step, where the frame time is the step's length.
    const float k = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    const int maxHealth = GlobalData::Health();
    // Moves a bar by the share k of the gap that is left. With a 0.02 s step k is 0.1, so a bar at
    // 1.0 heading for 0.5 goes to 0.95, then 0.905. The cap of 1 on k makes a long step land on
    // the target instead of overshooting.
    auto ease = [k](const engine::Ref<engine::Image>& bar, float target) {
        if (bar) bar->SetFillAmount(bar->fillAmount() + (target - bar->fillAmount()) * k);
    };
    // A maximum of 0 would divide by zero, so the bar heads for empty instead.
    ease(healthBar, maxHealth > 0 ? health / static_cast<float>(maxHealth) : 0.0f);
    ease(staminaBar, stamina / kFullVital);
    ease(thirstBar, thirst / kFullVital);
    ease(hungerBar, hunger / kFullVital);
    // The labels show the new values at once while the bars lag behind. Hunger comes before thirst
    // here, the reverse of this method's own parameters, and the compiler would not notice a swap.
    SetPlayerTexts(TruncateToInt(health), TruncateToInt(stamina), TruncateToInt(hunger),
                   TruncateToInt(thirst));
}

void UIManager::SetPlayerTexts(int _health, int _stamina, int _hunger, int _thirst) {
    SetText(healthTxt, std::to_string(_health) + "/" + std::to_string(GlobalData::Health()));
    SetText(staminaTxt, std::to_string(_stamina) + "/100");
    SetText(hungerTxt, std::to_string(_hunger) + "/100");
    SetText(thirstTxt, std::to_string(_thirst) + "/100");
}

// --- Eating and drinking ---------------------------------------------------------------------

void UIManager::FillHunger(bool n) {
    // Passing false pauses the meal without losing it. Passing true plays the animation and sound
    // once; the filling itself is left to Eat.
    isEating = n;
    if (!n) return;
    if (PlayerController* player = CurrentPlayerController()) {
        player->Eating();
        PlayOnFirstSource(*player, player->eatFoodSound);
    }
}

void UIManager::FillThirst(bool n) {
    isDrinking = n;
    if (!n) return;
    if (PlayerController* player = CurrentPlayerController()) {
        // Drinking shares the eating animation call; only the sound differs.
        player->Eating();
        PlayOnFirstSource(*player, player->drinkWaterSound);
    }
}

void UIManager::Eat() {
    PlayerController* player = CurrentPlayerController();
    // With no food in reach the flag stays set, so the meal waits and goes on once there is a body
    // again.
    if (!player || !player->foodcol) return;
    // The meal is kept on the body, so a body left half eaten resumes where it stopped.
    EnemyAiTutorial* body = player->foodcol->GetComponentInParent<EnemyAiTutorial>();
    if (!body) return;
    body->foodValue += kEatPerSecond * engine::Time::deltaTime();
    // The bar mirrors the body, not the player's hunger: a food value of 30 shows as 0.3.
    const float meal = std::clamp(body->foodValue / kFullVital, 0.0f, 1.0f);
    if (foodBar) foodBar->SetFillAmount(meal);
    if (meal < kMealDone) return;
    isEating = false;
    SetActive(foodButton, false);
    player->hunger = kFullVital;
    // Destroyed last, after the final use of the body, and only when the meal is finished.
    engine::Destroy(&body->object());
}

void UIManager::Drink() {
    PlayerController* player = CurrentPlayerController();
    // The bar itself holds the drink's progress, so without one a drink cannot advance.
    if (!player || !player->thirstcol || !waterBar) return;
    // The bar is never emptied: after the first drink of a scene, a drink ends on its next frame.
    waterBar->SetFillAmount(waterBar->fillAmount() + engine::Time::deltaTime());
    // The fill grows by 1 per second, so a bar that starts empty gets here in about a second.
    if (waterBar->fillAmount() < kMealDone) return;
    isDrinking = false;
    SetActive(waterButton, false);
    player->thirst = kFullVital;
}

// --- Upgrade ---------------------------------------------------------------------------------

void UIManager::UpgradePlayer() {
    // Coins are checked before the cap, so a player short of both is told about the coins.
    if (GlobalData::Coins() <= kUpgradePrice) {
        ShowUpgradeFailMessage(Say(CodeText::NotEnoughCoins));
        return;
    }
    // One purchase raises all four stats by the same step, so health alone stands for them against
    // the cap.
    if (GlobalData::Health() >= kHighestStat) {
        ShowUpgradeFailMessage(Say(CodeText::MaximumUpgraded));
        return;
    }
    // The saved values go up first because the applied stats below are read back from them.
    Sethealth_pref(health_pref() + kStatStep);
    Setdamage_pref(damage_pref() + kStatStep);
    SetattackSpeed_pref(attackSpeed_pref() + kStatStep);
    Setrange_pref(range_pref() + kStatStep);
    // Applied from the next quest on: the dinosaur on screen keeps the stats it started with.
    GlobalData::SetHealth(health_pref());
    GlobalData::SetDamage(damage_pref());
    GlobalData::SetAttackSpeed(attackSpeed_pref());
    GlobalData::SetRange(range_pref());
    GlobalData::SetCoins(GlobalData::Coins() - kUpgradePrice);
    ShowPlayerUpgradeStats();

    if (ProgressAnalytics::ins) {
        std::string itemId;
        // Without a dinosaur the purchase is still reported, with an empty item name.
        if (GameManager::ins && GameManager::ins->currentPlayer) {
            itemId = GameManager::ins->currentPlayer->name;
        }
        ProgressAnalytics::ins->SoftPurchase("Coins", static_cast<float>(kUpgradePrice), "Upgrades",
                                             itemId);
    }
}

void UIManager::ShowPlayerUpgradeStats() {
    // These are the applied stats, so call this after they are set, as UpgradePlayer does.
    SetText(healthStatTxt, std::to_string(GlobalData::Health()));
    SetText(damageStatTxt, std::to_string(GlobalData::Damage()));
    SetText(attackSpeedStatTxt, std::to_string(GlobalData::AttackSpeed()));
    SetText(rangeStatTxt, std::to_string(GlobalData::Range()));
}

void UIManager::ShowUpgradeFailMessage(std::string_view message) {
    if (statUpgradeFailGO) {
        statUpgradeFailGO->SetActive(true);
        // Replays the pop-up when it is still showing from an earlier refusal.
        if (auto* animator = statUpgradeFailGO->GetComponent<engine::Animator>()) animator->Play(0);
    }
    SetText(statUpgradeFailMessage, std::string(message));
}

// --- Bound to controls -----------------------------------------------------------------------

void UIManager::OpenQuestPanel() {
    // Runs whatever is bound to the button's click, so code and player open the panel by the same
    // route.
    if (questOpenButton) questOpenButton->onClick.Invoke();
}

void UIManager::EnableControls(bool n) {
    SetActive(mainControls, n);
}

void UIManager::EnablePanel(engine::Object* go) {
    if (go) go->SetActive(true);
}

// Only shows or hides the given button; a meal or drink under way is stopped through FillHunger or
// FillThirst.
void UIManager::EnableFoodOrWaterButton(engine::Object* go, bool n) {
    if (go) go->SetActive(n);
}

}  // namespace game
