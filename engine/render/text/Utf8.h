#pragma once

#include <string>
#include <string_view>

namespace engine::text {

/// Calls `visit` with each character of UTF-8 `text`; a broken sequence reads as one U+FFFD per
/// byte, so bad text shows where it is broken instead of cutting the rest off.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            visit(char32_t{0xFFFD});
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        visit(ok ? c : char32_t{0xFFFD});
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

inline std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](char32_t c) { out.push_back(c); });
    return out;
}

}  // namespace engine::text
