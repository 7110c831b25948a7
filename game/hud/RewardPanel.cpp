#include "game/hud/RewardPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<RewardPanel> RewardPanel::ins;

namespace {

void ShowPopUp(RewardPanel& panel, std::string text,
               const std::shared_ptr<const engine::Sprite>& rewardSprite) {
    if (panel.rewardPanel) panel.rewardPanel->SetActive(true);
    if (panel.rewardTxt) panel.rewardTxt->text = std::move(text);
    if (panel.rewardIcon) {
        panel.rewardIcon->sprite = rewardSprite ? rewardSprite : panel.defaultSprite;
        panel.rewardIcon->SetNativeSize();
    }
}

}  // namespace

void RewardPanel::OnCreate() {
    if (!ins) ins = this;
}

void RewardPanel::ShowConfirmReward(int rewardAmount,
                                    std::shared_ptr<const engine::Sprite> rewardSprite) {
    ShowPopUp(*this, std::to_string(rewardAmount), rewardSprite);
    this->rewardAmount = rewardAmount;
}

// A message pays nothing of its own: confirming it credits whatever amount was last shown.
void RewardPanel::ShowConfirmReward(std::string_view message,
                                    std::shared_ptr<const engine::Sprite> rewardSprite) {
    ShowPopUp(*this, std::string(message), rewardSprite);
}

void RewardPanel::ConfirmReward() {
    GlobalData::SetCoins(GlobalData::Coins() + rewardAmount);
    // Confirmed coins, and what the claim that showed them took off a task's counter, are
    // what a player would hate to lose.
    engine::Prefs::Flush();
    if (Menu_UI_Manager::ins) Menu_UI_Manager::ins->UpdateCoinsTxt();
    if (SoundManager::ins) SoundManager::ins->PlaySFX(SoundManager::ins->unlock_clip);
}

}  // namespace game
