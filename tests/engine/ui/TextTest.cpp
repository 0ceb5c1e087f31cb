/*
 * Checks text in the order it is processed: rich-text tags parsed into plain text and coloured
 * runs, glyphs laid out in a box, and quads drawn through the UI system. All but the last test
 * avoid real font files: the parser needs no font, and the layout and colour tests use FakeFont,
 * whose letters are half as wide as the pixel size, so that positions can be worked out by hand.
 * The last test draws with the engine's default font and is skipped where none is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "FakeFont.h"
#include "UITestScene.h"

using namespace engine;

namespace {

// One call of the parser: the source and rich flag go in, the plain text and runs are what must
// come out.
struct RunCase {
    const char* source;
    bool rich;
    std::string plain;
    // Text of each run, with its colour (alpha 0 for untinted).
    std::vector<std::pair<std::string, Color>> runs;
};

const Color kUntinted = Color::Clear();

TEST(RichTextTest, ColourTagsSplitTheTextIntoColouredRuns) {
    // A nested colour replaces the outer one until its closing tag, which brings the outer one
    // back. Bold, italic and size tags vanish without splitting a run. A colour that cannot be
    // read leaves both its tags in the text as written, and with rich off no tag is touched.
    const RunCase cases[] = {
        {"plain", true, "plain", {{"plain", kUntinted}}},
        {"a<color=#FF0000>bc</color>d", true, "abcd",
         {{"a", kUntinted}, {"bc", Color(1, 0, 0)}, {"d", kUntinted}}},
        {"<color=red>x<color=#00ff0080>y</color>z</color>", true, "xyz",
         {{"x", Color(1, 0, 0)}, {"y", Color::FromRGB(0, 255, 0, 128)}, {"z", Color(1, 0, 0)}}},
        {"<color=\"lime\">ok</color>", true, "ok", {{"ok", Color(0, 1, 0)}}},
        {"<b>bold</b> and <i>it</i><size=50>!</size>", true, "bold and it!", {{"bold and it!", kUntinted}}},
        {"1 < 2 <color=nope>c</color>", true, "1 < 2 <color=nope>c</color>",
         {{"1 < 2 <color=nope>c</color>", kUntinted}}},
        {"<color=red>x</color>", false, "<color=red>x</color>", {{"<color=red>x</color>", kUntinted}}},
        {"two\nlines", true, "two\nlines", {{"two\nlines", kUntinted}}},
    };
    // Reused for every case, so Parse has to replace what the case before left in them.
    std::string plain;
    std::vector<TextRun> runs;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.source);
        RichText::Parse(c.source, c.rich, plain, runs);
        EXPECT_EQ(plain, c.plain);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            // A run is a half-open range of the plain text, not of the source: "a", "bc" and "d"
            // are 0-1, 1-3 and 3-4.
            EXPECT_EQ(plain.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].first);
            EXPECT_EQ(runs[i].tinted, c.runs[i].second.a > 0);
            // The colour of an untinted run is left unchecked.
            if (runs[i].tinted) {
                EXPECT_EQ(runs[i].color, c.runs[i].second);
            }
        }
    }
}

// Keeps one font and one layout for the whole test, so later Build calls meet the result of
// earlier ones.
class TextLayoutTest : public ::testing::Test {
protected:
    // Lines of the layout as strings, rebuilt from which glyphs sit on which baseline.
    std::vector<std::string> Lines(const std::string& source, float boxWidth) {
        TextLayout::Settings s;
        s.pixelSize = 10;  // letters 5 wide, lines 10 apart
        s.box = {boxWidth, 100};
        s.alignment = TextAnchor::UpperLeft;
        layout.Build(source, s, font);
        std::vector<std::string> lines(static_cast<size_t>(layout.lineCount()));
        // Spaces and line breaks have no glyph, so the remaining letters pair up with the glyphs
        // one to one, provided the glyphs come in text order.
        std::string letters;
        for (char ch : layout.plainText())
            if (ch != ' ' && ch != '\n') letters.push_back(ch);
        size_t k = 0;
        for (const auto& g : layout.glyphs()) {
            size_t line = static_cast<size_t>(g.quad.min.y / 10 + 0.5f);
            auto& text = lines[line];
            // Gaps of a space's width show as spaces.
            while (static_cast<float>(text.size()) * 5 < g.quad.min.x - 0.01f) text.push_back(' ');
            text.push_back(letters[k++]);
        }
        return lines;
    }
    uitest::FakeFont font;
    TextLayout layout;
};

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    using L = std::vector<std::string>;
    // Ten letters fill the width of 50. "hello world" would need 55 and wraps at the space, while
    // "world foo" needs 45 and stays together.
    EXPECT_EQ(Lines("hello world foo", 50), (L{"hello", "world foo"}));
    EXPECT_EQ(Lines("abcdefghijklmno", 50), (L{"abcdefghij", "klmno"}));
    EXPECT_EQ(Lines("one\ntwo three", 1000), (L{"one", "two three"}));
    // The empty line has no glyphs but still counts in lineCount, so it comes back as an empty
    // string.
    EXPECT_EQ(Lines("a\n\nb", 1000), (L{"a", "", "b"}));
    // Tags take no width: "red words" measures 45 although its source is far longer.
    EXPECT_EQ(Lines("<color=red>red words</color> wrap too", 50), (L{"red words", "wrap too"}));
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheBox) {
    // Expected corners follow from the free space of 100 - 10 = 90 on each axis: none of it before
    // the block, half (45) or all of it.
    struct Case {
        TextAnchor anchor;
        float left, top;
    };
    // "ab" is 10 x 10 in a 100 x 100 box.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 45, 0},  {TextAnchor::UpperRight, 90, 0},
        {TextAnchor::MiddleLeft, 0, 45},  {TextAnchor::MiddleCenter, 45, 45}, {TextAnchor::MiddleRight, 90, 45},
        {TextAnchor::LowerLeft, 0, 90},   {TextAnchor::LowerCenter, 45, 90},  {TextAnchor::LowerRight, 90, 90},
    };
    for (const Case& c : cases) {
        TextLayout::Settings s;
        s.pixelSize = 10;
        s.box = {100, 100};
        s.alignment = c.anchor;
        layout.Build("ab", s, font);
        ASSERT_EQ(layout.glyphs().size(), 2u);
        EXPECT_NEAR(layout.glyphs()[0].quad.min.x, c.left, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(layout.glyphs()[0].quad.min.y, c.top, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(layout.glyphs()[1].quad.min.x, c.left + 5, 1e-4f);
    }
    // Repeats the source and settings of the table's last case, LowerRight, which is what the
    // layout still holds. Build then returns false; reordering the table would make this a real
    // change and fail the check.
    EXPECT_FALSE(layout.Build("ab", [] {
        TextLayout::Settings s;
        s.pixelSize = 10;
        s.box = {100, 100};
        s.alignment = TextAnchor::LowerRight;
        return s;
    }(), font)) << "an unchanged text is not laid out again";
}

class TextDrawUITest : public uitest::UIScene {
protected:
    // Set before the first Frame, so no text in these tests is laid out with another font.
    TextDrawUITest() { ui().SetFont(&font); }
    uitest::FakeFont font;
};

TEST_F(TextDrawUITest, GlyphsTakeRunColoursAndFadeWithTheText) {
    auto* rt = MakeRect("label", {0, 0}, {200, 100});
    auto* text = rt->gameObject->AddComponent<Text>();
    text->text = "<color=red>A</color>B";
    text->fontSize = 20;  // 10 pixels on this screen
    text->alignment = TextAnchor::UpperLeft;
    // The tag's red is opaque, so the 0.5 expected on the first quad can only come from here.
    text->color = Color(1, 1, 1, 0.5f);
    Frame();
    const auto& quads = ui().drawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(quads[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(quads[0].texture, 7u);
    // The rect's top-left is at (220, 455) on screen; glyphs are 5 x 10 pixels.
    EXPECT_NEAR(quads[0].pos[0].x, 220, 1e-3f);
    // The rect of 200 x 100 units is 100 x 50 pixels at half scale, centred on (270, 480), hence
    // 270 - 50 and 480 - 25.
    EXPECT_NEAR(quads[0].pos[0].y, 455, 1e-3f);
    EXPECT_NEAR(quads[1].pos[0].x, 225, 1e-3f);
    EXPECT_NEAR(quads[1].pos[2].y, 465, 1e-3f);
}

// Sets no font, unlike TextDrawUITest, so the text falls back to the engine's own.
class TextFontUITest : public uitest::UIScene {};

TEST_F(TextFontUITest, TextDrawsWithTheEngineFontByDefault) {
    const Font& font = Font::Default(e);
    if (!font.loaded()) GTEST_SKIP() << "no font file on this machine";
    auto* text = MakeRect("label", {0, 0}, {600, 100})->gameObject->AddComponent<Text>();
    text->text = "Wave 3";
    Frame();
    const auto& quads = ui().drawList().quads();
    ASSERT_EQ(quads.size(), 5u);  // the space draws nothing
    EXPECT_EQ(quads[0].texture, font.texture());
    // Centred in the rect: as much room on the left as on the right.
    Rect box = text->GetComponent<RectTransform>()->screenRect();
    // Measures from the first glyph's left edge and the last one's right edge. The check allows 3
    // pixels because a real font's glyph quads need not fill their advance widths.
    float left = quads.front().pos[0].x - box.x, right = box.x + box.w - quads.back().pos[1].x;
    EXPECT_NEAR(left, right, 3);
}

}  // namespace
