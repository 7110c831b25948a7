#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UIManager.h"
#include "game/hud/UnlockPlayer.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"

namespace game {

namespace {

constexpr std::string_view kStoreDetailsAddress = "market://details?id=";
constexpr std::string_view kPackageIdentifier = "com.dinoisland.game";
constexpr double kAdNoticeSeconds = 1.5;
// After the last boss the loop comes back to the fourth: the first three are seen only once.
constexpr int kLoopRestart = 3;

using engine::SetActive;

void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// The reward texts only ever hold what SetTextsOnQuestComplete wrote; anything else reads 0
// rather than doubling garbage.
int ReadBack(const engine::Ref<engine::Text>& text) {
    if (!text) return 0;
    const std::string& s = text->text;
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

// The quests after which the game asks to be rated, by the number of the quest that comes next.
constexpr std::array<int, 4> kRatePromptQuests = {2, 5, 9, 15};

bool IsRatePromptQuest(int questId) {
    return std::find(kRatePromptQuests.begin(), kRatePromptQuests.end(), questId) !=
           kRatePromptQuests.end();
}

}  // namespace

void UIManager::SetTextsOnQuestComplete(int goldenCoins, int silverCoins, int xp) {
    SetText(goldenCoinsTxt, goldenCoins);
    SetText(silverCoinsTxt, silverCoins);
    SetText(xpTxt, xp);
    // Silver is for show: nothing in the game spends it.
    GlobalData::SetQuestCoins(GlobalData::QuestCoins() + goldenCoins);
    GlobalData::SetCoins(GlobalData::Coins() + goldenCoins);
    GlobalData::SetXP(GlobalData::XP() + xp);
}

void UIManager::PreQuestComplete() {
    const int level = CurrentLevelNumber();
    if (level <= 3) {
        SetCurrentLevelNumber(level + 1);
    } else {
        SetCurrentLevelNumber(0);
        const int loop = CurrentLoopNumber();
        SetCurrentLoopNumber(loop > 8 ? kLoopRestart : loop + 1);
    }
    SetActive(mainControls, false);
    ShowAd_Delay();
    SetActive(fadeQuestCompletePanel, true);
}

void UIManager::OnQuestComplete() {
    if (Ads::ins) {
        Ads::ins->ShowBanner();
        Ads::ins->ShowRectBanner();
    }
    UnlockPlayer* unlock =
        unlockPlayerPanel ? unlockPlayerPanel->GetComponent<UnlockPlayer>() : nullptr;
    // The rate prompt gives way to a dinosaur the player can buy right now: one offer at a time.
    if (IsRatePromptQuest(GlobalData::QuestId()) && GlobalData::GameRated() == 0 &&
        !(unlock && unlock->CheckIfYouCanUnlock()))
        OnRateUs();
    SetActive(fadeQuestCompletePanel, false);
    SetActive(questCompletePanel, true);
    if (Quest* quest = GameManager::CurrentQuest()) quest->EnemiesOnComplete();
    if (unlock && unlock->CheckIfYouCanUnlock()) SetActive(unlockPlayerPanel, true);
}

void UIManager::PreQuestFail() {
    SetActive(mainControls, false);
    ShowAd_Delay();
    SetActive(fadeQuestFailPanel, true);
}

void UIManager::OnQuestFail() {
    if (Ads::ins) {
        Ads::ins->ShowRectBanner();
        Ads::ins->ShowBanner();
    }
    SetActive(fadeQuestFailPanel, false);
    SetActive(questFailPanel, true);
    if (Quest* quest = GameManager::CurrentQuest()) quest->EnemiesOnFail();
    ShowPlayerUpgradeStats();
}

void UIManager::OnDoubleReward() {
    if (adButton) adButton->object().SetActive(false);
    if (rewardPanel) {
        if (auto* panel = rewardPanel->GetComponent<RewardPanel>()) panel->ShowConfirmReward(0);
    }
    // The base was credited at completion; crediting twice the base again pays three times it.
    SetTextsOnQuestComplete(2 * ReadBack(goldenCoinsTxt), 2 * ReadBack(silverCoinsTxt),
                            2 * ReadBack(xpTxt));
}

void UIManager::OnQuestPause() {
    SetActive(mainControls, false);
    SetActive(questPausePanel, true);
}

void UIManager::OnQuestResume() {
    SetActive(questPausePanel, false);
    SetActive(mainControls, true);
    if (Ads::ins) Ads::ins->HideRectBanner();
}

void UIManager::OnRateUs() {
    SetActive(rateUsPanel, true);
}

void UIManager::RateUs() {
    GlobalData::SetGameRated(1);
    engine::Application::OpenURL(std::string(kStoreDetailsAddress) +
                                 std::string(kPackageIdentifier));
}

void UIManager::ShowAd_Delay() {
    // One notice at a time: a second quest end restarts the countdown instead of stacking a
    // second interstitial.
    if (delayCor) StopRoutine(delayCor);
    delayCor = StartRoutine(AdDelay());
}

engine::Routine UIManager::AdDelay() {
    if (adDelay_Panel) {
        adDelay_Panel->SetActive(true);
        if (auto* animator = adDelay_Panel->GetComponent<engine::Animator>())
            animator->Play("show");
    }
    co_await engine::Wait(kAdNoticeSeconds);
    SetActive(adDelay_Panel, false);
    if (Ads::ins) Ads::ins->ShowInterstitial();
}

}  // namespace game
