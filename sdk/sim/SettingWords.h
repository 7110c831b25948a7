#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::sim {

// The compact "key=value,key=value" form that every simulated service's settings are written
// in (the command line's --ads and --inworld, the QA console).

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

/// The whole of `text` as a number (a leading '+' allowed); false for anything else.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

inline std::string Quoted(std::string_view word) {
// GCC 12 sees a prefix of one character prepended to a string as a copy that may overlap
// itself (a false -Wrestrict, fixed in later releases); the code is the standard one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return "\"" + std::string(word) + "\"";
#pragma GCC diagnostic pop
}

/// Calls `apply(word)` for each comma-separated word of `text`, left to right, until one
/// answers with a problem, which is returned. An empty text has no words; an empty word
/// (a stray comma) is a problem of its own.
template <class Apply>
std::optional<std::string> ForEachWord(std::string_view text, Apply&& apply) {
    if (Trim(text).empty()) return std::nullopt;
    const std::string_view whole = text;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view word = Trim(text.substr(0, comma));
        if (word.empty()) return "an empty setting in " + Quoted(whole) + " (a stray comma?)";
        if (auto problem = apply(word)) return problem;
        if (comma == std::string_view::npos) return std::nullopt;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace sdk::sim
