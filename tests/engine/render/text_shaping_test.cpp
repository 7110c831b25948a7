// Text as the faces draw it: shaping of the complex scripts, bidi order, and a line of every
// interface language with no character left as a missing box.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text/Fonts.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/text/UnicodeText.h"
#include "engine/render/text/Utf8.h"

namespace engine::text {
namespace {

constexpr int kSize = 48;

class TextShaping : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontLibrary::Get().ok()) GTEST_FAIL() << FontLibrary::Get().problems().front();
    }

    static std::vector<std::uint32_t> Clusters(const std::vector<ShapedGlyph>& glyphs) {
        std::vector<std::uint32_t> out;
        for (const ShapedGlyph& g : glyphs) out.push_back(g.cluster);
        return out;
    }
    // Where in drawing order (left to right) the glyph of character `index` lies.
    static std::ptrdiff_t DrawnAt(const std::vector<ShapedGlyph>& glyphs, std::uint32_t index) {
        auto it = std::find_if(glyphs.begin(), glyphs.end(),
                               [index](const ShapedGlyph& g) { return g.cluster == index; });
        return it == glyphs.end() ? -1 : it - glyphs.begin();
    }
    static const Face& FaceOf(Script script) {
        return *FontLibrary::Get().FaceFor(FontStyle::Body, script);
    }
};

TEST_F(TextShaping, ArabicJoinsIntoContextualFormsDrawnRightToLeft) {
    // "bayt": initial beh, medial yeh, final teh. Joined, none is the letter's isolated form.
    const std::u32string word = U"بيت";
    std::vector<ShapedGlyph> glyphs = ShapeLine("بيت", FontStyle::Body, kSize);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(Clusters(glyphs), (std::vector<std::uint32_t>{2, 1, 0}));
    const Face& arabic = FaceOf(Script::Arabic);
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_EQ(g.face, &arabic);
        EXPECT_EQ(g.level % 2, 1);
        EXPECT_NE(g.glyph, arabic.GlyphFor(word[g.cluster])) << "letter " << g.cluster;
    }
    // Lam and alef make one ligature: four letters, three glyphs.
    EXPECT_EQ(ShapeLine("سلام", FontStyle::Body, kSize).size(), 3u);
}

TEST_F(TextShaping, DigitsAndLatinInsideArabicStayLeftToRight) {
    struct Case {
        const char* text;
        std::uint32_t first, second;  // two characters, in reading order
        bool leftToRight;             // whether the first is drawn left of the second
    };
    const Case cases[] = {
        {"لديك 250 عملة", 5, 7, true},       // the digits of 250
        {"لديك 250 عملة", 0, 9, false},      // the first word right of the last
        {"قتلت 3/5 ديناصورات", 5, 7, true},  // a count with its slash
        {"مستوى DINO", 6, 9, true},          // a Latin word
        {"سطح ۱۲ از ۵۰", 4, 5, true},        // Persian digits
        {"Level ١٢ من", 6, 7, true},         // Arabic-Indic digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ShapedGlyph> glyphs = ShapeLine(c.text, FontStyle::Body, kSize);
        std::ptrdiff_t a = DrawnAt(glyphs, c.first), b = DrawnAt(glyphs, c.second);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(a < b, c.leftToRight);
        for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u);
    }
}

TEST_F(TextShaping, DevanagariDrawsTheShortIBeforeItsConsonant) {
    // "ki": KA then the vowel sign I in memory, but the sign is drawn to the left of KA.
    std::vector<ShapedGlyph> glyphs = ShapeLine("कि", FontStyle::Body, kSize);
    ASSERT_EQ(glyphs.size(), 2u);
    const Face& devanagari = FaceOf(Script::Devanagari);
    EXPECT_EQ(glyphs[1].glyph, devanagari.GlyphFor(U'क'));
    EXPECT_NE(glyphs[0].glyph, devanagari.GlyphFor(U'क'));
    // "kṣa" is one conjunct glyph for three characters.
    EXPECT_EQ(ShapeLine("क्ष", FontStyle::Body, kSize).size(), 1u);
}

TEST_F(TextShaping, ThaiMarksStackOnTheirConsonantWithoutAdvancing) {
    // THO THAHAN, SARA II above it, MAI EK above that.
    std::vector<ShapedGlyph> glyphs = ShapeLine("ที่", FontStyle::Body, kSize);
    ASSERT_EQ(glyphs.size(), 3u);
    const float base = ShapeLine("ท", FontStyle::Body, kSize)[0].advance;
    EXPECT_GT(base, 0.0f);
    EXPECT_FLOAT_EQ(glyphs[0].advance, base);
    EXPECT_FLOAT_EQ(glyphs[1].advance, 0.0f);
    EXPECT_FLOAT_EQ(glyphs[2].advance, 0.0f);
    // SARA AM splits into NIKHAHIT, drawn over the consonant, and SARA AA after it.
    EXPECT_EQ(ShapeLine("น้ำ", FontStyle::Body, kSize).size(), 4u);
}

