/*
 * Checks the geometry that a filled image puts in the draw list. A table of fill settings is
 * applied to one image in turn; after a frame, the summed area of its quads and their bounding box
 * are compared with fractions of the image's rect. A second test covers the empty fill and the
 * texture coordinates of a cropped sprite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "UITestScene.h"

using namespace engine;

namespace {

using M = Image::FillMethod;

struct FillCase {
    const char* name;
    M method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the rect
    // Where the covered part lies, as fractions of the rect: u left to right, v top to bottom.
    float u0, u1, v0, v1;
};

// The same origin number means a different edge for each method: 0 is left for horizontal but
// bottom for vertical and radial. The eighth has the same bounds as the quarter, so its area tells
// them apart: the triangle from centre to bottom middle to corner is 100 * 50 / 2 = 2500 of 20000
// pixels, or 0.125.
const FillCase kCases[] = {
    {"horizontal half from the left", M::Horizontal, 0, true, 0.5f, 0.5f, 0, 0.5f, 0, 1},
    {"horizontal quarter from the right", M::Horizontal, 1, true, 0.25f, 0.25f, 0.75f, 1, 0, 1},
    {"vertical half from the bottom", M::Vertical, 0, true, 0.5f, 0.5f, 0, 1, 0.5f, 1},
    {"vertical 0.3 from the top", M::Vertical, 1, true, 0.3f, 0.3f, 0, 1, 0, 0.3f},
    {"radial quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, 0.25f, 0, 0.5f, 0.5f, 1},
    {"radial quarter anticlockwise from the bottom", M::Radial360, 0, false, 0.25f, 0.25f, 0.5f, 1, 0.5f, 1},
    {"radial eighth to the corner", M::Radial360, 0, true, 0.125f, 0.125f, 0, 0.5f, 0.5f, 1},
    {"radial half clockwise from the top", M::Radial360, 2, true, 0.5f, 0.5f, 0.5f, 1, 0, 1},
    {"radial three quarters from the left", M::Radial360, 3, true, 0.75f, 0.75f, 0, 1, 0, 1},
    {"radial full", M::Radial360, 0, true, 1, 1, 0, 1, 0, 1},
};

// Shoelace formula; the modulo closes the outline from corner 3 back to 0, and abs accepts either
// winding. Corners must run around the outline. A quad with two equal corners counts correctly as
// a triangle.
float QuadArea(const Quad2D& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = q.pos[i];
        const Vec2& n = q.pos[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

class ImageFillUITest : public uitest::UIScene {
protected:
    // 200 x 100 screen pixels at (170, 430).
    Image* image = Panel("bar", {0, 0}, {400, 200});
    const Rect screen{170, 430, 200, 100};
};

TEST_F(ImageFillUITest, FilledPartCoversTheRightShareAndPlace) {
    image->type = Image::Type::Filled;
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Frame();
        const auto& quads = ui().drawList().quads();
        // Without quads the bounds below would keep their starting values and mean nothing.
        ASSERT_FALSE(quads.empty());
        float area = 0;
        // Starts inside out, so the first corner replaces both limits.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Quad2D& q : quads) {
            area += QuadArea(q);
            for (const Vec2& p : q.pos) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        // Areas are simply added, so overlapping quads would be counted twice and fail here.
        EXPECT_NEAR(area / (screen.w * screen.h), c.area, 1e-4f);
        EXPECT_NEAR((lo.x - screen.x) / screen.w, c.u0, 1e-4f);
        EXPECT_NEAR((hi.x - screen.x) / screen.w, c.u1, 1e-4f);
        EXPECT_NEAR((lo.y - screen.y) / screen.h, c.v0, 1e-4f);
        EXPECT_NEAR((hi.y - screen.y) / screen.h, c.v1, 1e-4f);
    }
}

TEST_F(ImageFillUITest, EmptyFillDrawsNothingAndPartialFillCropsTheSprite) {
    SpriteAtlas::Get(e).Add("bar", 64, 16);
    const Sprite* s = SpriteAtlas::Get(e).Lookup("bar");
    image->sprite = "bar";
    image->type = Image::Type::Filled;
    // Zero must give no quad at all, not one of zero width.
    image->SetFillAmount(0);
    Frame();
    EXPECT_TRUE(ui().drawList().quads().empty());

    image->SetFillAmount(0.5f);
    Frame();
    ASSERT_EQ(ui().drawList().quads().size(), 1u);
    const Quad2D& q = ui().drawList().quads()[0];
    EXPECT_EQ(q.texture, s->texture);
    EXPECT_NEAR(q.uv[0].x, s->uvMin.x, 1e-6f);
    // Half the fill ends halfway through the sprite's u range, so the picture is cropped and not
    // squeezed. Fill method and origin stay at their defaults here.
    EXPECT_NEAR(q.uv[1].x, (s->uvMin.x + s->uvMax.x) * 0.5f, 1e-6f);
    EXPECT_NEAR(q.uv[0].y, s->uvMin.y, 1e-6f);
    EXPECT_NEAR(q.uv[2].y, s->uvMax.y, 1e-6f);
}

}  // namespace
