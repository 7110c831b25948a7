// Colour tags in labels: what is drawn in which colour, and what a reader sees.

#include "engine/ui/UiTestSupport.h"

#include <vector>

#include "engine/ui/Text.h"

namespace engine::ui_test {
namespace {

class TextTest : public UiTest {};

constexpr glm::vec4 kBase{0.2f, 0.2f, 0.2f, 0.5f};
// The alpha is the label's, not 1: a tag of six digits replaces the colour and keeps the label's
// transparency.
constexpr glm::vec4 kRed{1, 0, 0, 0.5f};
constexpr glm::vec4 kGreen{0, 1, 0, 0.5f};

TEST_F(TextTest, ColourTagsBecomeRunsAndBrokenTagsStayLiteral) {
    struct Case {
        const char* source;
        std::vector<TextRun> runs;
    };
    // Neighbouring pieces of one colour merge into a single run, whichever case their digits are
    // in, and empty pieces give no run at all. A closing tag returns to the colour around it, as
    // "c" does after the green "b". With eight digits the tag's alpha multiplies the label's: 0x80
    // is 128, so 0.5 * 128 / 255 is about 0.251.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", kBase}}},
        {"a <color=#ff0000>b</color> c", {{"a ", kBase}, {"b", kRed}, {" c", kBase}}},
        {"<color=#FF0000>x</color><color=#ff0000>y</color>", {{"xy", kRed}}},
        {"<color=#ff0000>a<color=#00ff00>b</color>c</color>",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        {"<color=#0000ff80>z</color>", {{"z", {0, 0, 1, 0.5f * 128 / 255}}}},
        {"<color=#ff0000></color>", {}},
        // Unclosed: the opening stays as written; a closed pair inside it still colours.
        {"x <color=#ff0000>y", {{"x <color=#ff0000>y", kBase}}},
        {"<color=#ff0000>a<color=#00ff00>b</color>", {{"<color=#ff0000>a", kBase}, {"b", kGreen}}},
        {"x</color>y", {{"x</color>y", kBase}}},
        // Malformed openings.
        {"<color=#f00>x</color>", {{"<color=#f00>x</color>", kBase}}},
        {"<color=#ff00000>x</color>", {{"<color=#ff00000>x</color>", kBase}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
        {"<color=#ff0000 x", {{"<color=#ff0000 x", kBase}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", kBase}}},
        {"2 < 3 <color=#ff0000>", {{"2 < 3 <color=#ff0000>", kBase}}},
    };
    auto* text = Object::Create("Label")->AddComponent<Text>();
    text->color = kBase;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // One label serves every case, so the runs must follow a plain assignment to its text.
        text->text = c.source;
        std::vector<TextRun> runs = text->Runs();
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(runs.size(), c.runs.size());
        std::string plain;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(runs[i].color[ch], c.runs[i].color[ch], 1e-6f);
            plain += c.runs[i].text;
        }
        // What a reader sees is the text of the runs joined together, so valid tags vanish and
        // broken ones remain.
        EXPECT_EQ(text->PlainText(), plain);
    }
}

TEST_F(TextTest, WithoutRichTextTagsAreText) {
    auto* text = Object::Create("Label")->AddComponent<Text>([](Text& t) {
        t.text = "<color=#ff0000>1</color>";
        t.richText = false;
    });
    EXPECT_EQ(text->PlainText(), "<color=#ff0000>1</color>");
    // The whole string is one run in white, the colour of a label that was given none.
    EXPECT_EQ(text->Runs(), (std::vector<TextRun>{{"<color=#ff0000>1</color>", glm::vec4(1.0f)}}));
}

}  // namespace
}  // namespace engine::ui_test
