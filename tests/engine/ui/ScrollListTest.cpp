/*
 * Checks a scrolling list of button rows: how far it scrolls, how it coasts after a flick, and
 * when a touch counts as a tap on a row or a drag of the list. MakeList builds the rows and
 * records the last row clicked or released; Drag plays a press, evenly spaced moves and a release.
 * Finger travel is in pixels and offsets in canvas units, so 100 pixels scroll 200 units.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "UITestScene.h"

using namespace engine;

namespace {

class ScrollListTest : public uitest::UIScene {
protected:
    // A 400-unit viewport (200 pixels, screen y 380 to 580) of `items` rows 100 units tall.
    ScrollList* MakeList(int items) {
        Image* viewport = Panel("List", {0, 0}, {400, 400});
        viewport->color = Color::Clear();
        auto* list = viewport->gameObject->AddComponent<ScrollList>();
        list->content = MakeRect("Content", {0, 0}, {0, 0}, viewport->gameObject);
        for (int i = 0; i < items; ++i) {
            // All rows are created at the same position; the list does the stacking, which shows
            // in the second row's place after the frame.
            RectTransform* row = MakeRect("Row" + std::to_string(i), {0, 0}, {0, 100}, list->content->gameObject);
            row->SetAnchors({0, 1}, {1, 1});
            auto* b = row->gameObject->AddComponent<Image>()->gameObject->AddComponent<Button>();
            b->onClick.AddListener([this, i] { clicked = i; });
            b->onUp.AddListener([this, i] { released = i; });
        }
        Frame();
        return list;
    }
    void Drag(Vec2 from, Vec2 to, int steps = 1) {
        Down(from);
        // The last step lands exactly on the end point. The cast keeps the fraction from being cut
        // to zero by integer division.
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
    int clicked = -1;
    int released = -1;
};

TEST_F(ScrollListTest, DragScrollsWithinTheContent) {
    ScrollList* list = MakeList(10);
    EXPECT_FLOAT_EQ(list->contentHeight(), 1000);
    // Ten rows of 100 units less the 400 visible ones.
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 600);
    RectTransform* row1 = list->content->gameObject->transform.Find("Row1")->gameObject->GetComponent<RectTransform>();
    EXPECT_NEAR(row1->screenRect().y, 430, 1e-3f);  // second row, 50 pixels below the top

    // Without coasting, the offset after release depends on the finger's travel alone.
    list->inertia = false;
    struct Case {
        float fingerTravel;  // pixels, positive up
        float offset;        // canvas units afterwards
    };
    // The cases build on one another: 0 + 200, then 200 - 100 = 100, then clamped to 600 at the
    // end and to 0 at the start.
    const Case cases[] = {{100, 200}, {-50, 100}, {5000, 600}, {-5000, 0}, {-20, 0}};
    for (const Case& c : cases) {
        Drag({270, 500}, {270, 500 - c.fingerTravel});
        Frame();
        EXPECT_NEAR(list->scrollOffset(), c.offset, 1e-3f) << c.fingerTravel;
    }
    Drag({270, 500}, {270, 400});
    Frame();
    EXPECT_NEAR(row1->screenRect().y, 330, 1e-3f) << "the rows moved up with the finger";
    EXPECT_EQ(clicked, -1) << "a drag is not a click";
}

TEST_F(ScrollListTest, ShortContentDoesNotScroll) {
    ScrollList* list = MakeList(3);
    // 300 units of rows in a 400-unit viewport give 0, not -100.
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 0);
    Drag({270, 500}, {270, 300});
    Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, FlickCoastsToAStopInsideTheBounds) {
    ScrollList* list = MakeList(30);
    Drag({270, 560}, {270, 440}, 4);  // 30 pixels a frame
    float atRelease = list->scrollOffset();
    Frame();
    EXPECT_GT(list->scrollOffset(), atRelease);
    EXPECT_GT(list->velocity(), 0);
    // The limit of 600 frames keeps the loop finite; the speed has to reach exactly zero, not just
    // become small.
    for (int i = 0; i < 600 && list->velocity() != 0; ++i) Frame();
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_LE(list->scrollOffset(), list->maxScrollOffset());

    // A hard flick at the end stops at the bottom.
    list->SetScrollOffset(2500);
    // 180 pixels are 360 units, and 2500 + 360 passes the limit of 3000 - 400 = 2600, so the list
    // must stop there and not coast on.
    Drag({270, 560}, {270, 380}, 3);
    for (int i = 0; i < 600 && list->velocity() != 0; ++i) Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->maxScrollOffset());
}

TEST_F(ScrollListTest, RowsAreTappableUntilTheFingerTravels) {
    ScrollList* list = MakeList(10);
    Down({270, 400});  // first row
    // About 3.6 pixels of travel still count as a tap.
    Up({272, 403});
    EXPECT_EQ(clicked, 0);

    // The tap above set both to 0, which would hide the outcome of the drag.
    clicked = released = -1;
    Drag({270, 400}, {270, 340}, 3);
    EXPECT_EQ(released, 0) << "the row lets go when the list takes the drag";
    EXPECT_EQ(clicked, -1);
    EXPECT_GT(list->scrollOffset(), 0);

    // Rows are clipped to the viewport.
    Frame();
    for (const Quad2D& q : ui().drawList().quads()) {
        // Fully transparent quads, such as the viewport's clear background, are left out of the
        // clip check.
        if (q.color.a == 0) continue;
        EXPECT_NEAR(q.clip.y, 380, 1e-3f);
        EXPECT_NEAR(q.clip.h, 200, 1e-3f);
    }
}

}  // namespace
