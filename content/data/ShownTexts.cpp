/*
 * Pairs objects in the scenes with the keys of their translations, and gives both the per-screen
 * tables and one merged key list to callers. Each table is a compile-time array behind an accessor
 * that returns a span over it, so nothing is copied and the spans stay valid for the whole run.
 * The merged list is built from those same accessors on the first call to `ShownTextKeys` and kept
 * from then on. A text added to a table therefore reaches the merged list by itself, while a new
 * table must also be named in `DistinctKeys`.
 */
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
    {"Tutorial/Window/Text", "tutorial_welcome"},
    {"Tutorial/Window/Continue/Label", "continue"},
    {"Tutorial/Window/TryIt/Label", "try_it"},
};

// The key also stands in the quest HUD's table under a different path: two objects may share one
// translation, and the merged list then holds the key once.
constexpr TranslatedText kSurvivors[] = {
    {"ADDelay/AdNotice/AdDelayPanel/Text", "ad_coming_up"},
};

// Paths count from each screen's own root, so a path alone does not identify a text: "Title" here
// leads to "consent_title", while "Title" in the park's table leads to "dino_park".
constexpr TranslatedText kConsent[] = {
    {"Title", "consent_title"},
    {"Text", "consent_text"},
    {"Accept/Label", "accept"},
    {"Privacy/Label", "privacy_link"},
};

constexpr TranslatedText kSplash[] = {
    {"Tagline", "splash_tagline"},
};

constexpr TranslatedText kLoadingScreen[] = {
    {"Label", "loading"},
};

// Bare keys without paths, since no object is tied to a particular tip here. The different element
// type is why `DistinctKeys` walks them in a loop of their own.
constexpr std::string_view kTips[] = {"tip_0", "tip_1", "tip_2", "tip_3", "tip_4", "tip_5"};

// Texts that code writes (the balance, prices, names, facts, percentages, the map's progress)
// are not listed; the language buttons name each language in its own words and stay so.
constexpr TranslatedText kMenuCanvas[] = {
    {"Menu/Title", "game_title"},
    {"Menu/Map/Title", "island_map"},
    {"Menu/DayNight/Day/Label", "day"},
    {"Menu/DayNight/Night/Label", "night"},
    {"Menu/Play/Label", "play"},
    {"Menu/Park/Label", "dino_park"},
    {"Menu/Album/Label", "album"},
    {"Menu/Daily/Label", "daily_button"},
    {"Album/Title", "album"},
    {"Album/Facts/Period/Heading", "fact_period"},
    {"Album/Facts/When/Heading", "fact_when"},
    {"Album/Facts/Where/Heading", "fact_where"},
    {"Album/Facts/Length/Heading", "fact_length"},
    {"Album/Facts/Height/Heading", "fact_height"},
    {"Album/Facts/Weight/Heading", "fact_weight"},
    {"Album/Facts/Diet/Heading", "fact_diet"},
    {"Album/Facts/Posture/Heading", "fact_posture"},
    {"Settings/Title", "settings"},
    {"Settings/Music/Label", "music"},
    {"Settings/Sound/Label", "sound_effects"},
    {"Settings/Sensitivity/Label", "sensitivity"},
    {"Settings/Quality/Label", "graphics"},
    {"Settings/Quality/Low/Label", "quality_low"},
    {"Settings/Quality/Medium/Label", "quality_medium"},
    {"Settings/Quality/High/Label", "quality_high"},
    {"Settings/LanguageButton/Label", "language"},
    {"Settings/Privacy/Label", "privacy_policy"},
    {"Language/Title", "language"},
    {"Language/Confirm/Label", "ok"},
    {"Daily/Title", "daily_title"},
    {"Daily/Claim/Label", "daily_claim"},
    {"Reward/Popup/Title", "free_coins"},
    {"Reward/Popup/Confirm/Label", "ok"},
    // The daily task panel and its hub button; the task's sentence and label are code's.
    {"Menu/Tasks/Label", "tasks"},
    {"Tasks/Title", "daily_task"},
    {"Tasks/Reward/Label", "task_reward"},
    {"Profile/Title", "profile_title"},
    {"Profile/Me/Level/Label", "profile_level"},
    {"Profile/Avatars/Title", "profile_avatars"},
    {"Profile/Stats/Wins/Label", "profile_wins"},
    {"Profile/Stats/WinStreak/Label", "profile_win_streak"},
    {"Profile/Stats/Kills/Label", "profile_kills"},
    {"Profile/Stats/Purchases/Label", "profile_bought"},
    {"Profile/Stats/Upgrades/Label", "profile_upgrades"},
};

// The play button has a label for each of its two wordings, so both need a row. "play" is also
// used by the HUD and the menu, and all of these rows share one translation.
constexpr TranslatedText kPark[] = {
    {"Title", "dino_park"},
    {"List/Title", "dinosaurs"},
    {"Info/Upgrade/Label", "upgrade_dinosaur"},
    {"Info/Buy/Hint", "unlock_hint"},
    {"Info/PlayButton/Select/Label", "select"},
    {"Info/PlayButton/Play/Label", "play"},
};

// Merges the keys of all tables and the tips, in order of first appearance. For example, the HUD
// uses "home" for its complete, fail and pause panels; the first row adds it and the other two are
// skipped. The views point at string literals, so they outlive the tables' walk and the vector may
// be returned without copying any text.
std::vector<std::string_view> DistinctKeys() {
    std::vector<std::string_view> keys;
    auto add = [&keys](std::string_view key) {
        // A linear search keeps the order of first appearance without a second container. It makes
        // the merge quadratic in the number of keys, which is paid once because `ShownTextKeys`
        // keeps the result.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    // A table left out of this list still translates its objects through its accessor, but its
    // keys are absent from `ShownTextKeys`, and a check against that list would treat them as
    // unknown.
    for (std::span<const TranslatedText> list :
         {QuestHudTexts(), SurvivorTexts(), MenuCanvasTexts(), ParkTexts(), ConsentTexts(),
          SplashTexts(), LoadingScreenTexts()}) {
        for (const TranslatedText& text : list) add(text.key);
    }
    for (std::string_view key : LoadingTipKeys()) add(key);
    return keys;
}

}  // namespace

// The array has static storage, so the span may be kept by the caller; the same holds for the
// accessors below.
std::span<const TranslatedText> QuestHudTexts() {
    return kQuestHud;
}

std::span<const TranslatedText> SurvivorTexts() {
    return kSurvivors;
}

std::span<const TranslatedText> MenuCanvasTexts() {
    return kMenuCanvas;
}

std::span<const TranslatedText> ParkTexts() {
    return kPark;
}

std::span<const TranslatedText> ConsentTexts() {
    return kConsent;
}

std::span<const TranslatedText> SplashTexts() {
    return kSplash;
}

std::span<const TranslatedText> LoadingScreenTexts() {
    return kLoadingScreen;
}

std::span<const std::string_view> LoadingTipKeys() {
    return kTips;
}

std::span<const std::string_view> ShownTextKeys() {
    // A function-local static is initialised on the first call, even when several threads arrive
    // together. The returned span points into this vector, which must therefore stay unchanged
    // after it is built; a local without `static` would leave the span dangling.
    static const std::vector<std::string_view> keys = DistinctKeys();
    return keys;
}

}  // namespace game::scene
