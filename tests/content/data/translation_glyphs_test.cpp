// Every shipped translation drawn in the faces its language gets: a character no face has would
// show as an empty box on the player's screen, which no other check of the data can see.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/data/GameData.h"
#include "engine/render/text/Fonts.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"
#include "game/text/LanguageUpdater.h"

namespace {

using engine::text::FontStyle;

// The first character of `text` that no face draws, as "U+XXXX".
std::string FirstMissing(const std::string& text, FontStyle style) {
    const std::u32string chars = engine::text::DecodeUtf8(text);
    for (const auto& glyph : engine::text::ShapeLine(text, style, 32)) {
        if (glyph.glyph != 0 || glyph.cluster >= chars.size()) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(chars[glyph.cluster]));
        return code;
    }
    return "?";
}

TEST(TranslationGlyphs, EveryShippedTextDrawsInItsLanguagesFaces) {
    auto& fonts = engine::text::FontLibrary::Get();
    if (!fonts.ok()) GTEST_FAIL() << fonts.problems().front();
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    const engine::CjkRegion before = engine::text::DefaultCjkRegion();
    for (const auto& [key, translation] : game::GameData::Get().translations) {
        for (int language = 0; language < game::kLanguageCount; ++language) {
            // Han characters take the type of the player's language, as in the game.
            engine::text::SetDefaultCjkRegion(game::HanRegionOf(language));
            const std::string& text = translation[static_cast<std::size_t>(language)];
            for (FontStyle style : {FontStyle::Body, FontStyle::Display}) {
                engine::text::LayoutRequest request;
                request.runs = {{text, glm::vec4(1.0f)}};
                request.style = style;
                request.size = {4000.0f, 4000.0f};
                request.fontSize = 32;
                if (engine::text::LayOut(request).missing == 0) continue;
                ADD_FAILURE() << "text \"" << key
                              << "\": " << game::kLanguageNames[static_cast<std::size_t>(language)]
                              << (style == FontStyle::Body ? " (body)" : " (display)")
                              << ": no face draws " << FirstMissing(text, style) << " in \"" << text
                              << "\"";
            }
        }
    }
    engine::text::SetDefaultCjkRegion(before);
}

}  // namespace
