/*
 * Checks a joystick's readings against finger offsets, callbacks and keys. Fixed() builds a ring
 * that stays put; Floating() builds a touch zone whose ring is hidden until a press places it.
 * Readings are the finger's offset from the ring centre divided by the handle range, with y turned
 * to point up, and they fall back to the keys when no finger holds the stick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "UITestScene.h"

using namespace engine;

namespace {

class JoystickTest : public uitest::UIScene {
protected:
    // A fixed ring of 300 canvas units centred at screen (270, 730); the handle may travel 100
    // units, 50 screen pixels.
    Joystick* Fixed() {
        Image* ring = Panel("Joystick", {0, -500}, {300, 300});
        auto* stick = ring->gameObject->AddComponent<Joystick>();
        // The handle is a child of the ring, so its anchoredPosition is its offset from the ring
        // centre in canvas units.
        stick->handle = MakeRect("Handle", {0, 0}, {100, 100}, ring->gameObject);
        stick->handleRange = 100;
        return stick;
    }
    // A floating stick over the lower half of the screen.
    Joystick* Floating() {
        RectTransform* zone = MakeRect("Zone", {0, 0}, {0, 0});
        // With a size of zero the anchors alone set the rect: full width, lower half.
        zone->SetAnchors({0, 0}, {1, 0.5f});
        // The image is fully transparent but still gives the zone something for touches to hit.
        zone->gameObject->AddComponent<Image>()->color = Color::Clear();
        auto* stick = zone->gameObject->AddComponent<Joystick>();
        stick->mode = Joystick::Mode::Floating;
        stick->background = MakeRect("Background", {0, 0}, {300, 300}, zone->gameObject);
        // Both anchors in the zone's bottom-left corner make the ring's position count from there,
        // not from the zone's centre.
        stick->background->SetAnchors({0, 0}, {0, 0});
        stick->handle = MakeRect("Handle", {0, 0}, {100, 100}, stick->background->gameObject);
        stick->handleRange = 100;
        return stick;
    }
    const Vec2 centre{270, 730};
};

TEST_F(JoystickTest, ReadingsFromTheFingersOffset) {
    Joystick* stick = Fixed();
    struct Case {
        Vec2 offset;  // screen pixels from the centre, y down
        bool snapX, snapY;
        float deadZone;
        Vec2 expected;
    };
    const float d = std::sqrt(0.5f);
    // An offset of 50 pixels is full deflection. Longer ones are cut to length 1, so (100, 100)
    // reads (0.707, -0.707). The dead zone cuts off without rescaling: 25 pixels read 0.5 even
    // with a dead zone of 0.2. Snapping works per axis and may exceed length 1, as (30, -30) gives
    // (1, 1).
    const Case cases[] = {
        {{0, 0}, false, false, 0.2f, {0, 0}},
        {{5, 0}, false, false, 0.2f, {0, 0}},  // inside the dead zone
        {{25, 0}, false, false, 0.2f, {0.5f, 0}},
        {{50, 0}, false, false, 0.2f, {1, 0}},
        {{0, -50}, false, false, 0.2f, {0, 1}},  // finger up reads up
        {{-100, 0}, false, false, 0.2f, {-1, 0}},  // beyond the handle range
        {{100, 100}, false, false, 0, {d, -d}},
        {{30, 40}, false, false, 0, {0.6f, -0.8f}},
        {{30, -10}, true, true, 0, {1, 0}},
        {{30, -30}, true, true, 0, {1, 1}},
        {{5, -40}, true, true, 0, {0, 1}},
        {{30, -30}, true, false, 0, {1, 0.6f}},
        {{2, 0}, true, true, 0.1f, {0, 0}},  // snapping keeps the dead zone
    };
    for (const Case& c : cases) {
        stick->snapX = c.snapX;
        stick->snapY = c.snapY;
        stick->deadZone = c.deadZone;
        // The ring reaches 75 pixels from its centre, so pressing at the full 100-pixel offsets
        // would miss it. Half the offset starts on the ring, and the move then carries the finger
        // out.
        Down(centre + c.offset * 0.5f);
        Move(centre + c.offset);
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(glm::length(stick->handle->anchoredPosition), 100 + 1e-3f);
        Up(centre + c.offset);
        EXPECT_EQ(stick->Direction(), Vec2(0, 0));
        EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0, 0));
    }
}

TEST_F(JoystickTest, FixedPressCallsBackFirstThenReadsThePressAtOnce) {
    Joystick* stick = Fixed();
    // These start at values the checks reject, so a listener that does not run cannot pass.
    bool heldAtCallback = true;
    float readingAtCallback = -1;
    int calls = 0;
    stick->onPointerDown.AddListener([&] {
        ++calls;
        heldAtCallback = stick->held();
        readingAtCallback = stick->Horizontal();
    });
    Down(centre + Vec2(25, 0));
    EXPECT_EQ(calls, 1);
    // Listeners run before the stick takes the press, so they still see it idle; the reading is
    // there as soon as Down returns.
    EXPECT_FALSE(heldAtCallback);
    EXPECT_EQ(readingAtCallback, 0);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    // The fixed ring does not move to the finger.
    Move(centre + Vec2(50, 0));
    // 50 pixels from the ring's centre read 1. Counted from where the finger landed, the 25 pixels
    // moved would read 0.5.
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(JoystickTest, FloatingRingAppearsWhereTheFingerLands) {
    Joystick* stick = Floating();
    Frame();
    EXPECT_FALSE(stick->background->gameObject->activeSelf()) << "hidden until touched";

    Down({100, 800});
    EXPECT_TRUE(stick->background->gameObject->activeSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    // The ring's new position reaches its screen point through the layout, so a frame runs first.
    Frame();
    Vec2 ringCentre = stick->background->PivotScreenPoint();
    EXPECT_NEAR(ringCentre.x, 100, 1e-3f);
    EXPECT_NEAR(ringCentre.y, 800, 1e-3f);
    Move({125, 800});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);

    // A second finger tapping a button leaves the stick's reading alone.
    auto* button = Panel("Pause", {0, 700}, {100, 100})->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // 700 units above the centre is 480 - 350 = 130 on screen, in the upper half and so outside
    // the stick's zone.
    Down({270, 130}, 2);
    Up({270, 130}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);

    Up({125, 800});
    EXPECT_FALSE(stick->background->gameObject->activeSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));

    // The next press centres the ring again, somewhere else.
    Down({400, 700});
    Move({400, 675});
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-4f);
    // 25 pixels up from the new landing point; measured from the old ring at (100, 800) the
    // reading would be different.
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, KeysSteerWhenNoFingerHoldsIt) {
    Joystick* stick = Fixed();
    struct Case {
        std::vector<Key> keys;
        Vec2 expected;
    };
    // Keys give whole steps per axis: opposite keys cancel, two keys for the same direction count
    // once, and diagonals are not shortened to length 1.
    const Case cases[] = {
        {{}, {0, 0}},
        {{Key::Right}, {1, 0}},
        {{Key::A}, {-1, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::D, Key::Up}, {1, 1}},
        {{Key::Left, Key::Right}, {0, 0}},
        {{Key::S, Key::Down, Key::A}, {-1, -1}},
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) input().SetKey(k, true);
        Frame();
        EXPECT_EQ(stick->Direction(), c.expected);
        // Released here so that no key carries over into the next case.
        for (Key k : c.keys) input().SetKey(k, false);
    }

    // A finger on the stick wins over the keys.
    input().SetKey(Key::Left, true);
    Down(centre + Vec2(0, -50));
    EXPECT_EQ(stick->Direction(), Vec2(0, 1));
    Up(centre);
    // Left is still down, so the reading returns to the keys at once, without a frame in between.
    EXPECT_EQ(stick->Direction(), Vec2(-1, 0));
    stick->keyboard = false;
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

}  // namespace
