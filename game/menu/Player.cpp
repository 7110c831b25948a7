/*
 * Keeps one roster entry's lock flag, video count and four upgrade levels in the saved
 * preferences, and mirrors them onto the menu's shared controls. Nothing is cached: each getter
 * reads the store again, so a refresh must come after the write it should show. The controls,
 * price texts and stat bars belong to Menu_UI_Manager and show whichever entry wrote last, so the
 * calls that fill them are meant for the entry on show.
 */
#include "game/menu/Player.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/PlayerSelection.h"
#include "game/save/SaveKeys.h"
#include "game/text/DataTexts.h"

namespace game {
namespace {

constexpr int kUpgradeStep = 10;
// The text players see for kUpgradeStep; the two must change together.
constexpr const char* kUpgradeFactor = "+10";

void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

int Player::unlocked() const {
    return engine::Prefs::GetInt(SaveKeys::Car(playerID), 0);
}
void Player::Setunlocked(int value) const {
    engine::Prefs::SetInt(SaveKeys::Car(playerID), value);
}
int Player::videos_watched() const {
    return engine::Prefs::GetInt(SaveKeys::CarVideos_watched(playerID), 0);
}
void Player::Setvideos_watched(int value) const {
    engine::Prefs::SetInt(SaveKeys::CarVideos_watched(playerID), value);
}
int Player::health_pref() const {
    return engine::Prefs::GetInt(SaveKeys::health_pref(playerID), minSpecs);
}
void Player::Sethealth_pref(int value) const {
    engine::Prefs::SetInt(SaveKeys::health_pref(playerID), value);
}
int Player::damage_pref() const {
    return engine::Prefs::GetInt(SaveKeys::damage_pref(playerID), minSpecs);
}
void Player::Setdamage_pref(int value) const {
    engine::Prefs::SetInt(SaveKeys::damage_pref(playerID), value);
}
int Player::attackSpeed_pref() const {
    return engine::Prefs::GetInt(SaveKeys::attackSpeed_pref(playerID), minSpecs);
}
void Player::SetattackSpeed_pref(int value) const {
    engine::Prefs::SetInt(SaveKeys::attackSpeed_pref(playerID), value);
}
int Player::range_pref() const {
    return engine::Prefs::GetInt(SaveKeys::range_pref(playerID), minSpecs);
}
void Player::Setrange_pref(int value) const {
    engine::Prefs::SetInt(SaveKeys::range_pref(playerID), value);
}

void Player::OnCreate() {
    highlighter = object().Find("Highlighter");
    locker = object().Find("Lock");
    if (auto* button = object().GetComponent<engine::Button>()) {
        // The listener keeps the number by value, so playerID must be set before creation. The
        // selection controller is looked up at click time, so it may be created later than the
        // entry.
        const int id = playerID;
        button->onClick.AddListener([id] {
            if (PlayerSelection::ins) PlayerSelection::ins->ShowPlayer(id);
        });
    }
}

// Touches only the entry's own lock. The shared controls are left to the entry that
// PlayerSelection shows, otherwise the last entry to start would overwrite them.
void Player::OnFirstFrame() {
    if (playerID == 0) Setunlocked(1);
    SetActive(locker, !IsUnlocked());
}

void Player::Unlock() {
    Setunlocked(1);
    UpdateLockUI();
}

void Player::UpdateLockUI() {
    if (playerID == 0) Setunlocked(1);
    Menu_UI_Manager* ui = Menu_UI_Manager::ins.get();
    if (!IsUnlocked()) {
        SetActive(locker, true);
        if (!ui) return;
        SetActive(ui->buyButtons, true);
        SetActive(ui->playButton, false);
        // A locked dinosaur cannot be upgraded, so it shows no control for it.
        SetActive(ui->upgradeBtn, false);
        ui->ShowUpgrade("");
        return;
    }
    SetActive(locker, false);
    if (!ui) return;
    SetActive(ui->buyButtons, false);
    SetActive(ui->playButton, true);
    // Upgrade raises all four levels by the same step, so health stands for the rest.
    const bool upgradable = health_pref() < maxSpecs;
    SetActive(ui->upgradeBtn, upgradable);
    ui->ShowUpgrade(upgradable ? kUpgradeFactor : "");
}

void Player::UpdateStats() {
    if (!Menu_UI_Manager::ins) return;
    Menu_UI_Manager::ins->UpdateSliderValue(
        static_cast<float>(health_pref()), static_cast<float>(damage_pref()),
        static_cast<float>(attackSpeed_pref()), static_cast<float>(range_pref()));
}

// With the default range, six calls lead from 40 through 50, 60 and so on to 100, where the
// equality check below hides the button. For that check to match, minSpecs and maxSpecs must
// differ by a multiple of the step.
void Player::Upgrade() {
    Sethealth_pref(health_pref() + kUpgradeStep);
    Setdamage_pref(damage_pref() + kUpgradeStep);
    SetattackSpeed_pref(attackSpeed_pref() + kUpgradeStep);
    Setrange_pref(range_pref() + kUpgradeStep);
    UpdateStats();
    if (health_pref() == maxSpecs && Menu_UI_Manager::ins) {
        Menu_UI_Manager::ins->ShowUpgrade("");
        SetActive(Menu_UI_Manager::ins->upgradeBtn, false);
    }
}

void Player::OnPlayerClick(bool status) {
    SetActive(highlighter, status);
    if (Menu_UI_Manager* ui = Menu_UI_Manager::ins.get()) {
        Write(ui->priceTxt, std::to_string(price_Coins));
        Write(ui->adsTxt, std::to_string(videos_watched()) + "/" + std::to_string(price_Ads));
        Write(ui->playerNameTxt, DisplayName(name));
    }
    UpdateLockUI();
}

}  // namespace game
