#pragma once

#include <string>
#include <string_view>

#include "game/text/Languages.h"

namespace game {

/// Texts that come with the authored data rather than with a scene: the names players see of
/// every roster dinosaur and enemy kind, and the album's facts. Until they are set, and for a
/// key they lack, each reads as the fallback its caller gives.
void SetDataTexts(Translations texts);

/// `key` in the saved language; in English when that language has no wording for it (or the
/// saved number is none of ours); `fallback` when the key is unknown.
std::string DataText(std::string_view key, std::string_view fallback);

/// The name players see of a roster dinosaur or an enemy kind, by its internal name (its object
/// name and the part of its saved keys). Object names, saved keys and kill counting keep the
/// internal name; everything a player reads goes through here.
std::string DisplayName(std::string_view internalName);

/// The key of one album fact of a roster dinosaur ("period", "when", ...).
std::string AlbumFactKey(std::string_view internalName, std::string_view field);

}  // namespace game
