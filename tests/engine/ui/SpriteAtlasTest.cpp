/*
 * Draws sprites into the atlas and reads pixels back to check packing, reuse of regions, shape
 * coverage and blending. Each test makes its own Engine and takes the atlas from it, then uses the
 * SpritePainter that Add or Edit returns to draw and to read alpha. Expected values come from
 * plain geometry, so a shape passes when its summed alpha matches its exact area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteAtlas.h"

using namespace engine;

namespace {

// Adds up alpha, so a pixel half covered by an opaque colour counts as 0.5 and the sum
// approximates the area in pixels. This holds only for an opaque shape that lies wholly inside a
// sprite that was empty before.
float CoveredArea(const SpritePainter& p) {
    float sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) sum += p.GetPixel(x, y).a;
    return sum;
}

TEST(SpriteAtlasTest, SpritesGetSeparateRegionsAndAreFoundByName) {
    Engine e;
    SpriteAtlas& atlas = SpriteAtlas::Get(e);
    // The UV checks below multiply by the same 256 to get back to pixels, so the two must change
    // together.
    atlas.pageSize = 256;
    atlas.Add("a", 100, 60);
    atlas.Add("b", 100, 40);
    atlas.Add("c", 200, 200);  // does not fit beside them: a second page
    atlas.Add("huge", 300, 20);  // larger than a page: a page of its own
    ASSERT_EQ(atlas.spriteCount(), 4u);
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(atlas.Lookup("missing"), nullptr);

    const Sprite* a = atlas.Lookup("a");
    const Sprite* b = atlas.Lookup("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_NE(a->texture, atlas.Lookup("c")->texture);
    EXPECT_EQ(a->width, 100);
    EXPECT_NEAR((a->uvMax.x - a->uvMin.x) * 256, 100, 1e-3f);
    EXPECT_NEAR((a->uvMax.y - a->uvMin.y) * 256, 60, 1e-3f);
    // Regions keep the padding between them.
    bool apartX = b->uvMin.x * 256 >= a->uvMax.x * 256 + 2 * atlas.padding - 1e-3f;
    // The packer may put b beside a or below it, so a gap along either axis is enough. The gap is
    // twice the padding because each of the two regions brings its own; 1e-3 absorbs rounding in
    // the UVs.
    bool apartY = b->uvMin.y * 256 >= a->uvMax.y * 256 + 2 * atlas.padding - 1e-3f;
    EXPECT_TRUE(apartX || apartY);
    TextureData* page = TextureStore::Get(e).Find(a->texture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 256);
    // The oversized sprite's page ignores pageSize and is 4 pixels wider than the sprite.
    EXPECT_EQ(TextureStore::Get(e).Find(atlas.Lookup("huge")->texture)->width, 304);

    // Drawing again under a name of the same size reuses the region.
    Vec2 uvBefore = a->uvMin;
    // Copied before the redraw, since page is read again afterwards and would otherwise be
    // compared with itself.
    uint32_t version = page->version;
    SpritePainter again = atlas.Add("a", 100, 60);
    again.FillRect(0, 0, 10, 10, Color::Red());
    EXPECT_EQ(atlas.Lookup("a")->uvMin, uvBefore);
    EXPECT_NE(page->version, version) << "the renderer must see the change";
    // Edit draws into what is there.
    SpritePainter edit = atlas.Edit("a");
    EXPECT_EQ(edit.GetPixel(5, 5), Color::Red());
    EXPECT_FALSE(atlas.Edit("missing").valid());
}

TEST(SpriteAtlasTest, ShapesCoverTheirAreaWithSoftEdges) {
    Engine e;
    SpriteAtlas& atlas = SpriteAtlas::Get(e);
    const float pi = 3.14159265f;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*draw)(SpritePainter&);
        float area;
    };
    // Areas are exact formulas. Each rounded corner of radius 10 loses a square less a quarter
    // circle, together (4 - pi) * 100, about 86 of 2240. The line has round ends: 40 * 6 for the
    // body plus two half circles of radius 3.
    const Case cases[] = {
        {"circle", [](SpritePainter& p) { p.FillCircle({32, 32}, 20.3f, Color::White()); }, pi * 20.3f * 20.3f},
        {"ring", [](SpritePainter& p) { p.Ring({32, 32}, 14, 24, Color::White()); }, pi * (24 * 24 - 14 * 14)},
        {"rect at fractions", [](SpritePainter& p) { p.FillRect(10.25f, 8.5f, 30.5f, 20, Color::White()); }, 30.5f * 20},
        {"rounded rect", [](SpritePainter& p) { p.FillRoundedRect(4, 4, 56, 40, 10, Color::White()); },
         56 * 40 - (4 - pi) * 100},
        {"triangle", [](SpritePainter& p) {
             // The area is half the cross product of the edges from (5, 5): 55 * 50 - 15 * 5 =
             // 2675, so 1337.5 pixels.
             const Vec2 pts[] = {{5, 5}, {60, 10}, {20, 55}};
             p.FillPolygon(pts, Color::White());
         }, 0.5f * std::abs((60 - 5) * (55 - 5) - (20 - 5) * (10 - 5))},
        {"line", [](SpritePainter& p) { p.Line({10, 32}, {50, 32}, 6, Color::White()); }, 40 * 6 + pi * 9},
    };
    for (const Case& c : cases) {
        SpritePainter p = atlas.Add(c.name, 64, 64);
        c.draw(p);
        EXPECT_NEAR(CoveredArea(p), c.area, c.area * 0.01f) << c.name;
    }

    // A circle's edge pixels are partly covered; its middle is solid and its outside empty.
    SpritePainter p = atlas.Edit("circle");
    EXPECT_EQ(p.GetPixel(32, 32).a, 1.0f);
    EXPECT_EQ(p.GetPixel(2, 2).a, 0.0f);
    float edge = p.GetPixel(52, 32).a;  // centre 20.5 from the middle, radius 20.3
    // A hard-edged fill would give 0 here, as the pixel's centre lies just outside the radius.
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
}

TEST(SpriteAtlasTest, StarsFillAndColoursBlendOver) {
    Engine e;
    SpritePainter p = SpriteAtlas::Get(e).Add("star", 64, 64);
    // A five-pointed star drawn as one crossing outline: the middle is inside too.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Starts straight up, as y grows downwards, and steps 144 degrees, twice the 72 between
        // neighbouring points, so the outline visits every second point and crosses itself.
        float a = (-90.0f + 144.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        star.push_back({32 + 28 * std::cos(a), 32 + 28 * std::sin(a)});
    }
    p.FillPolygon(star, Color::Red());
    // The outline winds twice round the centre, so an even-odd fill would leave this pixel empty.
    EXPECT_EQ(p.GetPixel(32, 32), Color::Red());
    EXPECT_EQ(p.GetPixel(32, 12).a, 1.0f);    // the top point
    EXPECT_EQ(p.GetPixel(5, 60).a, 0.0f);    // between the lower points

    p.FillRect(24, 24, 16, 16, Color(0, 0, 1, 0.5f));
    Color mixed = p.GetPixel(32, 32);
    // Half-transparent blue over solid red: red keeps 1 * 0.5, blue adds 1 * 0.5, and alpha stays
    // 0.5 + 1 * 0.5 = 1.
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_EQ(mixed.a, 1.0f);
    p.Clear();
    EXPECT_EQ(CoveredArea(p), 0.0f);
}

}  // namespace
