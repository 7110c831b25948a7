/*
 * Turns the parsed JSON of the translated texts, display names and album facts into
 * `Translations`, stopping at the first problem and reporting where it is. The three public
 * readers differ in which keys they demand, and each passes every single text to `ReadText`. That
 * function fills one slot per language, checks each string by itself, and then compares the other
 * languages with the English in slot 0. A reader that returns false may already have stored some
 * entries, so its output is usable only after true.
 */
#include "content/data/Translations.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/render/text/Utf8.h"
#include "game/text/DataTexts.h"

namespace game::data {
namespace {

// Quote marks inside the text are not escaped; the result is meant for messages, not for parsing.
std::string Quoted(std::string_view text) {
    // Built piece by piece: GCC 12 misreads a chain of string additions here as an overlap.
    std::string quoted;
    // Room for the text and its two quote marks, so the appends below need no further allocation.
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// The first piece of `wanted` that `got` lacks, counting repeats; empty when none is lacking.
std::string FirstLacking(std::vector<std::string> wanted, std::vector<std::string> got) {
    // Both lists are taken by value because `got` is used up during the search. With `wanted`
    // {"5", "5"} and `got` {"5"}, the first "5" is matched and erased, the second finds nothing
    // and is returned.
    for (const std::string& piece : wanted) {
        auto found = std::find(got.begin(), got.end(), piece);
        if (found == got.end()) return piece;
        got.erase(found);
    }
    // An empty string can stand for "none lacking" because `KeptPieces` yields no empty piece:
    // each holds at least one character.
    return {};
}

// A translation may move the pieces around (a right-to-left sentence puts them elsewhere),
// but must keep every one of them, and bring none of its own.
bool KeepsPieces(const Entry& text, std::string_view language, const std::string& english,
                 const std::string& translation) {
    const std::vector<std::string> theirs = KeptPieces(english);
    const std::vector<std::string> ours = KeptPieces(translation);
    // The comparison runs both ways, since one direction alone would miss pieces that the
    // translation adds. If the English has "50" and the translation "15", `dropped` is "50" and
    // `added` is "15", and the message reports a change rather than a loss.
    const std::string dropped = FirstLacking(theirs, ours);
    const std::string added = FirstLacking(ours, theirs);
    if (dropped.empty() && added.empty()) return true;
    const std::string of = " of the English " + Quoted(english);
    if (!dropped.empty() && !added.empty()) {
        return text.Fail(language, "changes " + Quoted(dropped) + of + " to " + Quoted(added));
    }
    if (!dropped.empty()) return text.Fail(language, "drops " + Quoted(dropped) + of);
    return text.Fail(language, "adds " + Quoted(added) + ", which the English " + Quoted(english) +
                                   " does not have");
}

// Bidi gives every text its direction from its own letters; a hidden control character would
// turn it around, out of sight of the translator and of every check that reads the text.
bool IsDirectionControl(char32_t c) {
    // The Arabic letter mark, the two direction marks, the embeddings and overrides, and the
    // isolates. The joiners U+200C and U+200D lie just below the range and pass, as some scripts
    // need them to shape letters.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool HasNoDirectionControl(const Entry& text, std::string_view language,
                           const std::string& translation) {
    // Zero means none found yet; it cannot be mistaken for a find, because `IsDirectionControl` is
    // false for zero.
    char32_t control = 0;
    engine::text::ForEachCharacter(translation, [&](char32_t c) {
        // The callback has no way to end the walk, so the test on `control` keeps the first find
        // from being overwritten by later ones.
        if (!control && IsDirectionControl(c)) control = c;
    });
    if (!control) return true;
    char code[16];
    // Padding to four digits gives the usual notation: 0x61C becomes "U+061C". The highest code
    // that gets here needs seven bytes with its terminator, well within the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(control));
    return text.Fail(language, std::string("holds the direction control ") + code +
                                   "; the letters alone set a text's direction");
}

// Rich text closes each tag it opens, innermost first, and every placeholder has both braces:
// half of one is drawn as it stands, and an unclosed tag colours the rest of the text.
bool HasBalancedMarkup(const Entry& text, std::string_view language,
                       const std::string& translation) {
    // The names of the tags still open, innermost last. For "<b><i></b>" it holds b and i when
    // "</b>" arrives; the last is i, so the text is refused.
    std::vector<std::string> open;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        const char c = translation[i];
        // Whole tags and placeholders are jumped over at the end of the loop, so a closing
        // character met here has no partner before it.
        if (c == '}') return text.Fail(language, "has a \"}\" that closes no placeholder");
        if (c == '>') return text.Fail(language, "has a \">\" that closes no tag");
        if (c != '<' && c != '{') continue;
        const char closing = c == '<' ? '>' : '}';
        // Looking for the opening character as well catches a second opener before the first is
        // closed: in "{a{b}" the search stops at the second "{", which is not the expected "}".
        const std::size_t close = translation.find_first_of(c == '<' ? "<>" : "{}", i + 1);
        if (close == std::string::npos || translation[close] != closing) {
            return text.Fail(language, c == '<' ? "has a \"<\" that opens no whole tag"
                                                : "has a \"{\" that opens no whole placeholder");
        }
        if (c == '<') {
            const std::string tag = translation.substr(i + 1, close - i - 1);
            if (!tag.empty() && tag[0] == '/') {
                // A closing tag must match the innermost open one, name for name; the slash is cut
                // off before comparing.
                if (open.empty() || open.back() != tag.substr(1)) {
                    return text.Fail(language,
                                     "closes " + Quoted("<" + tag + ">") +
                                         (open.empty() ? " with no tag open"
                                                       : " inside an open " +
                                                             Quoted("<" + open.back()) + " tag"));
                }
                open.pop_back();
            } else {
                // Only the name is kept, since the closing tag does not repeat the value:
                // "color=#005500" is stored as "color" and matched by "</color>". Without a "="
                // the whole tag is the name. Any tag pushed here must be closed later, so one that
                // has no closing form is refused.
                open.push_back(tag.substr(0, tag.find('=')));
            }
        }
        // Continues after the closing character, so the inside of a tag or placeholder is not read
        // as text.
        i = close;
    }
    if (!open.empty())
        return text.Fail(language, "leaves its " + Quoted("<" + open.back()) + " tag open");
    return true;
}

// Works in three passes: unknown language names, each language by itself, then the comparison with
// the English. `out` is filled as it goes and is left partly written when a check fails.
bool ReadText(const Entry& text, const Json& object, Translation& out) {
    // Runs first so that a misspelt language is reported under the name in the file, rather than
    // as the correct language missing.
    for (const auto& [name, value] : object.items()) {
        if (std::find(kLanguageNames.begin(), kLanguageNames.end(), name) == kLanguageNames.end()) {
            return text.Fail(name, "unknown language");
        }
    }
    for (int n = 0; n < kLanguageCount; ++n) {
        const std::string language(kLanguageNames[static_cast<std::size_t>(n)]);
        if (!object.contains(language)) {
            return text.Fail(language, "missing; every text needs all " +
                                           std::to_string(kLanguageCount) + " languages");
        }
        const Json& value = object.at(language);
        if (!value.is_string()) return text.Fail(language, "must be a string, not " + Shown(value));
        // An empty entry would quietly show the English: a gap, not a translation.
        if (value.get<std::string>().empty()) return text.Fail(language, "is empty");
        out[static_cast<std::size_t>(n)] = value.get<std::string>();
        // These two checks apply to the English as well, because they need no other text to
        // compare with.
        if (!HasNoDirectionControl(text, language, out[static_cast<std::size_t>(n)]) ||
            !HasBalancedMarkup(text, language, out[static_cast<std::size_t>(n)])) {
            return false;
        }
    }
    // Starts at 1 because slot 0 is the English itself. As a separate pass, it reports a missing
    // or malformed language before any mismatch with the English.
    for (int n = 1; n < kLanguageCount; ++n) {
        if (!KeepsPieces(text, kLanguageNames[static_cast<std::size_t>(n)], out[0],
                         out[static_cast<std::size_t>(n)])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Scans once from left to right, and a piece swallows everything inside it. "Win 50%
// <b>{name}</b>" gives "50", "%", "<b>", "{name}" and "</b>"; the digits of "<color=#005500>" stay
// part of the tag.
std::vector<std::string> KeptPieces(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t end = i + 1;
        // The cast is needed because bytes of UTF-8 letters can be negative as `char`, which
        // `isdigit` does not accept. Only the digits 0 to 9 count, so a translation that writes a
        // number in another script's digits is seen as dropping it. "1,000" gives "1" and "000",
        // which leaves the separator free to change.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        } else if (c == '<' || c == '{') {
            const std::size_t close = text.find(c == '<' ? '>' : '}', i);
            // An opener without its closing character is passed over as plain text;
            // `HasBalancedMarkup` is what refuses it.
            if (close == std::string_view::npos) {
                ++i;
                continue;
            }
            end = close + 1;
        } else if (c != '%') {
            ++i;
            continue;
        }
        pieces.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

// Unknown names are refused while reading and missing ones afterwards, so both directions of the
// match are covered.
bool ReadDisplayNames(Problems& problems, std::string_view file, const Json& root,
                      std::span<const std::string> internalNames, Translations& out) {
    const Entry top(problems, std::string(file), "top level", root);
    if (!top.OnlyFields({"names"})) return false;
    const Json* names = nullptr;
    if (!top.Object("names", names)) return false;
    for (const auto& [name, value] : names->items()) {
        const std::string label = "name " + Quoted(name);
        // Tested before `out[name]` below creates an entry, so a stranger's name does not reach
        // the output.
        if (std::find(internalNames.begin(), internalNames.end(), name) == internalNames.end()) {
            return problems.Report(file, label, "",
                                   "no dinosaur of the roster and no enemy kind is called so");
        }
        if (!value.is_object()) {
            return problems.Report(file, label, "", "must be an object, not " + Shown(value));
        }
        if (!ReadText(Entry(problems, std::string(file), label, value), value, out[name])) {
            return false;
        }
    }
    // Looks in `out`, not in the file, so the caller must pass it without these names: an entry
    // left from before would hide a missing one.
    for (const std::string& name : internalNames) {
        if (!out.contains(name)) {
            return problems.Report(file, "name " + Quoted(name), "",
                                   "missing; players see this dinosaur, so it needs its names");
        }
    }
    return true;
}

// First refuses dinosaurs the roster lacks, then walks the roster itself, so missing entries and
// facts are found on the way and reported in roster order.
bool ReadAlbumFacts(Problems& problems, std::string_view file, const Json& root,
                    std::span<const AlbumFactsOf> roster, Translations& out) {
    const Entry top(problems, std::string(file), "top level", root);
    if (!top.OnlyFields({"album"})) return false;
    const Json* album = nullptr;
    if (!top.Object("album", album)) return false;
    for (const auto& [name, value] : album->items()) {
        const auto of = std::find_if(roster.begin(), roster.end(),
                                     [&name](const AlbumFactsOf& d) { return d.name == name; });
        if (of == roster.end()) {
            return problems.Report(file, "dinosaur " + Quoted(name), "",
                                   "the roster has no dinosaur called so");
        }
    }
    for (const AlbumFactsOf& dinosaur : roster) {
        const std::string label = "dinosaur " + Quoted(dinosaur.name);
        if (!album->contains(dinosaur.name)) {
            return problems.Report(file, label, "", "missing; the album shows its facts");
        }
        const Json& facts = album->at(dinosaur.name);
        if (!facts.is_object()) {
            return problems.Report(file, label, "", "must be an object, not " + Shown(facts));
        }
        // Extra facts are looked for before any is read, because the loop below asks only for the
        // known fields and would pass over a misspelt one in silence.
        for (const auto& [field, value] : facts.items()) {
            const auto known = std::find_if(dinosaur.english.begin(), dinosaur.english.end(),
                                            [&field](const auto& f) { return f.first == field; });
            if (known == dinosaur.english.end()) {
                return problems.Report(file, label, field, "the album has no such fact");
            }
        }
        for (const auto& [field, english] : dinosaur.english) {
            const std::string fieldLabel = label + ": " + field;
            if (!facts.contains(field)) {
                return problems.Report(file, fieldLabel, "", "missing; the album shows it");
            }
            const Json& text = facts.at(field);
            if (!text.is_object()) {
                return problems.Report(file, fieldLabel, "",
                                       "must be an object, not " + Shown(text));
            }
            // Name and field together form the key, so all dinosaurs' facts share one flat
            // collection.
            Translation& translation = out[AlbumFactKey(dinosaur.name, field)];
            if (!ReadText(Entry(problems, std::string(file), fieldLabel, text), text,
                          translation)) {
                return false;
            }
            // `ReadText` has compared the languages with the file's own English; this ties that
            // English to the roster. If a fact changes in one place only, loading fails instead of
            // showing different facts in different languages.
            if (translation[0] != english) {
                return problems.Report(
                    file, fieldLabel, "English",
                    "must be the roster's " + Quoted(english) + ", not " + Quoted(translation[0]));
            }
        }
    }
    return true;
}

bool ReadTranslations(Problems& problems, std::string_view file, const Json& root,
                      std::span<const std::string_view> sceneKeys,
                      std::span<const CodeTextWording> codeTexts, Translations& out) {
    // Joins both sources of keys into one list. A key present in both is harmless, since the list
    // serves only to test for unknown and missing keys.
    std::vector<std::string_view> shownKeys(sceneKeys.begin(), sceneKeys.end());
    for (const CodeTextWording& wording : codeTexts) shownKeys.push_back(wording.key);
    const Entry top(problems, std::string(file), "top level", root);
    if (!top.OnlyFields({"texts"})) return false;
    const Json* texts = nullptr;
    if (!top.Object("texts", texts)) return false;
    for (const auto& [key, value] : texts->items()) {
        const std::string label = "text " + Quoted(key);
        if (std::find(shownKeys.begin(), shownKeys.end(), key) == shownKeys.end()) {
            return problems.Report(file, label, "", "unknown key; the game shows no such text");
        }
        if (!value.is_object()) {
            return problems.Report(file, label, "", "must be an object, not " + Shown(value));
        }
        if (!ReadText(Entry(problems, std::string(file), label, value), value, out[key])) {
            return false;
        }
    }
    for (std::string_view key : shownKeys) {
        if (!out.contains(key)) {
            return problems.Report(file, "text " + Quoted(key), "",
                                   "missing; the game shows it, so it needs its translations");
        }
    }
    // Must follow the search for missing keys: `at` does not create an entry, and that search has
    // shown that every code text's key is present.
    for (const CodeTextWording& wording : codeTexts) {
        const std::string& english = out.at(std::string(wording.key))[0];
        if (english != wording.english) {
            return problems.Report(
                file, "text " + Quoted(wording.key), "English",
                "must be the game's own " + Quoted(wording.english) + ", not " + Quoted(english));
        }
    }
    return true;
}

}  // namespace game::data
