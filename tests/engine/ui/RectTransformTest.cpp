/*
 * Checks where rects end up for given anchors, pivots, margins, scales and screen sizes. The tests
 * set the screen size on the draw list, run UpdateLayout and then read the results, so a change
 * shows up after that call. Canvas rects have y up from the bottom-left corner; screen rects are
 * in pixels with y down from the top. The last tests cover the canvas's own scale and the order in
 * which canvases are drawn and hit.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "UITestScene.h"

using namespace engine;

namespace {

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    bool stretchWithMargins;  // then pos = left/bottom margins, size = right/top margins
    Vec2 min540x960, max540x960;    // expected rect, canvas 1080 x 1920
    Vec2 min1080x1080, max1080x1080;  // expected rect, canvas 1920 x 1920
};

// The anchors pick a point or span of the canvas, and the size is added to that span. The bottom
// bar spans 1080 units, and -40 leaves 1040, from 20 to 1060 about its middle pivot. With margins
// 10, 20, 30, 40 the stretched rect ends at 1080 - 30 = 1050 and 1920 - 40 = 1880.
const LayoutCase kCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, false,
     {440, 910}, {640, 1010}, {860, 910}, {1060, 1010}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, false,
     {20, 30}, {120, 80}, {20, 30}, {120, 80}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, false,
     {970, 1810}, {1070, 1910}, {1810, 1810}, {1910, 1910}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {10, 20}, {30, 40}, true,
     {10, 20}, {1050, 1880}, {10, 20}, {1890, 1880}},
    {"bottom bar stretched across", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {-40, 200}, false,
     {20, 0}, {1060, 200}, {20, 0}, {1900, 200}},
    {"top-left pivot at the centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, false,
     {540, 860}, {640, 960}, {960, 860}, {1060, 960}},
};

class RectLayoutTest : public uitest::UIScene {};

TEST_F(RectLayoutTest, AnchorsPivotsAndStretchAtTwoScreenSizes) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(c.name, c.pos, c.size);
        rt->pivot = c.pivot;
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        // Replaces the position and size given to MakeRect, which mean margins in this case.
        if (c.stretchWithMargins) rt->Stretch(c.pos, c.size);

        struct Screen {
            Vec2 size;
            float scale;
            Vec2 min, max;
        };
        // The square screen is limited by its height: 1080 / 1920 = 0.5625, which makes the canvas
        // 1080 / 0.5625 = 1920 units wide.
        for (const Screen& s : {Screen{{540, 960}, 0.5f, c.min540x960, c.max540x960},
                                Screen{{1080, 1080}, 0.5625f, c.min1080x1080, c.max1080x1080}}) {
            ui().drawList().screenSize = s.size;
            ui().UpdateLayout();
            EXPECT_NEAR(rt->rectMin().x, s.min.x, 1e-3f);
            EXPECT_NEAR(rt->rectMin().y, s.min.y, 1e-3f);
            EXPECT_NEAR(rt->rectMax().x, s.max.x, 1e-3f);
            EXPECT_NEAR(rt->rectMax().y, s.max.y, 1e-3f);
            // On screen: scaled, with y measured down from the top.
            Rect r = rt->screenRect();
            EXPECT_NEAR(r.x, s.min.x * s.scale, 1e-3f);
            // The top edge on screen comes from the rect's upper y. For the centred case at 540 x
            // 960 that is 960 - 1010 * 0.5 = 455.
            EXPECT_NEAR(r.y, s.size.y - s.max.y * s.scale, 1e-3f);
            EXPECT_NEAR(r.w, (s.max.x - s.min.x) * s.scale, 1e-3f);
            EXPECT_NEAR(r.h, (s.max.y - s.min.y) * s.scale, 1e-3f);
        }
        rt->gameObject->SetActive(false);
    }
}

TEST_F(RectLayoutTest, LocalScaleAppliesAboutThePivotAndCarriesToChildren) {
    RectTransform* parent = MakeRect("parent", {0, 0}, {400, 400});
    parent->gameObject->transform.SetLocalScale({0.5f, 0.5f, 1});
    // Anchor and pivot both sit at the top-right, so the child's corner stays on the parent's
    // corner whatever the scale.
    RectTransform* child = MakeRect("child", {0, 0}, {100, 100}, parent->gameObject, {1, 1});
    child->pivot = {1, 1};
    ui().UpdateLayout();

    Rect p = parent->screenRect();  // 200 canvas units about the centre (540, 960)
    EXPECT_NEAR(p.x, 220, 1e-3f);
    EXPECT_NEAR(p.y, 430, 1e-3f);
    EXPECT_NEAR(p.w, 100, 1e-3f);
    Rect c = child->screenRect();  // the child's 100 units shrink to 50, in the parent's corner
    // The parent's right edge is at 220 + 100 = 320, and the child is 100 * 0.5 * 0.5 = 25 pixels
    // wide, so it starts at 295.
    EXPECT_NEAR(c.x, 295, 1e-3f);
    EXPECT_NEAR(c.y, 430, 1e-3f);
    EXPECT_NEAR(c.w, 25, 1e-3f);
    EXPECT_NEAR(c.h, 25, 1e-3f);

    // Points map back into the child's own units.
    Vec2 local = child->ScreenToLocalPoint({c.x, c.y + c.h});  // its bottom-left corner
    // Local points count from the pivot, here the top-right corner, and in units before scaling:
    // 25 pixels / 0.25 = 100 to the left and down.
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, -100, 1e-3f);
    EXPECT_TRUE(child->ContainsScreenPoint({c.x + 1, c.y + 1}));
    EXPECT_FALSE(child->ContainsScreenPoint({c.x - 1, c.y + 1}));
}

TEST_F(RectLayoutTest, CanvasScaleAndSizeFollowTheScreen) {
    struct Case {
        Vec2 screen;
        Canvas::ScaleMode mode;
        float scale;
        Vec2 size;
    };
    // Fit takes the smaller of width / 1080 and height / 1920, so the reference area stays fully
    // visible and the other axis gains room. For 540 x 1440 that is min(0.5, 0.75) = 0.5, and 1440
    // / 0.5 = 2880 units of height.
    const Case cases[] = {
        {{540, 960}, Canvas::ScaleMode::Fit, 0.5f, {1080, 1920}},
        {{1080, 1920}, Canvas::ScaleMode::Fit, 1, {1080, 1920}},
        {{1080, 1080}, Canvas::ScaleMode::Fit, 0.5625f, {1920, 1920}},   // wider: room at the sides
        {{540, 1440}, Canvas::ScaleMode::Fit, 0.5f, {1080, 2880}},       // taller: room above and below
        {{1080, 1080}, Canvas::ScaleMode::MatchWidth, 1, {1080, 1080}},
        {{1080, 1080}, Canvas::ScaleMode::MatchHeight, 0.5625f, {1920, 1920}},
    };
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        ui().drawList().screenSize = c.screen;
        ui().UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-6f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f);
    }
}

TEST_F(RectLayoutTest, CanvasesDrawInSortOrderAndInactiveTreesAreLeftOut) {
    auto* overlayObject = e.CreateGameObject("Overlay");
    auto* overlay = overlayObject->AddComponent<Canvas>();
    overlay->sortOrder = 5;
    auto* top = overlayObject->AddComponent<Image>();
    auto* below = Panel("below", {0, 0}, {100, 100});
    auto* hidden = Panel("hidden", {0, 0}, {100, 100});
    hidden->gameObject->SetActive(false);
    Frame();
    // The overlay enabled after the main canvas but sorts above it: last drawn.
    ASSERT_EQ(ui().graphicCount(), 2);
    EXPECT_EQ(ui().Raycast({270, 480}), top);
    // A changed sort order takes effect at the next layout. Now the main canvas is in front, so
    // its panel takes the hit.
    overlay->sortOrder = -1;
    ui().UpdateLayout();
    EXPECT_EQ(ui().Raycast({270, 480}), below);
    EXPECT_EQ(ui().drawList().quads().size(), 2u);
}

}  // namespace
