/*
 * Keeps one process-wide table of wordings, replaced whole by each set, and answers lookups by
 * falling back from the saved language to English to the caller's text.
 */
#include "game/text/DataTexts.h"

#include <utility>

#include "game/save/GlobalData.h"

namespace game {
namespace {

// Built on first use, so a lookup made before any set finds an empty map and gives the fallback.
Translations& Loaded() {
    static Translations loaded;
    return loaded;
}

}  // namespace

void SetDataTexts(Translations texts) {
    Loaded() = std::move(texts);
}

std::string DataText(std::string_view key, std::string_view fallback) {
    const auto found = Loaded().find(key);
    if (found == Loaded().end()) return std::string(fallback);
    int language = GlobalData::LanguageID();
    // The number indexes a 19-entry array: 18 is the last valid one, and 19 or -1 reads as
    // English.
    if (language < 0 || language >= kLanguageCount) language = 0;
    const std::string& wording = found->second[static_cast<std::size_t>(language)];
    if (!wording.empty()) return wording;
    const std::string& english = found->second[0];
    return english.empty() ? std::string(fallback) : english;
}

std::string DisplayName(std::string_view internalName) {
    return DataText(internalName, internalName);
}

std::string AlbumFactKey(std::string_view internalName, std::string_view field) {
    std::string key(internalName);
    key.append(".").append(field);
    return key;
}

}  // namespace game
