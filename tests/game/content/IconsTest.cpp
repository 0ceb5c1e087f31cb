/*
 * Draws the game's icons into the sprite atlas, reads them back pixel by pixel, and checks that
 * each expected sprite exists, has the standard width, is not nearly empty and differs visibly
 * from the others. One list of expected names drives the work: the pixels are gathered in the same
 * order, so an index into one list fits the other in the comparisons, the failure messages and the
 * sheet. A second drawing must add no sprites and leave the coin as it was. Last, the icons are
 * written to one PNG for people to look at.
 */
#include <gtest/gtest.h>

// The engine keeps its PNG writer private to the window, so the sheet gets its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/Icons.h"

using namespace engine;
using game::content::kIconSize;

namespace {

using Pixels = std::vector<Color>;

// Goes row by row from y = 0, so pixel (x, y) lands at index y * width + x. WriteContactSheet
// relies on that order when it indexes the icons.
Pixels Read(SpriteAtlas& atlas, const std::string& name) {
    SpritePainter p = atlas.Edit(name);
    Pixels out;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) out.push_back(p.GetPixel(x, y));
    return out;
}

// Share of pixels whose colour or coverage differ visibly.
float Difference(const Pixels& a, const Pixels& b) {
    int differing = 0;
    // Uses a's length for both, so b must hold at least as many pixels, and a must not be empty or
    // the share is 0 / 0.
    for (size_t i = 0; i < a.size(); ++i) {
        const Color& p = a[i];
        const Color& q = b[i];
        // Colour is weighted by alpha, so two fully transparent pixels are equal whatever colour
        // they hold. Between opaque pixels, a shift of 0.05 in each channel sums to 0.15 and is
        // ignored; 0.1 in each sums to 0.3 and counts.
        float d = std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) +
                  std::abs(p.b * p.a - q.b * q.a) + std::abs(p.a - q.a);
        differing += d > 0.25f;
    }
    return static_cast<float>(differing) / static_cast<float>(a.size());
}

// All icons on a dark grey sheet, each above its name, for a person to look over.
void WriteContactSheet(Engine& e, const std::vector<std::string>& names, const std::vector<Pixels>& icons,
                       const std::filesystem::path& file) {
    // The extra 24 leaves a 12 pixel margin on each side of an icon; the label strip adds height
    // only.
    const int columns = 6, cell = kIconSize + 24, label = 22;
    // Rounds up, so a part-filled last row still gets room: 29 names give (29 + 5) / 6 = 5 rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    const int width = columns * cell, height = rows * (cell + label);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    // Lays c over what the sheet already holds, by c's alpha. Points off the sheet are dropped, so
    // a name wider than its cell cannot write outside the buffer.
    auto blend = [&](int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        for (int k = 0; k < 3; ++k) {
            float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
            px[k] = static_cast<unsigned char>(std::lround((src * c.a + px[k] / 255.0f * (1 - c.a)) * 255));
        }
        px[3] = 255;
    };
    // The background goes first, because each later blend mixes with the pixels already there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) blend(x, y, Color::FromRGB(58, 60, 66));

    Font& font = Font::Default(e);
    for (size_t i = 0; i < names.size(); ++i) {
        const int ox = static_cast<int>(i % columns) * cell + 12;
        const int oy = static_cast<int>(i / columns) * (cell + label) + 12;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) blend(ox + x, oy + y, icons[i][static_cast<size_t>(y) * kIconSize + x]);
        // Without a font the sheet still gets its icons, just no names.
        if (!font.loaded()) continue;
        std::vector<Font::GlyphQuad> quads;
        const float size = 15;
        const float textWidth = font.MeasureLine(names[i], size);
        // Centres the name under its icon; a name wider than the icon gets a negative shift and
        // sticks out equally on both sides.
        font.AppendLine(names[i], size, {ox + (kIconSize - textWidth) / 2, oy + kIconSize + 18.0f}, quads);
        const TextureData& atlas = font.atlas();
        for (const Font::GlyphQuad& q : quads)
            for (int y = static_cast<int>(q.min.y); y < static_cast<int>(std::ceil(q.max.y)); ++y)
                for (int x = static_cast<int>(q.min.x); x < static_cast<int>(std::ceil(q.max.x)); ++x) {
                    // Samples at the pixel's centre: in a quad from x = 10 to 20, pixel 12 lies
                    // (12.5 - 10) / 10 = 0.25 of the way from uv0 to uv1.
                    float u = q.uv0.x + (q.uv1.x - q.uv0.x) * ((x + 0.5f - q.min.x) / (q.max.x - q.min.x));
                    float v = q.uv0.y + (q.uv1.y - q.uv0.y) * ((y + 0.5f - q.min.y) / (q.max.y - q.min.y));
                    // Rounding the quad outwards to whole pixels can put a centre just past its
                    // edge, so the texel is kept inside the atlas.
                    int ax = std::clamp(static_cast<int>(u * atlas.width), 0, atlas.width - 1);
                    int ay = std::clamp(static_cast<int>(v * atlas.height), 0, atlas.height - 1);
                    float coverage = atlas.rgba[(static_cast<size_t>(ay) * atlas.width + ax) * 4 + 3] / 255.0f;
                    blend(x, y, Color(0.92f, 0.92f, 0.92f, coverage));
                }
    }
    // The PNG writer does not create folders, so this has to come before it.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) << file;
}

