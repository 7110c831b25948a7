/*
 * Translates between key codes and their names through one table, built on first use and searched
 * from the front in both directions. Going from code to name needs an exact code, while going from
 * name to code ignores case.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Entry = std::pair<KeyCode, std::string>;

std::vector<Entry> BuildNames() {
    std::vector<Entry> names = {
        {KeyCode::Backspace, "Backspace"},
        {KeyCode::Tab, "Tab"},
        {KeyCode::Return, "Return"},
        {KeyCode::Pause, "Pause"},
        {KeyCode::Escape, "Escape"},
        {KeyCode::Space, "Space"},
        {KeyCode::Quote, "Quote"},
        {KeyCode::Comma, "Comma"},
        {KeyCode::Minus, "Minus"},
        {KeyCode::Period, "Period"},
        {KeyCode::Slash, "Slash"},
        {KeyCode::Semicolon, "Semicolon"},
        {KeyCode::Equals, "Equals"},
        {KeyCode::LeftBracket, "LeftBracket"},
        {KeyCode::Backslash, "Backslash"},
        {KeyCode::RightBracket, "RightBracket"},
        {KeyCode::BackQuote, "BackQuote"},
        {KeyCode::Delete, "Delete"},
        {KeyCode::KeypadPeriod, "KeypadPeriod"},
        {KeyCode::KeypadDivide, "KeypadDivide"},
        {KeyCode::KeypadMultiply, "KeypadMultiply"},
        {KeyCode::KeypadMinus, "KeypadMinus"},
        {KeyCode::KeypadPlus, "KeypadPlus"},
        {KeyCode::KeypadEnter, "KeypadEnter"},
        {KeyCode::KeypadEquals, "KeypadEquals"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::LeftArrow, "LeftArrow"},
        {KeyCode::Insert, "Insert"},
        {KeyCode::Home, "Home"},
        {KeyCode::End, "End"},
        {KeyCode::PageUp, "PageUp"},
        {KeyCode::PageDown, "PageDown"},
        {KeyCode::Numlock, "Numlock"},
        {KeyCode::CapsLock, "CapsLock"},
        {KeyCode::ScrollLock, "ScrollLock"},
        {KeyCode::RightShift, "RightShift"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::RightControl, "RightControl"},
        {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightAlt, "RightAlt"},
        {KeyCode::LeftAlt, "LeftAlt"},
    };
    // Adds `count` names for codes that follow one another from `first`, numbering them from
    // `base`: F1 with 15 and base 1 gives F1 to F15. It relies on the enum values being
    // consecutive, so a gap would attach names to the wrong codes.
    auto run = [&](KeyCode first, int count, const std::string& prefix, int base) {
        for (int i = 0; i < count; ++i) {
            names.emplace_back(static_cast<KeyCode>(static_cast<int>(first) + i),
                               prefix + std::to_string(base + i));
        }
    };
    run(KeyCode::Alpha0, 10, "Alpha", 0);
    run(KeyCode::Keypad0, 10, "Keypad", 0);
    run(KeyCode::F1, 15, "F", 1);
    run(KeyCode::Mouse0, 7, "Mouse", 0);
    // Letters rest on the same rule, with A to Z in unbroken order: i = 2 pairs the code two after
    // A with "C".
    for (int i = 0; i < 26; ++i) {
        names.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i),
                           std::string(1, static_cast<char>('A' + i)));
    }
    return names;
}

const std::vector<Entry>& Names() {
    // Built once and never changed after that, so the views KeyCodeName hands out stay valid after
    // it returns.
    static const std::vector<Entry> names = BuildNames();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Without this check a longer `a` would read past the end of `b`, and a shorter one would
    // match as a mere prefix.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [code, name] : Names()) {
        if (code == key) return name;
    }
    // A code outside the table gives an empty view, so callers can't count on having text to show.
    return {};
}

// The whole name must match: "space" finds Space, but "spa" or a name with a stray blank finds
// nothing and gives nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [code, known] : Names()) {
        if (SameIgnoringCase(known, name)) return code;
    }
    return std::nullopt;
}

}  // namespace engine
