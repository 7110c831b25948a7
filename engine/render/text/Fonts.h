#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace engine::text {

/// Titles, buttons and big numbers take the display face; everything else the body face.
enum class FontStyle : std::uint8_t { Body, Display };

/// The writing systems the game's languages use. Common covers spaces, digits and punctuation,
/// which take the face of the text around them.
enum class Script : std::uint8_t { Common, Latin, Arabic, Devanagari, Thai, Han, Kana, Hangul };

Script ScriptOf(char32_t c);
/// Combining marks and joiners: they stay in the face of the character before them.
bool IsInherited(char32_t c);

/// The first of `directories` holding `file`, or empty with `problem` set to one line naming the
/// file, the places looked in and the packages that install it.
std::string FindFontFile(const std::string& file, const std::vector<std::string>& directories,
                         std::string& problem);

/// One font face, loaded once for the process.
struct Face {
    int id = 0;
    std::string file;
    int index = 0;
    FT_FaceRec_* ft = nullptr;
    hb_font_t* hb = nullptr;
    /// Font units per em.
    float unitsPerEm = 1000.0f;

    /// The face's own glyph for `c`, or 0 when it has none.
    std::uint32_t GlyphFor(char32_t c) const;
};

/// The Noto faces the game draws text with, one body and one display face per script, found at
/// the paths the Debian packages install them to.
class FontLibrary {
public:
    static FontLibrary& Get();

    /// Whether the Latin body face loaded: without it there is no real text at all.
    bool ok() const;
    /// What went wrong loading faces, one line each; empty when all loaded.
    const std::vector<std::string>& problems() const { return problems_; }

    /// The face for `script` in `style`, or nullptr when its file is missing. Common text
    /// takes the Latin face.
    const Face* FaceFor(FontStyle style, Script script, CjkRegion region = CjkRegion::Chinese);
    /// Every face that loaded for `style`, Latin first: where a character no face of its own
    /// script has is looked for.
    std::vector<const Face*> FallbackChain(FontStyle style);

    /// Tests switch the faces off to check the bitmap-font fallback.
    static void SetEnabled(bool enabled);
    static bool enabled();

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    const Face* Load(const char* file, int index);

    void* freetype_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::string> problems_;
    struct Slot {
        bool tried = false;
        const Face* face = nullptr;
    };
    // Style × (script or CJK region).
    Slot slots_[2][10];
};

}  // namespace engine::text