TEST(IconsTest, EveryScreenIconIsDrawnAndNoTwoLookAlike) {
    std::vector<std::string> expected = {"Power",     "Recover", "Focus",   "Mastery", "Vigor",  "Haste",
                                         "Knowledge", "Extend",  "Explore", "Wisdom",  "Revive"};
    for (std::string& n : expected) n = "ability/" + n;
    for (int id = 0; id <= 5; ++id) expected.push_back("achievement/" + std::to_string(id));
    for (const char* n : {"shop/FreeGold", "shop/video", "ui/coin", "ui/lock", "ui/pause", "ui/settings", "ui/home",
                          "ui/play", "ui/close", "ui/check", "ui/heart", "ui/dash"})
        expected.push_back(n);

    Engine e;
    game::content::DrawIcons(e);
    SpriteAtlas& atlas = SpriteAtlas::Get(e);
    // Catches an icon that IconNames lists but this test does not; the lookups below catch the
    // reverse.
    EXPECT_EQ(game::content::IconNames().size(), expected.size());

    std::vector<Pixels> icons;
    for (const std::string& name : expected) {
        const Sprite* sprite = atlas.Lookup(name);
        // Stops the test, since the sprite is read next and a skipped icon would shift the later
        // indices against the names.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->width, kIconSize) << name;
        icons.push_back(Read(atlas, name));
        float covered = 0;
        for (const Color& c : icons.back()) covered += c.a;
        // The measure is mean alpha, so half-transparent pixels count half: 30% of the area at
        // alpha 0.5 gives just 0.15 and fails.
        EXPECT_GT(covered / static_cast<float>(icons.back().size()), 0.15f) << name << " is nearly empty";
    }
    // Distinct, not merely different: pictures sharing a frame (the ability tiles, the medals)
    // must still differ over a good part of their area.
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(Difference(icons[i], icons[j]), 0.08f) << expected[i] << " and " << expected[j];

    // Drawing again (a second start in the same process) redraws in place.
    const size_t sprites = atlas.spriteCount();
    game::content::DrawIcons(e);
    EXPECT_EQ(atlas.spriteCount(), sprites);
    // Compares exactly, so a redraw that piled soft edges onto the old picture would show up.
    EXPECT_EQ(Read(atlas, "ui/coin"), icons[std::find(expected.begin(), expected.end(), "ui/coin") - expected.begin()]);

    const std::filesystem::path exe = SWARMBREAK_EXE;
    WriteContactSheet(e, expected, icons, exe.parent_path() / "artifacts" / "icons.png");
}

}  // namespace
