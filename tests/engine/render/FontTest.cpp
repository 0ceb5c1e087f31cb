/*
 * Checks the text path from bytes to quads: UTF-8 decoding, glyph lookup in the baked atlas,
 * measuring, and emitting into a Draw2D. Measuring and emitting must agree, so the box returned by
 * EmitQuads is compared with MeasureText and the quads are held against it. The fixture's tests
 * use an engine's default font; the last two tests need no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// The font is borrowed from what Default gives for this engine and is not freed here. A failed
// ASSERT in SetUp keeps the test body from running, so the tests use the pointer unchecked.
struct RenderFontTest : ::testing::Test {
    Engine e;
    Font* font = nullptr;
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Font::DefaultFontPath())) << "fonts-dejavu-core is in scripts/setup";
        font = &Font::Default(e);
        ASSERT_TRUE(font->loaded());
    }
};

}  // namespace

TEST_F(RenderFontTest, DefaultFontIsBakedIntoTheEnginesTextureStore) {
    ASSERT_NE(font->texture(), 0u);
    const TextureData* atlas = TextureStore::Get(e).Find(font->texture());
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->width, 0);
    EXPECT_EQ(atlas->rgba.size(), static_cast<size_t>(atlas->width * atlas->height * 4));
    // A second request returns the same object, so earlier pointers and the texture id stay good.
    EXPECT_EQ(&Font::Default(e), font);
    for (uint32_t cp : {uint32_t('A'), uint32_t('g'), 0xE9u /* é */, 0x2605u /* ★ */}) EXPECT_NE(font->FindGlyph(cp), nullptr);
}

TEST_F(RenderFontTest, MeasuresLinesAndScalesWithSize) {
    const float size = 40;
    float ab = font->MeasureLine("AB", size);
    // Kerning belongs to the pair, so two letters have two advances and one kerning, with nothing
    // added after the last.
    EXPECT_NEAR(ab, font->Advance('A', size) + font->Kerning('A', 'B', size) + font->Advance('B', size), 1e-3);
    EXPECT_NEAR(font->MeasureLine("AB", 2 * size), 2 * ab, 1e-3);
    EXPECT_GT(font->MeasureLine("WWW", size), font->MeasureLine("iii", size));
    EXPECT_NEAR(font->Ascent(size) + font->Descent(size), size, 0.5f);

    // The newline at the end opens an empty third line, which counts towards the height but not
    // the width.
    Vec2 box = font->MeasureText("A\nBBB\n", size);
    EXPECT_NEAR(box.x, font->MeasureLine("BBB", size), 1e-3);
    EXPECT_NEAR(box.y, 3 * font->LineHeight(size), 1e-3);
    EXPECT_EQ(font->MeasureText("", size).x, 0);
    // Missing glyphs take the place of a question mark rather than vanishing.
    EXPECT_NEAR(font->MeasureLine("\xE4\xB8\x80", size), font->MeasureLine("?", size), 1e-3);
}

TEST_F(RenderFontTest, EmitsOneQuadPerVisibleGlyphInsideTheMeasuredBox) {
    Draw2D draw;
    const float size = 32;
    const Vec2 origin(100, 50);
    const Rect clip{0, 0, 300, 300};
    Vec2 box = font->EmitQuads(draw, "Hi there\nok", size, origin, Color(1, 0, 0), clip);
    EXPECT_EQ(box, font->MeasureText("Hi there\nok", size));
    // "Hi" gives 2, "there" 5 and "ok" 2; the newline draws nothing either. Quad 7 is therefore
    // the "o" that opens the second line.
    ASSERT_EQ(draw.quads().size(), 9u);  // the space has nothing to draw
    for (const Quad2D& q : draw.quads()) {
        EXPECT_EQ(q.texture, font->texture());
        EXPECT_EQ(q.color, Color(1, 0, 0));
        EXPECT_EQ(q.clip.w, 300);
        // Corner 0 is top left and corner 2 bottom right, with y growing downwards. The 2 pixels
        // of slack let a glyph's quad reach slightly past its measured box.
        EXPECT_GE(q.pos[0].x, origin.x - 2);
        EXPECT_LE(q.pos[2].x, origin.x + box.x + 2);
        EXPECT_GE(q.pos[0].y, origin.y - 2);
        EXPECT_LE(q.pos[2].y, origin.y + box.y + 2);
        EXPECT_LT(q.pos[0].x, q.pos[2].x);
        EXPECT_LT(q.uv[0].y, q.uv[2].y);
    }
    // The second line starts one line height lower.
    EXPECT_GT(draw.quads()[7].pos[0].y, draw.quads()[0].pos[0].y + font->LineHeight(size) * 0.5f);

    // Centred lines sit around the origin's x.
    Draw2D centred;
    // The last argument, 0.5, puts half the width on each side of x = 200, and the huge clip keeps
    // clipping out of it.
    font->EmitQuads(centred, "mmm", size, Vec2(200, 0), Color::White(), Rect{0, 0, 1e9f, 1e9f}, 0.5f);
    float w = font->MeasureLine("mmm", size);
    EXPECT_NEAR(centred.quads().front().pos[0].x, 200 - w / 2, 3);
    EXPECT_NEAR(centred.quads().back().pos[2].x, 200 + w / 2, 3);
}

TEST(FontUtf8Test, DecodesMultiByteAndSurvivesBadBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // A bad sequence gives one U+FFFD: the two bytes cut short yield a single one, while after a
    // stray \xC3 the "(" is still decoded by itself.
    const Case cases[] = {
        {"a\xC3\xA9", {'a', 0xE9}},
        {"\xE2\x98\x85!", {0x2605, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFFx", {0xFFFD, 'x'}},
        {"\xE2\x98", {0xFFFD}},       // cut short at the end
        {"\xC3(", {0xFFFD, '('}},     // not a continuation byte
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // DecodeUtf8 moves i forward itself; it must do so on bad bytes too, or this loop would
        // not end.
        for (size_t i = 0; i < c.text.size();) got.push_back(Font::DecodeUtf8(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(FontLoadTest, MissingOrBrokenFilesLeaveAnEmptyFontThatMeasuresNothing) {
    Font f;
    EXPECT_FALSE(f.LoadFile("/nonexistent/font.ttf"));
    // Sixty-four equal bytes are no font, so this fails on the contents where the line before
    // fails on the missing file.
    EXPECT_FALSE(f.LoadMemory(std::vector<uint8_t>(64, 7)));
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.MeasureText("abc", 20), Vec2(0, 0));
    Draw2D d;
    f.EmitQuads(d, "abc", 20, Vec2(0, 0), Color::White());
    EXPECT_TRUE(d.quads().empty());
}
