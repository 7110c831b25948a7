#include "content/data/ShownTexts.h"

#include <algorithm>
#include <vector>

namespace game::scene {
namespace {

// Texts that code writes while the game runs (counts, amounts, names, messages) are not
// listed: they are not the scene's to translate.
constexpr TranslatedText kQuestHud[] = {
    {"Controls/Food/Label", "eat"},
    {"Controls/Water/Label", "drink"},
    {"Instructions/Texts/Title", "hunt_title"},
    {"Instructions/Texts/Boss", "boss_forms"},
    {"Instructions/Start/Label", "start"},
    {"BonusInstructions/Title", "bonus_title"},
    {"BonusInstructions/Start/Label", "start"},
    {"Offer/Title", "offer_title"},
    {"Offer/Text", "offer_text"},
    {"Offer/Accept/Label", "play"},
    {"Offer/Decline/Label", "no_thanks"},
    {"Complete/Title", "quest_complete"},
    {"Complete/Double/Simple/Label", "double_reward"},
    {"Complete/Double/Counter/Label", "double_reward"},
    {"Complete/Double/Counter/Note", "video_soon"},
    {"Complete/Upgrade/Label", "upgrade"},
    {"Complete/Home/Label", "home"},
    {"Complete/Next/Label", "next"},
    {"Fail/Title", "quest_failed"},
    {"Fail/Stats/Health/Label", "stat_health"},
    {"Fail/Stats/Damage/Label", "stat_damage"},
    {"Fail/Stats/AttackSpeed/Label", "stat_attack_speed"},
    {"Fail/Stats/Range/Label", "stat_range"},
    {"Fail/Upgrade/Label", "upgrade"},
    {"Fail/Home/Label", "home"},
    {"Fail/Next/Label", "retry"},
    {"Pause/Title", "paused"},
    {"Pause/Resume/Label", "resume"},
    {"Pause/Home/Label", "home"},
    {"UnlockPlayer/Title", "new_dinosaur"},
    {"UnlockPlayer/Unlock/Label", "unlock"},
    {"UnlockPlayer/Close/Label", "later"},
    {"RateUs/Title", "rate_title"},
    {"RateUs/Gift/Text", "rate_gift"},
    {"RateUs/Rate/Label", "rate"},
    {"RateUs/Close/Label", "later"},
    {"Reward/Popup/Confirm/Label", "ok"},
    {"AdDelay/Text", "ad_coming_up"},
    {"FreezeNotice", "freeze_attack"},
    {"HUD/Compass/N", "compass_n"},
    {"HUD/Compass/E", "compass_e"},
    {"HUD/Compass/S", "compass_s"},
    {"HUD/Compass/W", "compass_w"},
};

constexpr TranslatedText kSurvivors[] = {
    {"ADDelay/AdNotice/AdDelayPanel/Text", "ad_coming_up"},
};

std::vector<std::string_view> DistinctKeys() {
    std::vector<std::string_view> keys;
    for (std::span<const TranslatedText> list : {QuestHudTexts(), SurvivorTexts()}) {
        for (const TranslatedText& text : list) {
            if (std::find(keys.begin(), keys.end(), text.key) == keys.end()) {
                keys.push_back(text.key);
            }
        }
    }
    return keys;
}

}  // namespace

std::span<const TranslatedText> QuestHudTexts() {
    return kQuestHud;
}

std::span<const TranslatedText> SurvivorTexts() {
    return kSurvivors;
}

std::span<const std::string_view> ShownTextKeys() {
    static const std::vector<std::string_view> keys = DistinctKeys();
    return keys;
}

}  // namespace game::scene
