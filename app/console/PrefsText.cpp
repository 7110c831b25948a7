/*
 * Converts stored preference values to text and back, and reads or writes them in a store. The
 * kind names from TypeName are the ones ParseValue accepts, and finite numbers written by
 * FormatValue parse back to the same value. Printable is a separate step for display: its escapes
 * are not undone by ParseValue.
 */
#include "app/console/PrefsText.h"

#include <charconv>
#include <cmath>

namespace app {

std::string_view TypeName(const engine::PrefValue& value) {
    // The cases follow the order of the alternatives in PrefValue. Reordering those would change
    // the names without a compile error, and an added one would be called "string".
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string FormatValue(const engine::PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        // Shortest form that reads back as the same float, so no digits are lost in text.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, end);
    }
    return std::get<std::string>(value);
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    // Unsigned matters: where char is signed, bytes from 0x80 up would be negative and count as
    // control bytes. As it is, UTF-8 text passes through unchanged.
    for (unsigned char c : text) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            shown += "\\x";
            // High half first, then low: byte 0x1b gives 1 and 11, written "\x1b".
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        } else {
            shown += char(c);
        }
    }
    return shown;
}

// GCC 12 sees a one-character prefix prepended to a string as a copy that may overlap itself
// (a false -Wrestrict, fixed in later releases); the code below is the standard one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::optional<engine::PrefValue> ParseValue(std::string_view type, std::string_view text,
                                            std::string& error) {
    const char* end = text.data() + text.size();
    if (type == "int") {
        std::int32_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // Both tests are needed: "1.5" stops at the dot, and "2147483648", one above the largest
        // value, fails with a range error.
        if (ec == std::errc() && ptr == end) return value;
        error = "\"" + std::string(text) + "\" is not a 32-bit whole number";
        return std::nullopt;
    }
    if (type == "float") {
        float value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec == std::errc() && ptr == end && std::isfinite(value)) return value;
        error = "\"" + std::string(text) + "\" is not a number";
        return std::nullopt;
    }
    // Any text is a valid string, the empty one included.
    if (type == "string") return std::string(text);
    error = "unknown kind \"" + std::string(type) + "\" (int, float or string)";
    return std::nullopt;
}
#pragma GCC diagnostic pop

std::optional<engine::PrefValue> FindValue(const engine::PrefsStore& store, std::string_view key) {
    for (auto& entry : store.List()) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

// The kind held by the variant picks the setter, so an int is not stored as a float.
void StoreValue(engine::PrefsStore& store, std::string_view key, const engine::PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace app
