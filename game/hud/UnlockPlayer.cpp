#include "game/hud/UnlockPlayer.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UIManager.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "game/text/CodeTexts.h"
#include "game/text/DataTexts.h"

namespace game {

namespace {

constexpr int kNone = -1;

// Roster number 0 is everyone's first dinosaur: it counts as unlocked even before the dino park
// has written its flag, so a save that never saw the menu is not offered it for sale.
bool IsUnlocked(int rosterNumber) {
    return rosterNumber == 0 || engine::Prefs::GetInt(SaveKeys::Car(rosterNumber), 0) == 1;
}

}  // namespace

int UnlockPlayer::unlocked() const {
    return engine::Prefs::GetInt(SaveKeys::Car(playerIndex), 0);
}

void UnlockPlayer::Setunlocked(int value) const {
    engine::Prefs::SetInt(SaveKeys::Car(playerIndex), value);
}

void UnlockPlayer::OnActivate() {
    if (GetLockedPlayerIndex() == kNone) return;
    const auto index = static_cast<std::size_t>(playerIndex);
    if (playerImg) {
        playerImg->sprite = playerSprites[index];
        playerImg->SetNativeSize();
    }
    if (unlockType == UnlockType::questComplete && playerPriceTxt && index < playerPrice.size())
        playerPriceTxt->text = std::to_string(playerPrice[index]);
}

int UnlockPlayer::GetLockedPlayerIndex() {
    const int count = static_cast<int>(playerSprites.size());
    playerIndex = kNone;
    if (unlockType == UnlockType::questComplete) {
        // Upward from the selected dinosaur only, and never past the end of the tables.
        for (int candidate = GlobalData::PlayerID(); candidate >= 0 && candidate < count;
             ++candidate) {
            if (!IsUnlocked(candidate)) {
                playerIndex = candidate;
                break;
            }
        }
        return playerIndex;
    }

    // Drawing again until a locked one comes up only ends if there is one to come up.
    bool anyLocked = false;
    for (int candidate = 1; candidate < count && !anyLocked; ++candidate)
        anyLocked = !IsUnlocked(candidate);
    if (!anyLocked) return playerIndex;
    do {
        playerIndex = engine::Random::Range(1, count);
    } while (IsUnlocked(playerIndex));
    return playerIndex;
}

bool UnlockPlayer::CheckIfYouCanUnlock() {
    if (GetLockedPlayerIndex() == kNone) return false;
    const auto index = static_cast<std::size_t>(playerIndex);
    return index < playerPrice.size() && GlobalData::Coins() >= playerPrice[index];
}

void UnlockPlayer::Unlock() {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(playerSprites.size())) return;
    const auto index = static_cast<std::size_t>(playerIndex);
    Setunlocked(1);
    GlobalData::SetPlayerID(playerIndex);

    if (UIManager::ins && UIManager::ins->rewardPanel) {
        if (auto* panel = UIManager::ins->rewardPanel->GetComponent<RewardPanel>()) {
            const std::string name = playerSprites[index] ? playerSprites[index]->name : "";
            panel->ShowConfirmReward(Say(CodeText::Unlocked, {{"name", DisplayName(name)}}));
        }
    }
    if (unlockType == UnlockType::questComplete && index < playerPrice.size())
        GlobalData::SetCoins(GlobalData::Coins() - playerPrice[index]);
    object().SetActive(false);
}

}  // namespace game
