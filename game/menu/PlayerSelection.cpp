/*
 * Moves the park from one roster entry to another and carries out purchases, upgrades and
 * selection on the entry at activePlayer. Browsing moves activePlayer but leaves the saved choice
 * alone; SelectPlayer writes it, which is why leaving the park can return to it. Each coin
 * purchase checks ownership and balance before taking coins, then updates the entry, the counters
 * and the store, and reports it. Buying with videos takes two steps: BuyUsing_Ads asks for a video
 * and OnVideo_Watched books the reward.
 */
#include "game/menu/PlayerSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/ads/Ads.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/menu/Album.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/Player.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<PlayerSelection> PlayerSelection::ins;

namespace {

// Takes a pointer to the member, so callers can name a clip without touching the instance, which
// may not exist.
void PlaySound(std::shared_ptr<engine::AudioClip> SoundManager::*clip) {
    if (SoundManager::ins) SoundManager::ins->PlaySFX(SoundManager::ins.get()->*clip);
}

void ReportPurchase(std::string_view currency, int amount, std::string_view itemType,
                    const std::string& name) {
    if (ProgressAnalytics::ins) {
        ProgressAnalytics::ins->SoftPurchase(currency, static_cast<float>(amount), itemType, name);
    }
}

// A dinosaur bought in the park, with coins or by its last video, counts for the daily tasks
// and the profile; a gift from an unlock panel or a daily prize does not.
void CountPurchase() {
    GlobalData::SetSoftPurchase_Any(GlobalData::SoftPurchase_Any() + 1);
    GlobalData::SetTotalPlayerPurchased(GlobalData::TotalPlayerPurchased() + 1);
}

void RefreshCoins() {
    if (Menu_UI_Manager::ins) Menu_UI_Manager::ins->UpdateCoinsTxt();
}

}  // namespace

void PlayerSelection::OnCreate() {
    if (!ins) ins = this;
    playerBtn.clear();
    if (!btnContainer) return;
    for (Player* entry : btnContainer->GetComponentsInChildren<Player>()) {
        playerBtn.emplace_back(entry);
    }
}

void PlayerSelection::OnFirstFrame() {
    ShowPlayer(SelectedEntry());
    // The album holds the selected dinosaur's facts from the start.
    if (Player* shown = Shown()) {
        if (auto* album = shown->object().GetComponent<Album>()) album->SetAlbum();
    }
}

// With 5 entries a saved 7 gives 0. An empty roster gives 0 too, which ShowPlayer then refuses.
int PlayerSelection::SelectedEntry() const {
    const int saved = GlobalData::PlayerID();
    return saved >= 0 && saved < static_cast<int>(playerBtn.size()) ? saved : 0;
}

Player* PlayerSelection::Shown() const {
    if (activePlayer < 0 || activePlayer >= static_cast<int>(playerBtn.size())) return nullptr;
    return playerBtn[static_cast<std::size_t>(activePlayer)].get();
}

void PlayerSelection::ShowPlayer(int playerID) {
    if (playerID < 0 || playerID >= static_cast<int>(playerBtn.size())) return;
    const auto model = [this](int id) -> engine::Object* {
        // The model list may be shorter than the roster; such an entry shows without a model.
        if (id < 0 || id >= static_cast<int>(playerGo.size())) return nullptr;
        return playerGo[static_cast<std::size_t>(id)].get();
    };
    if (engine::Object* old = model(activePlayer)) old->SetActive(false);
    // The old entry goes first because OnPlayerClick writes the shared texts and controls even
    // when passed false; the new entry's call must be the last to write. Showing the same entry
    // again works too: it is switched off and back on.
    if (Player* old = Shown()) old->OnPlayerClick(false);
    if (engine::Object* next = model(playerID)) next->SetActive(true);
    if (Player* next = playerBtn[static_cast<std::size_t>(playerID)].get()) {
        next->OnPlayerClick(true);
        next->UpdateStats();
    }
    // Set last, since model(activePlayer) and Shown() above still need the previous entry.
    activePlayer = playerID;
}

void PlayerSelection::BuyUsing_Coins() {
    Player* entry = Shown();
    // An entry already owned is not sold again.
    if (!entry || entry->IsUnlocked()) return;
    const int coins = GlobalData::Coins();
    // A balance equal to the price is enough: 500 coins buy a 500-coin entry and leave 0.
    if (coins < entry->price_Coins) return;
    GlobalData::SetCoins(coins - entry->price_Coins);
    RefreshCoins();
    UnlockPlayer();
    CountPurchase();
    engine::Prefs::Flush();
    ReportPurchase("Coins", entry->price_Coins, "Players", entry->name);
    PlaySound(&SoundManager::unlock_clip);
}

void PlayerSelection::BuyUsing_Ads() {
    if (Ads::ins) Ads::ins->ShowRVideo(UserReward::RewardType::playerPurchase);
}

// The reward goes to the entry on show when it arrives. With price_Ads at 3, the count goes 0, 1,
// 2 and the third video unlocks.
void PlayerSelection::OnVideo_Watched() {
    Player* entry = Shown();
    if (!entry || entry->IsUnlocked()) return;
    // The last video unlocks without raising the count, which so stays one short of the price.
    if (entry->videos_watched() + 1 == entry->price_Ads) {
        UnlockPlayer();
        CountPurchase();
        ReportPurchase("Ads", entry->price_Coins, "Players", entry->name);
    } else {
        entry->Setvideos_watched(entry->videos_watched() + 1);
    }
    engine::Prefs::Flush();
    entry->OnPlayerClick(true);
}

void PlayerSelection::UnlockPlayer() {
    if (Player* entry = Shown()) entry->Unlock();
}

void PlayerSelection::UpgradePlayer() {
    Player* entry = Shown();
    // Only an owned dinosaur below its ceiling can grow; a refusal takes no coins.
    if (!entry || !entry->IsUnlocked() || entry->health_pref() >= entry->maxSpecs) return;
    const int coins = GlobalData::Coins();
    if (coins < entry->price_upgrade) return;
    GlobalData::SetCoins(coins - entry->price_upgrade);
    RefreshCoins();
    // Also redraws the bars and, at the ceiling, hides the button, so ShowPlayer is not needed
    // here.
    entry->Upgrade();
    GlobalData::SetSoftPurchase_Upgrade(GlobalData::SoftPurchase_Upgrade() + 1);
    GlobalData::SetTotalUpgrades(GlobalData::TotalUpgrades() + 1);
    engine::Prefs::Flush();
    if (selectionAnim) selectionAnim->Play("Upgrade");
    ReportPurchase("Coins", entry->price_Coins, "Upgrades", entry->name);
    PlaySound(&SoundManager::upgrade_clip);
}

void PlayerSelection::SelectPlayer() {
    Player* entry = Shown();
    if (!entry) return;
    GlobalData::SetPlayerID(activePlayer);
    // Copies of the levels at this moment: Upgrade writes only the entry's own keys, so a later
    // upgrade reaches these values at the next selection.
    GlobalData::SetHealth(entry->health_pref());
    GlobalData::SetDamage(entry->damage_pref());
    GlobalData::SetAttackSpeed(entry->attackSpeed_pref());
    GlobalData::SetRange(entry->range_pref());
    PlaySound(&SoundManager::click_clip);
    if (auto* album = entry->object().GetComponent<Album>()) album->SetAlbum();
}

void PlayerSelection::ResetOnBack() {
    ShowPlayer(SelectedEntry());
}

}  // namespace game
