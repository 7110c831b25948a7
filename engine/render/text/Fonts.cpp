/*
 * Finds the Noto font files, opens each with both FreeType and HarfBuzz, and hands out the faces
 * by style and script. A character is classified by ScriptOf, SlotOf turns the script into a slot,
 * and FaceFor loads that slot's file the first time it is asked for. The results stay in the one
 * shared library until the process ends, so the Face pointers given out can be kept. Failures are
 * collected as one-line problems and leave a null face, never an exception or a retry.
 */
#include "engine/render/text/Fonts.h"

#include <algorithm>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

// Where the Debian font packages put the Noto faces.
const std::vector<std::string> kFontDirectories = {
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
};
constexpr const char* kFontPackages = "fonts-noto-core and fonts-noto-cjk";

// Bare file names, joined to each directory in turn by FindFontFile.
struct FaceFile {
    const char* body;
    const char* display;
};

// By slot: Latin (with Greek and Cyrillic), Arabic, Devanagari, Thai, then the CJK regions,
// whose faces are collections holding one face per region.
constexpr int kCjkSlot = 4;
// The order must match the numbers SlotOf returns. The last entry serves all the CJK slots, which
// differ only in the face number picked from kCjkIndex.
constexpr FaceFile kFiles[] = {
    {"NotoSans-Regular.ttf", "NotoSansDisplay-Bold.ttf"},
    {"NotoSansArabic-Regular.ttf", "NotoKufiArabic-Bold.ttf"},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
};
// The collections' face numbers for Chinese (simplified), Japanese and Korean.
constexpr int kCjkIndex[] = {2, 0, 1};

// Kept outside the library, so switching it does not construct the library or touch loaded faces:
// they are handed out again once it is back on.
bool g_enabled = true;

// Kana and hangul ignore `region`, since each belongs to one region; only Han follows it. Common
// text falls to the default and shares the Latin slot.
int SlotOf(Script script, CjkRegion region) {
    switch (script) {
        case Script::Arabic:
            return 1;
        case Script::Devanagari:
            return 2;
        case Script::Thai:
            return 3;
        case Script::Han:
            return kCjkSlot + static_cast<int>(region);
        case Script::Kana:
            return kCjkSlot + static_cast<int>(CjkRegion::Japanese);
        case Script::Hangul:
            return kCjkSlot + static_cast<int>(CjkRegion::Korean);
        default:
            return 0;
    }
}

}  // namespace

// Tests ranges in order, and the order matters where they overlap: half-width kana such as U+FF71
// must be caught before the full-width block, which would make it Common. Whatever no range claims
// ends up as Latin.
Script ScriptOf(char32_t c) {
    if (c < 0x80) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter ? Script::Latin : Script::Common;
    }
    if (c >= 0x0600 && c <= 0x06FF) {
        // Arabic punctuation, digits and marks are common to the script's run; letters are not.
        bool digit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
        return digit || c == 0x060C || c == 0x061B || c == 0x061F ? Script::Common : Script::Arabic;
    }
    if ((c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        return Script::Arabic;
    }
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) {
        // The danda and double danda, sentence marks shared by several Indic scripts.
        return c == 0x0964 || c == 0x0965 ? Script::Common : Script::Devanagari;
    }
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F)) {
        // The long-vowel mark U+30FC takes the face of the text before it instead of choosing one.
        return c == 0x30FC ? Script::Common : Script::Kana;
    }
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
        (c >= 0xAC00 && c <= 0xD7AF)) {
        return Script::Hangul;
    }
    if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000) {
        return Script::Han;
    }
    // CJK punctuation and full-width forms.
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return Script::Common;
    if (c >= 0x2000 && c <= 0x2BFF) return Script::Common;  // punctuation, symbols, arrows
    if (c == 0x00A0 || (c >= 0x00A1 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7) {
        return Script::Common;
    }
    return Script::Latin;  // Latin supplements, Greek and Cyrillic
}

// ScriptOf still gives these a script of their own, Latin for U+0301 and Arabic for U+064B, so a
// caller choosing faces has to ask this as well.
bool IsInherited(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x200C || c == 0x200D || c == 0xFE0F ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// Directories are tried in order and the first hit wins. `problem` is written only when none has
// the file.
std::string FindFontFile(const std::string& file, const std::vector<std::string>& directories,
                         std::string& problem) {
    std::string places;
    for (const std::string& directory : directories) {
        std::filesystem::path candidate = std::filesystem::path(directory) / file;
        std::error_code error;
        // The overload taking an error code does not throw, so a directory that is missing or
        // cannot be read just counts as not holding the file.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        places += (places.empty() ? "" : ", ") + directory;
    }
    problem =
        "text: font file " + file + " not found in " + places + " (install " + kFontPackages + ")";
    return {};
}

// Looks up the plain character mapping without shaping. Glyph 0 is the font's missing-glyph box,
// which is why it can stand for "none".
std::uint32_t Face::GlyphFor(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb && hb_font_get_nominal_glyph(hb, c, &glyph) ? glyph : 0;
}

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0) {
        problems_.push_back("text: the font rasteriser could not start");
        Log::Error(problems_.back());
        // `freetype_` stays null, and Load then returns null for every face.
        return;
    }
    freetype_ = freetype;
}