TEST_F(TextShaping, EveryInterfaceLanguageDrawsWithoutMissingGlyphs) {
    const char* lines[] = {
        "Quest complete! Great hunting.",       // English
        "اكتملت المهمة! صيد رائع.",             // Arabic
        "Missão concluída! Ótima caçada.",      // Portuguese
        "任务完成！狩猎得真漂亮。",             // Chinese
        "クエスト達成！見事な狩りだ。",         // Japanese
        "퀘스트 완료! 멋진 사냥이었어요.",      // Korean
        "Úkol splněn! Skvělý lov.",             // Czech
        "मिशन पूरा हुआ! शानदार शिकार।",           // Hindi
        "Missie voltooid! Goed gejaagd.",       // Dutch
        "¡Misión cumplida! Qué gran cacería.",  // Spanish
        "Quête terminée ! Belle chasse.",       // French
        "Misi selesai! Perburuan yang hebat.",  // Indonesian
        "Missione completata! Ottima caccia.",  // Italian
        "مأموریت کامل شد! شکار فوق‌العاده‌ای بود.",  // Persian
        "Misiune îndeplinită! Ce vânătoare reușită.",                                   // Romanian
        "Uppdraget är klart! Snyggt jagat.",                                            // Swedish
        "ภารกิจสำเร็จแล้ว! ล่าได้ยอดเยี่ยม",                                                   // Thai
        "Küldetés teljesítve! Remek vadászat.",                                         // Hungarian
        "Quest abgeschlossen! Starke Jagd.",                                            // German
        // Mixed directions: numbers and Latin in right-to-left lines.
        "لقد جمعت 250 عملة في المستوى 12",
        "۳ از ۵ دایناسور شکار شد (T-Rex)",
        "स्तर 12: 3/5 डायनासोर",
    };
    for (FontStyle style : {FontStyle::Body, FontStyle::Display}) {
        for (const char* line : lines) {
            SCOPED_TRACE(line);
            LayoutRequest request;
            request.runs = {{line, glm::vec4(1.0f)}};
            request.style = style;
            request.size = {4000.0f, 100.0f};
            request.fontSize = 40;
            TextLayout layout = LayOut(request);
            EXPECT_EQ(layout.missing, 0);
            EXPECT_GT(layout.glyphs.size(), 5u);
            EXPECT_EQ(layout.lines, 1);
        }
    }
}

TEST_F(TextShaping, HanTakesTheRegionalFormOfTheTextAroundIt) {
    // The same character in Japanese and in Chinese text comes from different faces.
    std::vector<ShapedGlyph> japanese = ShapeLine("直す", FontStyle::Body, kSize);
    std::vector<ShapedGlyph> chinese = ShapeLine("直接", FontStyle::Body, kSize);
    ASSERT_FALSE(japanese.empty());
    ASSERT_FALSE(chinese.empty());
    EXPECT_NE(japanese[0].face, chinese[0].face);
}

// Puts the default region back, whatever a test leaves it at.
struct DefaultRegion {
    explicit DefaultRegion(CjkRegion region) { SetDefaultCjkRegion(region); }
    ~DefaultRegion() { SetDefaultCjkRegion(CjkRegion::Chinese); }
};

TEST_F(TextShaping, HanAloneTakesTheRegionTheTextNamesElseTheDefault) {
    using R = CjkRegion;
    struct Case {
        const char* text;
        std::optional<R> named;
        R defaultRegion;
        R drawnAs;
    } cases[] = {
        {"設定", std::nullopt, R::Chinese, R::Chinese},
        {"設定", std::nullopt, R::Japanese, R::Japanese},  // a Japanese player's settings
        {"設定", std::nullopt, R::Korean, R::Korean},
        {"日本語", R::Japanese, R::Chinese, R::Japanese},  // a language's own name
        {"中文", R::Chinese, R::Korean, R::Chinese},
        {"直す", std::nullopt, R::Korean, R::Japanese},  // kana tells
        {"直설", std::nullopt, R::Japanese, R::Korean},  // hangul tells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.text << " by default " << static_cast<int>(c.defaultRegion));
        DefaultRegion region(c.defaultRegion);
        std::vector<ShapedGlyph> glyphs = ShapeLine(c.text, FontStyle::Body, kSize, c.named);
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(glyphs[0].face,
                  FontLibrary::Get().FaceFor(FontStyle::Body, Script::Han, c.drawnAs));
        EXPECT_NE(glyphs[0].glyph, 0u);
    }
}

