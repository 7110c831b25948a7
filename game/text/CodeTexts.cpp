/*
 * Produces the texts composed at run time in the saved language, falling back to English. A fixed
 * table pairs each text's number with its key and English wording, and SetCodeTextTranslations
 * keeps the translations whose keys are in that table. Say picks the wording on each call, using
 * the language saved at that moment, and hands it to Fill to replace the marks.
 */
#include "game/text/CodeTexts.h"

#include "game/save/GlobalData.h"

namespace game {
namespace {

constexpr CodeTextWording kWordings[] = {
    {CodeText::WinStreak, "win_streak", "Win Streak : {count}"},
    {CodeText::NotEnoughCoins, "not_enough_coins", "Not Enough Coins"},
    {CodeText::MaximumUpgraded, "maximum_upgraded", "You are maximum upgraded!!!"},
    {CodeText::Unlocked, "unlocked",
     "Congratulations! You have unlocked <color=#005500> {name}!</color>"},
    {CodeText::EnemyCount, "enemy_count", "{name}\n({count}x)"},
    {CodeText::DailyNextReward, "daily_next_reward", "Next reward in {time}"},
    {CodeText::DailyDay, "daily_day", "Day {day}"},
    {CodeText::LoadingProgress, "loading_progress", "Loading your progress…"},
    {CodeText::ProgressNotLoaded, "progress_not_loaded",
     "Your progress can't be loaded right now: playing on without it"},
    {CodeText::StorageFull, "storage_full", "Progress can't be saved right now: storage is full"},
};

// `Say` finds a text's wording by its number.
constexpr bool InNumberOrder() {
    for (std::size_t i = 0; i < std::size(kWordings); ++i) {
        if (static_cast<std::size_t>(kWordings[i].text) != i) return false;
    }
    return true;
}
// A row out of place stops the build here instead of showing the wrong text at run time.
static_assert(InNumberOrder());

// The function-local static is built at the first call, so it is ready even when used while other
// globals are still being initialized.
Translations& Loaded() {
    static Translations loaded;
    return loaded;
}

// One pass over the wording, so a value that itself holds braces is never read as a mark.
std::string Fill(std::string_view wording,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    // "Day {day}" with day given as 3 copies "Day ", matches the mark, appends the value and jumps
    // past the closing brace, giving "Day 3".
    std::string out;
    for (std::size_t i = 0; i < wording.size();) {
        const std::size_t close = wording[i] == '{' ? wording.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view name = wording.substr(i + 1, close - i - 1);
            bool filled = false;
            for (const auto& [key, value] : values) {
                if (key == name) {
                    out.append(value);
                    filled = true;
                    break;
                }
            }
            if (filled) {
                i = close + 1;
                continue;
            }
        }
        // An unknown or unclosed mark gives up only its opening brace here, so scanning resumes
        // right after it and a later mark can still be filled.
        out.push_back(wording[i++]);
    }
    return out;
}

}  // namespace

std::span<const CodeTextWording> CodeTexts() {
    return kWordings;
}

void SetCodeTextTranslations(const Translations& translations) {
    Translations kept;
    for (const CodeTextWording& wording : kWordings) {
        if (auto found = translations.find(wording.key); found != translations.end()) {
            kept.emplace(found->first, found->second);
        }
    }
    // Replaces the whole set, so a key missing from the new data goes back to English.
    Loaded() = std::move(kept);
}

std::string Say(CodeText text,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    const CodeTextWording& wording = kWordings[static_cast<std::size_t>(text)];
    std::string_view chosen = wording.english;
    // As with the scene's texts, a saved number with no entry, or an empty one, shows English.
    const int language = GlobalData::LanguageID();
    // Number 0 takes the English wording without a lookup, and the range check keeps a negative or
    // too large saved number from being used as an index.
    if (language > 0 && language < kLanguageCount) {
        if (auto found = Loaded().find(wording.key); found != Loaded().end()) {
            const std::string& translation = found->second[static_cast<std::size_t>(language)];
            if (!translation.empty()) chosen = translation;
        }
    }
    return Fill(chosen, values);
}

}  // namespace game
