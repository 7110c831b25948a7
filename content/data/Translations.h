#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/DataFields.h"
#include "content/data/GameData.h"
#include "game/text/CodeTexts.h"

namespace game::data {

/// Reads the translations file: `{"texts": {KEY: {LANGUAGE: TEXT, ...}, ...}}`, the languages
/// named as in `kLanguageNames`. It must hold exactly the keys of `sceneKeys` and of
/// `codeTexts`, each in every language, no entry empty, and each translation must keep the
/// English's `KeptPieces`, close every tag and placeholder it opens and hold no direction
/// control character. A code text's English must be the code's own wording.
bool ReadTranslations(Problems& problems, std::string_view file, const Json& root,
                      std::span<const std::string_view> sceneKeys,
                      std::span<const CodeTextWording> codeTexts, Translations& out);

/// Reads the names players see: `{"names": {NAME: {LANGUAGE: TEXT, ...}, ...}}`, one entry for
/// each of `internalNames` (the roster's dinosaurs and the enemy kinds) and no other, each in
/// every language, none empty. The translations are stored under the internal names.
bool ReadDisplayNames(Problems& problems, std::string_view file, const Json& root,
                      std::span<const std::string> internalNames, Translations& out);

/// One roster dinosaur's album facts in English, by field ("period", "when", ...).
struct AlbumFactsOf {
    std::string name;
    std::vector<std::pair<std::string, std::string>> english;
};

/// Reads the album's facts: `{"album": {NAME: {FIELD: {LANGUAGE: TEXT, ...}, ...}, ...}}`, every
/// field of every dinosaur of `roster` and nothing else, each in every language, its English the
/// roster's own. Stored under `AlbumFactKey(NAME, FIELD)`.
bool ReadAlbumFacts(Problems& problems, std::string_view file, const Json& root,
                    std::span<const AlbumFactsOf> roster, Translations& out);

/// The parts of a text that code or markup reads and a translator must carry over unchanged,
/// in order: runs of digits, rich-text tags such as `<color=#005500>`, `{name}` placeholders
/// and `%`.
std::vector<std::string> KeptPieces(std::string_view text);

}  // namespace game::data