TEST_F(TextShaping, ACachedLayoutFollowsAChangeOfTheDefaultRegion) {
    LayoutRequest request;
    request.runs = {{"設定"}};
    request.size = {400, 100};
    request.fontSize = 40;
    const Face* chinese =
        FontLibrary::Get().FaceFor(FontStyle::Body, Script::Han, CjkRegion::Chinese);
    const Face* japanese =
        FontLibrary::Get().FaceFor(FontStyle::Body, Script::Han, CjkRegion::Japanese);
    ASSERT_NE(chinese, japanese);
    ASSERT_EQ(CachedLayout(request).glyphs.at(0).face, chinese);
    DefaultRegion region(CjkRegion::Japanese);
    EXPECT_EQ(CachedLayout(request).glyphs.at(0).face, japanese);
    request.cjkRegion = CjkRegion::Chinese;
    EXPECT_EQ(CachedLayout(request).glyphs.at(0).face, chinese);
}

TEST(Bidi, LevelsAndVisualOrder) {
    struct Case {
        const char32_t* text;
        std::uint8_t base;
        const char* levels;  // one digit a character
    };
    const Case cases[] = {
        {U"abc def", 0, "0000000"},
        {U"ابج دهو", 1, "1111111"},
        {U"ابج 12 د", 1, "11112211"},  // numbers go up a level over right-to-left text
        {U"abc ابج def", 0, "00001110000"},
        {U"ابج abc د", 1, "111122211"},
        {U"12 abc", 0, "000000"},
        {U"", 0, ""},
        {U"قتلت 3/5", 1, "11111222"},  // a count keeps its slash
        {U"ابج  ", 1, "11111"},        // trailing spaces return to the paragraph's level
        {U"a😀ب", 0, "001"},            // a character beyond 16 bits keeps one level
    };
    for (const Case& c : cases) {
        std::u32string text(c.text);
        std::string expected(c.levels);
        SCOPED_TRACE(testing::Message() << "case of " << text.size() << " characters");
        BidiParagraph p = ResolveBidi(text);
        EXPECT_EQ(p.baseLevel, c.base);
        std::string got;
        for (std::uint8_t level : p.levels) got += static_cast<char>('0' + level);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(VisualOrder({0, 1, 1, 0}), (std::vector<std::size_t>{0, 2, 1, 3}));
    EXPECT_EQ(VisualOrder({1, 2, 1}), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(VisualOrder({1, 2, 2, 1}), (std::vector<std::size_t>{3, 1, 2, 0}));
}

TEST(LineBreaks, KeepWordsWholeInEveryScript) {
    struct Case {
        const char32_t* text;
        const char* starts;  // '^' where a line may start, '.' where it may not
    };
    const Case cases[] = {
        {U"Hunt down", ".....^..."},
        {U"ลองอีกครั้ง", "...^..^...."},  // Thai words by dictionary: "try", "again", "time"
        {U"恐竜を狩る", ".^^^^"},      // CJK between characters
        {U"狩る。次", ".^.^"},         // a full stop never starts a line
        {U"「恐竜」", "..^."},         // nor does a closing bracket, and no line ends on an opening
        {U"لديك 250 عملة", ".....^...^..."},
        {U"قتلت 3/5 ديناصورات", ".....^...^........"},  // a count stays whole
        {U"Level 12: 3/5", "......^...^.."},
        {U"a😀b",
         ".^^"},  // a picture breaks like an ideograph; its two UTF-16 units are one character
        {U"", ""},
    };
    for (const Case& c : cases) {
        const std::u32string text(c.text);
        SCOPED_TRACE(testing::Message() << "case of " << text.size() << " characters");
        std::string got;
        for (bool start : LineBreakOpportunities(text)) got += start ? '^' : '.';
        EXPECT_EQ(got, std::string(c.starts));
    }
}

class TextLayoutTest : public TextShaping {
protected:
    static TextLayout Lay(const char* text, glm::vec2 size, TextAnchor alignment,
                          bool bestFit = false, bool wrap = true) {
        LayoutRequest request;
        request.runs = {{text, glm::vec4(1.0f)}};
        request.size = size;
        request.fontSize = 40;
        request.alignment = alignment;
        request.bestFit = bestFit;
        request.minSize = 12;
        request.wrap = wrap;
        return LayOut(request);
    }
    static glm::vec2 Left(const TextLayout& l) {
        glm::vec2 lo(1e9f);
        for (const PlacedGlyph& g : l.glyphs) lo = glm::min(lo, g.origin);
        return lo;
    }
    static glm::vec2 Right(const TextLayout& l) {
        glm::vec2 hi(-1e9f);
        for (const PlacedGlyph& g : l.glyphs) hi = glm::max(hi, g.origin);
        return hi;
    }
};

TEST_F(TextLayoutTest, WrapsAlignsAndFits) {
    struct Case {
        const char* text;
        glm::vec2 size;
        TextAnchor alignment;
        bool bestFit;
        int lines;
        int fontSize;
    };
    const Case cases[] = {
        {"Hunt", {400, 60}, TextAnchor::MiddleCenter, false, 1, 40},
        {"Hunt down these dinosaurs", {300, 400}, TextAnchor::UpperLeft, false, 2, 40},
        {"A\nB\n\nC", {300, 400}, TextAnchor::UpperLeft, false, 4, 40},
        // Two lines at a smaller size fit the height.
        {"Hunt down these dinosaurs", {300, 60}, TextAnchor::MiddleCenter, true, 2, 0},
        {"恐竜をすべて狩りつくせ", {200, 400}, TextAnchor::UpperLeft, false, 3, 40},
        {"صيد كل الديناصورات الآن", {250, 400}, TextAnchor::UpperRight, false, 3, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = Lay(c.text, c.size, c.alignment, c.bestFit);
        EXPECT_EQ(l.lines, c.lines);
        if (c.fontSize) {
            EXPECT_EQ(l.fontSize, c.fontSize);
        } else {
            EXPECT_LT(l.fontSize, 40);
            EXPECT_GE(l.fontSize, 12);
        }
        EXPECT_GE(Left(l).x, -1.0f);
        EXPECT_LE(Right(l).x, c.size.x);
    }
    // Left, centre and right alignment move the same line across the rect.
    float left = Left(Lay("Hunt", {400, 60}, TextAnchor::MiddleLeft)).x;
    float centre = Left(Lay("Hunt", {400, 60}, TextAnchor::MiddleCenter)).x;
    float right = Left(Lay("Hunt", {400, 60}, TextAnchor::MiddleRight)).x;
    EXPECT_NEAR(left, 0.0f, 0.5f);
    EXPECT_NEAR(centre - left, right - centre, 1.0f);
    // Without wrapping a long line runs past the rect, and best fit shrinks it to the width.
    EXPECT_EQ(
        Lay("Hunt down these dinosaurs", {300, 400}, TextAnchor::UpperLeft, false, false).lines, 1);
    TextLayout fitted =
        Lay("Hunt down these dinosaurs", {300, 400}, TextAnchor::UpperLeft, true, false);
    EXPECT_EQ(fitted.lines, 1);
    EXPECT_LT(fitted.fontSize, 40);
}

TEST_F(TextLayoutTest, ThaiWrapsBetweenWordsNotInsideOne) {
    // Room for all but the last letter: a break by width alone would leave "ง" on a line of
    // its own; the dictionary moves the whole last word down.
    auto width = [](const char* text) {
        float w = 0.0f;
        for (const ShapedGlyph& g : ShapeLine(text, FontStyle::Body, 40)) w += g.advance;
        return w;
    };
    const float room = width("ลองอีกครั้") + 1.0f;
    ASSERT_LT(room, width("ลองอีกครั้ง"));
    TextLayout l = Lay("ลองอีกครั้ง", {room, 400}, TextAnchor::UpperLeft);
    ASSERT_EQ(l.lines, 2);
    // Marks sit above their letter, but well below the line over it.
    const float lastBaseline = l.glyphs.back().origin.y;
    std::size_t onLastLine = 0;
    for (const PlacedGlyph& g : l.glyphs) onLastLine += g.origin.y < lastBaseline + 20.0f ? 1 : 0;
    EXPECT_EQ(onLastLine, ShapeLine("ครั้ง", FontStyle::Body, 40).size());
}

}  // namespace
}  // namespace engine::text

namespace engine::text {
namespace {

TEST(FontFiles, AreFoundInTheFirstPlaceThatHasThemOrNamedWhenMissing) {
    const std::string dir = ::testing::TempDir() + "font_files_test";
    std::filesystem::create_directories(dir + "/b");
    std::ofstream(dir + "/b/Face.ttf") << "not checked here";
    std::string problem;
    EXPECT_EQ(FindFontFile("Face.ttf", {dir + "/a", dir + "/b"}, problem), dir + "/b/Face.ttf");
    EXPECT_EQ(problem, "");
    EXPECT_EQ(FindFontFile("Other.ttf", {dir + "/a", dir + "/b"}, problem), "");
    EXPECT_EQ(problem, "text: font file Other.ttf not found in " + dir + "/a, " + dir +
                           "/b (install fonts-noto-core and fonts-noto-cjk)");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::text
