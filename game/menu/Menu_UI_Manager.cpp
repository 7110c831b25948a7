/*
 * Fills the main menu from the saved GlobalData values: coin counters, park badge, map and
 * language marks. OnCreate publishes the instance through `ins`, by which the album and the daily
 * rewards reach it, and OnFirstFrame then collects the counters and writes the first state. Later
 * changes are pushed, not polled: code that alters the balance calls UpdateCoinsTxt, and a
 * language change takes SetLanguage followed by UpdateLanguage. Ads, sound, analytics and the park
 * are checked for null, so the menu also runs without them.
 */
#include "game/menu/Menu_UI_Manager.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/menu/Album.h"
#include "game/menu/CoinCurrencyComponent.h"
#include "game/menu/DailyTaskManager.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Player.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/SoundManager.h"
#include "game/menu/StatGauge.h"
#include "game/menu/Task.h"
#include "game/save/GlobalData.h"
#include "game/text/LanguageUpdater.h"

namespace game {

engine::Ref<Menu_UI_Manager> Menu_UI_Manager::ins;

namespace {

constexpr int kQuestsPerLocation = 10;
constexpr int kLastLocation = 4;
constexpr int kTestQuestCoins = 2200;
constexpr int kTestQuest = 20;
constexpr glm::vec4 kPathAhead{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kPathReached{1.0f, 0.0f, 0.0f, 1.0f};

// Every component of type T in the scene, on inactive objects too.
template <class T>
std::vector<T*> AllInScene() {
    std::vector<T*> found;
    for (engine::Object* root : engine::Engine::Current().Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

void ClickAtFullVolume() {
    if (SoundManager::ins) SoundManager::ins->PlaySFX(SoundManager::ins->click_clip, 1.0f);
}

}  // namespace

void Menu_UI_Manager::OnCreate() {
    if (!ins) ins = this;
    // These values enter the saved data before the first frame reads them. The coins are added
    // again each time the menu is created with the switch on, while the quest is simply set: 20
    // gives location 2 and "(0/10)" on the map.
    if (testCoins) {
        GlobalData::SetCoins(GlobalData::Coins() + coins);
        GlobalData::SetQuestCoins(GlobalData::QuestCoins() + kTestQuestCoins);
        GlobalData::SetQuestId(kTestQuest);
    }
}

void Menu_UI_Manager::OnFirstFrame() {
    if (Ads::ins) {
        Ads::ins->InitializeRewardedAds();
        Ads::ins->ShowBanner();
        Ads::ins->HideRectBanner();
    }
    // A quest left from its pause menu may have stopped the clock.
    engine::Time::SetTimeScale(1.0);
    SetLanguage(GlobalData::LanguageID());
    // The list has to be filled before UpdateCoinsTxt runs, which writes only to the counters
    // collected here.
    GrabCoinCurrencyComponent();
    UpdateCoinsTxt();
    SetMap();
    if (ProgressAnalytics::ins) {
        ProgressAnalytics::ins->MenuProgress(ProgressAnalytics::EventClick::menuEnter);
    }
    if (SoundManager::ins) SoundManager::ins->SetBGSound(SoundManager::ins->clipMenu);
    if (GlobalData::FirstOpen() != 1) GlobalData::SetFirstOpen(1);
    firstFrameDone_ = true;
}

void Menu_UI_Manager::OnDeactivate() {
    if (ProgressAnalytics::ins) {
        ProgressAnalytics::ins->MenuProgress(ProgressAnalytics::EventClick::menuExit);
    }
}

void Menu_UI_Manager::UpdateCoinsTxt() {
    const int balance = GlobalData::Coins();
    for (const auto& counter : CoinCurrencyComponent) {
        if (counter) counter->UpdateText(balance);
    }
    // The badge depends on the same balance, so one call keeps counters and badge in step.
    UpdateParkBadge();
}

void Menu_UI_Manager::GrabCoinCurrencyComponent() {
    CoinCurrencyComponent.clear();
    // The member has the same name as its element type and hides it inside the class, so the type
    // needs the `game::` prefix.
    for (game::CoinCurrencyComponent* counter : AllInScene<game::CoinCurrencyComponent>()) {
        CoinCurrencyComponent.emplace_back(counter);
    }
}

void Menu_UI_Manager::UpdateParkBadge() {
    bool affordable = false;
    if (PlayerSelection::ins) {
        const int balance = GlobalData::Coins();
        for (const auto& entry : PlayerSelection::ins->playerBtn) {
            // A price equal to the balance counts as affordable. Without a park the flag stays
            // false and the badges are hidden.
            if (entry && !entry->IsUnlocked() && entry->price_Coins <= balance) affordable = true;
        }
    }
    for (NotifyMark* mark : AllInScene<NotifyMark>()) {
        if (mark->type == NotifyMark::NotificationType::park) mark->object().SetActive(affordable);
    }
}

void Menu_UI_Manager::SetMap() {
    const int quest = GlobalData::QuestId();
    // Integer division picks the location and the remainder the progress: quest 23 gives location
    // 2 and "(3/10)". Past the last location only the division is clamped: quest 57 stays at
    // location 4 while the text reads "(7/10)".
    const int location = std::clamp(quest / kQuestsPerLocation, 0, kLastLocation);
    if (location < static_cast<int>(mapData.size()) && locationIcon) {
        locationIcon->sprite = mapData[static_cast<std::size_t>(location)].locationSprite;
        locationIcon->SetNativeSize();
    }
    if (mapProgressTxt) {
        // Built piece by piece: GCC 12 misreads a chain of string additions as an overlap.
        std::string progress = "(";
        progress.append(std::to_string(quest % kQuestsPerLocation))
            .append("/")
            .append(std::to_string(kQuestsPerLocation))
            .append(")");
        mapProgressTxt->text = std::move(progress);
    }
    for (std::size_t i = 0; i < mapData.size(); ++i) {
        const Map& place = mapData[i];
        // With location 2, entries 0 to 2 count as reached and get the unlocked marker, but only 0
        // and 1, lying below it, take completedColor; the current one and those ahead get plain
        // white.
        const bool reached = static_cast<int>(i) <= location;
        if (place.dotedLine) place.dotedLine->color = reached ? kPathReached : kPathAhead;
        if (!place.marker) continue;
        place.marker->sprite = reached ? unlockMarker : lockMarker;
        place.marker->color = static_cast<int>(i) < location ? completedColor : glm::vec4(1.0f);
        place.marker->SetNativeSize();
    }
}

void Menu_UI_Manager::ShowUpgrade(std::string_view upgradeFector) {
    for (const auto& text : upgradeFectorTxt) {
        if (text) text->text = std::string(upgradeFector);
    }
}

void Menu_UI_Manager::UpdateSliderValue(float Health, float Damage, float Attack, float Range) {
    if (HealthStatGauge) HealthStatGauge->UpdateSliderValue(Health);
    if (DamageStatGauge) DamageStatGauge->UpdateSliderValue(Damage);
    if (AttackStatGauge) AttackStatGauge->UpdateSliderValue(Attack);
    if (RangeStatGauge) RangeStatGauge->UpdateSliderValue(Range);
}

// Saves the choice and changes nothing on screen; EnvSettings reads it on its own first frame,
// taking 1 as day and anything else as night.
void Menu_UI_Manager::SetDayNight(int index) {
    GlobalData::SetIsDayTime(index);
}

void Menu_UI_Manager::ShowInterstitial() {
    if (Ads::ins) Ads::ins->ShowInterstitial();
}

void Menu_UI_Manager::ShowRewardedAd() {
    if (Ads::ins) Ads::ins->ShowRVideo(UserReward::RewardType::freeCoins);
}

void Menu_UI_Manager::OpenUrl(std::string_view url) {
    engine::Application::OpenURL(url);
}

void Menu_UI_Manager::OpenAdInspector() {}

void Menu_UI_Manager::SetLanguage(int value) {
    // A number from a newer or damaged save would point past the buttons; such a save shows
    // English anyway, so it is taken as English.
    if (value < 0 || value >= kLanguageCount) value = 0;
    GlobalData::SetLanguageID(value);
    currentLanguage = value;
    for (std::size_t i = 0; i < languageButtons.size(); ++i) {
        engine::Object* button = languageButtons[i].get();
        // The button's first child is what marks the chosen language. A button without children is
        // skipped, since front() on an empty list is undefined.
        if (!button || button->transform().children().empty()) continue;
        button->transform().children().front()->object().SetActive(static_cast<int>(i) == value);
    }
    ClickAtFullVolume();
}

// SetLanguage saves the number and moves the mark but leaves the texts alone, so this has to run
// after it for the words to change.
void Menu_UI_Manager::UpdateLanguage() {
    for (const auto& text : enabledLangTexts) {
        if (text) text->UpdateText();
    }
    // The park and the album write their texts themselves, in the language of the moment.
    if (PlayerSelection::ins) {
        // Read before OnPlayerClick runs, so the album is rewritten for the entry that was
        // selected when the language changed.
        const int selected = PlayerSelection::ins->SelectedEntry();
        if (Player* shown = PlayerSelection::ins->Shown()) shown->OnPlayerClick(true);
        const auto& entries = PlayerSelection::ins->playerBtn;
        if (selected < static_cast<int>(entries.size()) && entries[selected]) {
            if (auto* album = entries[selected]->object().GetComponent<Album>()) album->SetAlbum();
        }
    }
    // So does the daily task panel, its sentence and its button's label.
    if (DailyTaskManager::ins && DailyTaskManager::ins->dailyTasks) {
        if (Task* task = DailyTaskManager::ins->dailyTasks->GetComponent<Task>()) {
            task->SetTask();
            task->CheckIfCompleted();
        }
    }
    if (langSelectPanel) langSelectPanel->SetActive(false);
    ClickAtFullVolume();
}

}  // namespace game
