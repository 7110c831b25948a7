#include "engine/render/text/Bidi.h"

#include <algorithm>

namespace engine::text {
namespace {

// The bidirectional classes the game's scripts need.
enum class Kind : std::uint8_t {
    L,    // left-to-right letters
    R,    // right-to-left letters (Hebrew)
    AL,   // Arabic letters
    EN,   // European digits (also the Persian ones)
    AN,   // Arabic-Indic digits
    ES,   // plus and minus
    ET,   // currency, percent, degree and the like
    CS,   // separators inside numbers: comma, point, colon, slash
    NSM,  // combining marks
    WS,   // spaces
    ON,   // other neutrals
};

Kind KindOf(char32_t c) {
    if (c >= '0' && c <= '9') return Kind::EN;
    if (c == ' ' || c == '\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000)
        return Kind::WS;
    if (c == '+' || c == '-' || c == 0x2212) return Kind::ES;
    if (c == '#' || c == '$' || c == '%' || c == 0x00B0 || c == 0x00A2 || c == 0x00A3 ||
        c == 0x00A5 || c == 0x20AC || c == 0x066A)
        return Kind::ET;
    if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0x060C || c == 0x066B || c == 0x066C)
        return Kind::CS;
    if (c < 0x80) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter ? Kind::L : Kind::ON;
    }
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
        (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
        c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) || c == 0x200C || c == 0x200D)
        return Kind::NSM;
    if (c >= 0x0660 && c <= 0x0669) return Kind::AN;
    if (c >= 0x06F0 && c <= 0x06F9) return Kind::EN;
    if ((c >= 0x0600 && c <= 0x07BF) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::AL;
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Kind::R;
    if ((c >= 0x00A1 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 ||
        (c >= 0x2010 && c <= 0x2BFF) || (c >= 0x3001 && c <= 0x3003) ||
        (c >= 0x3008 && c <= 0x3011) || (c >= 0xFF01 && c <= 0xFF0F))
        return Kind::ON;
    return Kind::L;
}

bool IsStrongRight(Kind k) {
    return k == Kind::R || k == Kind::AL;
}

}  // namespace

BidiParagraph ResolveBidi(std::u32string_view text) {
    BidiParagraph out;
    const std::size_t n = text.size();
    std::vector<Kind> kinds(n);
    for (std::size_t i = 0; i < n; ++i) kinds[i] = KindOf(text[i]);
    for (Kind k : kinds) {
        if (k == Kind::L) break;
        if (IsStrongRight(k)) {
            out.baseLevel = 1;
            break;
        }
    }
    const Kind sos = out.baseLevel ? Kind::R : Kind::L;

    // Weak types. W1: a mark takes the type before it.
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] == Kind::NSM) kinds[i] = i ? kinds[i - 1] : sos;
    }
    // W2: digits after Arabic letters are Arabic numbers; W3: Arabic letters are right to left.
    Kind lastStrong = sos;
    for (std::size_t i = 0; i < n; ++i) {
        Kind& k = kinds[i];
        if (k == Kind::L || k == Kind::R || k == Kind::AL) lastStrong = k;
        if (k == Kind::EN && lastStrong == Kind::AL) k = Kind::AN;
    }
    for (Kind& k : kinds) {
        if (k == Kind::AL) k = Kind::R;
    }
    // W4: one separator between two numbers of a kind joins them.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        Kind before = kinds[i - 1], after = kinds[i + 1];
        if (kinds[i] == Kind::ES && before == Kind::EN && after == Kind::EN) kinds[i] = Kind::EN;
        if (kinds[i] == Kind::CS && before == after && (before == Kind::EN || before == Kind::AN))
            kinds[i] = before;
    }
    // W5: currency and percent signs next to European numbers belong to them.
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] != Kind::ET) continue;
        std::size_t end = i;
        while (end < n && kinds[end] == Kind::ET) ++end;
        bool number = (i > 0 && kinds[i - 1] == Kind::EN) || (end < n && kinds[end] == Kind::EN);
        for (std::size_t j = i; j < end; ++j) kinds[j] = number ? Kind::EN : Kind::ON;
        i = end - 1;
    }
    // W6: what is left of the separators is neutral; W7: European numbers in left-to-right
    // context are left to right.
    lastStrong = sos;
    for (Kind& k : kinds) {
        if (k == Kind::ES || k == Kind::ET || k == Kind::CS) k = Kind::ON;
        if (k == Kind::L || k == Kind::R) lastStrong = k;
        if (k == Kind::EN && lastStrong == Kind::L) k = Kind::L;
    }
    // N1, N2: neutrals between two runs of one direction take it (numbers count as right to
    // left); others take the paragraph's.
    auto direction = [](Kind k) {
        return k == Kind::L                                       ? Kind::L
               : (k == Kind::R || k == Kind::EN || k == Kind::AN) ? Kind::R
                                                                  : Kind::ON;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] != Kind::WS && kinds[i] != Kind::ON) continue;
        std::size_t end = i;
        while (end < n && (kinds[end] == Kind::WS || kinds[end] == Kind::ON)) ++end;
        Kind before = i > 0 ? direction(kinds[i - 1]) : sos;
        Kind after = end < n ? direction(kinds[end]) : sos;
        Kind resolved = before == after ? before : sos;
        for (std::size_t j = i; j < end; ++j) kinds[j] = resolved;
        i = end - 1;
    }
    // I1, I2: implicit levels.
    out.levels.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Kind k = kinds[i];
        std::uint8_t level = out.baseLevel;
        if (level % 2 == 0) {
            if (k == Kind::R) level += 1;
            if (k == Kind::AN || k == Kind::EN) level += 2;
        } else if (k == Kind::L || k == Kind::EN || k == Kind::AN) {
            level += 1;
        }
        out.levels[i] = level;
    }
    // L1: spaces at the end of the paragraph go back to its level.
    for (std::size_t i = n; i > 0 && KindOf(text[i - 1]) == Kind::WS; --i)
        out.levels[i - 1] = out.baseLevel;
    return out;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (levels.empty()) return order;
    std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
    std::uint8_t lowestOdd = 255;
    for (std::uint8_t level : levels) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    if (lowestOdd == 255) return order;
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}

}  // namespace engine::text