// Faces go before the FreeType library: FT_Done_FreeType frees the faces still open, and closing
// one after that would free it twice.
FontLibrary::~FontLibrary() {
    for (auto& face : faces_) {
        hb_font_destroy(face->hb);
        FT_Done_Face(face->ft);
    }
    if (freetype_) FT_Done_FreeType(static_cast<FT_Library>(freetype_));
}

void FontLibrary::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool FontLibrary::enabled() {
    return g_enabled;
}

// Not a plain query: the first call loads the Latin body face, which fills a slot, hence the
// const_cast.
bool FontLibrary::ok() const {
    return g_enabled && const_cast<FontLibrary*>(this)->FaceFor(FontStyle::Body, Script::Latin);
}

// A face joins `faces_` only when both libraries have opened it, so each stored Face has `ft` and
// `hb` set. Every earlier exit releases what was opened and records a problem, except when
// FreeType itself never started, which is already recorded.
const Face* FontLibrary::Load(const char* file, int index) {
    if (!freetype_) return nullptr;
    std::string problem;
    const std::string path = FindFontFile(file, kFontDirectories, problem);
    if (path.empty()) {
        problems_.push_back(problem);
        return nullptr;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(freetype_), path.c_str(), index, &ft) != 0) {
        problems_.push_back("text: " + path + " face " + std::to_string(index) +
                            " is not a font FreeType can read");
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // Ids start at 1 and are unique within the process; the glyph atlas builds its keys from them.
    face->id = static_cast<int>(faces_.size()) + 1;
    face->file = path;
    face->index = index;
    face->ft = ft;
    // A bitmap-only font reports no units per em, and Shape divides by this value.
    face->unitsPerEm = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
    // Shaped in font units from HarfBuzz's own reading of the file, whatever size FreeType is
    // set to for drawing: the layout scales to pixels itself, so one shaping font serves every
    // size.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    hb_face_t* shaping = blob ? hb_face_create(blob, static_cast<unsigned>(index)) : nullptr;
    // The HarfBuzz face holds its own reference to the blob, so the local one can go; destroying a
    // null blob does nothing. The font holds its face in the same way below.
    hb_blob_destroy(blob);
    if (!shaping) {
        FT_Done_Face(ft);
        problems_.push_back("text: " + path + " could not be read for shaping");
        return nullptr;
    }
    face->hb = hb_font_create(shaping);
    hb_face_destroy(shaping);
    const int upem = static_cast<int>(face->unitsPerEm);
    // With the scale equal to the units per em, positions come out in font units: an advance of
    // 600 in a 1000-unit font is 0.6 em, or 12 pixels at size 20.
    hb_font_set_scale(face->hb, upem, upem);
    // Held by unique_ptr, so a Face keeps its address when the vector grows.
    faces_.push_back(std::move(face));
    return faces_.back().get();
}

// Loads on first use and remembers the outcome, failure included, so a missing file is searched
// for and logged once. While the faces are switched off it returns before touching the slot, which
// leaves the slot free to load later.
const Face* FontLibrary::FaceFor(FontStyle style, Script script, CjkRegion region) {
    if (!g_enabled) return nullptr;
    const int slot = SlotOf(script, region);
    Slot& s = slots_[static_cast<int>(style)][slot];
    if (!s.tried) {
        s.tried = true;
        // Japanese Han, for example, has slot 5: it takes the files of entry 4 and face number
        // kCjkIndex[1], which is 0.
        const FaceFile& files = kFiles[std::min(slot, kCjkSlot)];
        const int index = slot >= kCjkSlot ? kCjkIndex[slot - kCjkSlot] : 0;
        s.face = Load(style == FontStyle::Display ? files.display : files.body, index);
        // Without the Latin body face the UI says so itself, once, as it falls back; any other
        // missing face only leaves its script as boxes, which is worth a line of its own.
        const bool latinBody = slot == 0 && style == FontStyle::Body;
        if (!s.face && !latinBody && !problems_.empty()) Log::Error(problems_.back());
    }
    return s.face;
}

// The first call for a style tries to load every script's face. Han is asked for with the default
// Chinese region, while kana and hangul bring in the Japanese and Korean faces.
std::vector<const Face*> FontLibrary::FallbackChain(FontStyle style) {
    std::vector<const Face*> chain;
    for (Script script : {Script::Latin, Script::Arabic, Script::Devanagari, Script::Thai,
                          Script::Han, Script::Kana, Script::Hangul}) {
        if (const Face* face = FaceFor(style, script)) chain.push_back(face);
    }
    return chain;
}

}  // namespace engine::text
