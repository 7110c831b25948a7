#include "engine/render/text/UnicodeText.h"

#include <memory>

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/utf16.h>

namespace engine::text {
namespace {

// ICU reads UTF-16: the text with, for each of its code units, the character it belongs to.
struct Utf16 {
    std::vector<UChar> units;
    std::vector<std::size_t> characterOf;
};

Utf16 ToUtf16(std::u32string_view text) {
    Utf16 out;
    out.units.reserve(text.size());
    out.characterOf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Not a character: drawn as the replacement mark, so the units still match one to one.
        const char32_t c = text[i] > 0x10FFFF || (text[i] >= 0xD800 && text[i] <= 0xDFFF)
                               ? char32_t{0xFFFD}
                               : text[i];
        if (U_IS_BMP(c)) {
            out.units.push_back(static_cast<UChar>(c));
            out.characterOf.push_back(i);
        } else {
            out.units.push_back(U16_LEAD(c));
            out.units.push_back(U16_TRAIL(c));
            out.characterOf.insert(out.characterOf.end(), 2, i);
        }
    }
    return out;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
struct BreakCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

}  // namespace

BidiParagraph ResolveBidi(std::u32string_view text) {
    BidiParagraph out;
    out.levels.assign(text.size(), 0);
    if (text.empty()) return out;
    const Utf16 utf16 = ToUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    ubidi_setPara(bidi.get(), utf16.units.data(), static_cast<int32_t>(utf16.units.size()),
                  UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
    // ICU fails only when out of memory: the text then stays left to right rather than vanish.
    if (U_FAILURE(status) || !levels) return out;
    out.baseLevel = ubidi_getParaLevel(bidi.get());
    for (std::size_t u = 0; u < utf16.units.size(); ++u)
        out.levels[utf16.characterOf[u]] = levels[u];
    return out;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& runLevels) {
    std::vector<std::size_t> order(runLevels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runLevels.empty()) return order;
    std::vector<int32_t> map(runLevels.size());
    ubidi_reorderVisual(runLevels.data(), static_cast<int32_t>(runLevels.size()), map.data());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::size_t>(map[i]);
    return order;
}

std::vector<bool> LineBreakOpportunities(std::u32string_view text) {
    std::vector<bool> out(text.size(), false);
    if (text.empty()) return out;
    const Utf16 utf16 = ToUtf16(text);
    // Opening a line iterator loads its rules and dictionaries: each thread keeps one.
    thread_local std::unique_ptr<UBreakIterator, BreakCloser> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        iterator.reset(ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
        if (U_FAILURE(status)) iterator.reset();
        if (!iterator) return out;  // no break data: each paragraph keeps to one line
    }
    ubrk_setText(iterator.get(), utf16.units.data(), static_cast<int32_t>(utf16.units.size()),
                 &status);
    if (U_FAILURE(status)) return out;
    for (int32_t at = ubrk_following(iterator.get(), 0); at != UBRK_DONE;
         at = ubrk_next(iterator.get())) {
        if (static_cast<std::size_t>(at) < utf16.units.size())
            out[utf16.characterOf[static_cast<std::size_t>(at)]] = true;
    }
    return out;
}

}  // namespace engine::text
