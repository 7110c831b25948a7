#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/text/Languages.h"

namespace game {

/// The texts that code composes while the game runs. Their values go in through `{name}`
/// marks, so each language's wording puts a number or a name where its grammar and its
/// reading direction want it.
enum class CodeText {
    WinStreak,
    NotEnoughCoins,
    MaximumUpgraded,
    Unlocked,
    EnemyCount,
    DailyNextReward,
    DailyDay,
    LoadingProgress,
    ProgressNotLoaded,
    StorageFull,
};

struct CodeTextWording {
    CodeText text;
    std::string_view key;      // of its translations in the data
    std::string_view english;  // the game's own wording, which the data's English must match
};

/// Every code text, with its key and English.
std::span<const CodeTextWording> CodeTexts();

/// Takes the code texts' translations out of `translations`; until then, and for a key it
/// lacks, every code text reads in English.
void SetCodeTextTranslations(const Translations& translations);

/// `text` in the saved language, or in English when that language has no wording for it,
/// with each `{name}` replaced by its value. A mark with no value given stays as written.
std::string Say(CodeText text,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values = {});

}  // namespace game
