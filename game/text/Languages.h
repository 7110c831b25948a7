#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// The interface languages, by the number saved under "Language". The menu's language panel
/// numbers its buttons the same way, and every translated text holds its entries in this order.
enum class Languages {
    English = 0,
    Arabic = 1,
    portuguees = 2,
    chinese = 3,
    japanese = 4,
    korean = 5,
    Czech = 6,
    Hindi = 7,
    Dutch = 8,
    Spanish = 9,
    French = 10,
    Indonesian = 11,
    Italian = 12,
    Persian = 13,
    Romanian = 14,
    Swedish = 15,
    Thai = 16,
    Hungarian = 17,
    German = 18,
};

inline constexpr int kLanguageCount = 19;

/// How the translations data names each language, by language number.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English",  "Arabic",  "Portuguese", "Chinese",   "Japanese",   "Korean",  "Czech",
    "Hindi",    "Dutch",   "Spanish",    "French",    "Indonesian", "Italian", "Persian",
    "Romanian", "Swedish", "Thai",       "Hungarian", "German"};

/// One text in every interface language, by language number.
using Translation = std::array<std::string, kLanguageCount>;
/// The translations of the texts the game shows, by key.
using Translations = std::map<std::string, Translation, std::less<>>;

}  // namespace game
