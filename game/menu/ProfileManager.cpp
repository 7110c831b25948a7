#include "game/menu/ProfileManager.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game {
namespace {

constexpr int kQuestsPerLevel = 5;
// The bar and the text keep the game's own scale: a tenth of the bar and ten points a quest, so
// both stop at 0.4 and "40/100" on a level's fifth quest before the level number rises.
constexpr float kFillPerQuest = 0.1f;
constexpr int kPointsPerQuest = 10;

void Report(bool callAnalytics, ProgressAnalytics::EventClick click) {
    if (callAnalytics && ProgressAnalytics::ins) ProgressAnalytics::ins->ButtonClick(click);
}

void Write(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// Completed quests in total. The quest number itself goes back from 49 to 15, which would
// drop a player from level 9 to level 3 and show fifteen wins after fifty.
int QuestsWon() {
    return GlobalData::QuestId_Global();
}

}  // namespace

int ProfileManager::ProfileID() {
    return engine::Prefs::GetInt(SaveKeys::ProfileID, 0);
}

void ProfileManager::SetProfileID(int value) {
    engine::Prefs::SetInt(SaveKeys::ProfileID, value);
}

std::string ProfileManager::ProfileName() {
    return engine::Prefs::GetString(SaveKeys::ProfileName, SaveKeys::DefaultProfileName);
}

void ProfileManager::SetProfileName(std::string_view value) {
    engine::Prefs::SetString(SaveKeys::ProfileName, value);
}

void ProfileManager::OnFirstFrame() {
    ApplyName();
    SetAvatar(ProfileID());
    SetLevelProgress();
    SetStats();
    callAnalytics = true;
}

void ProfileManager::OnDeactivate() {
    callAnalytics = false;
}

void ProfileManager::ApplyName() {
    if (ProfileName() == SaveKeys::DefaultProfileName && !playerNames.empty()) {
        const int drawn = engine::Random::Range(0, static_cast<int>(playerNames.size()));
        SetProfileName(playerNames[static_cast<std::size_t>(drawn)]);
    }
    const std::string name = ProfileName();
    for (const auto& text : nameTxt) {
        if (text) text->text = name;
    }
    Report(callAnalytics, ProgressAnalytics::EventClick::nameChange);
}

void ProfileManager::SetAvatar(int avatarID) {
    // A saved number from a damaged or foreign save would index past the avatars.
    if (avatarID < 0 || avatarID >= static_cast<int>(avatarsSprites.size())) avatarID = 0;
    engine::Button* button = avatarID < static_cast<int>(avatarsSprites.size())
                                 ? avatarsSprites[static_cast<std::size_t>(avatarID)].get()
                                 : nullptr;
    const engine::Image* picture =
        button ? button->object().GetComponent<engine::Image>() : nullptr;
    for (const auto& image : profileImg) {
        if (!image) continue;
        if (picture) image->sprite = picture->sprite;
        if (highlighter && button) {
            highlighter->transform().SetParent(&button->transform(), false);
            highlighter->transform().SetLocalScale(glm::vec3(1.0f));
        }
        image->SetNativeSize();
    }
    if (highlighter) highlighter->SetAnchoredPosition({0.0f, 0.0f});
    SetProfileID(avatarID);
    Report(callAnalytics, ProgressAnalytics::EventClick::avatartChange);
}

void ProfileManager::SetLevelProgress() {
    const int won = QuestsWon();
    const int withinLevel = won % kQuestsPerLevel;
    for (const auto& text : playerLevelTxt) Write(text, won / kQuestsPerLevel);
    for (const auto& bar : progressBar) {
        if (bar) bar->SetFillAmount(static_cast<float>(withinLevel) * kFillPerQuest);
    }
    if (progressTxt) {
        // Appended rather than added: GCC 12 misreads a string addition as an overlap.
        std::string progress = std::to_string(withinLevel * kPointsPerQuest);
        progress.append("/100");
        progressTxt->text = std::move(progress);
    }
}

void ProfileManager::SetStats() {
    Write(winsTxt, QuestsWon());
    Write(winStreakTxt, GlobalData::WinStreak_Global());
    Write(killsTxt, GlobalData::KillCount_Global());
    Write(storePurchasesTxt, GlobalData::TotalPlayerPurchased());
    Write(upgradesTxt, GlobalData::TotalUpgrades());
}

}  // namespace game
