/*
 * Feeds scripted pointer input to buttons and compares the order of their callbacks with an
 * expected string. AddButton puts a Button on a panel and hooks up listeners that append
 * "name:event" to a shared log, which Log() then joins and empties. Pointer positions are screen
 * pixels with y down, while panels are sized in canvas units, two to a pixel here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "UITestScene.h"

using namespace engine;

namespace {

class ButtonTest : public uitest::UIScene {
protected:
    // The button is 100 x 50 pixels around the screen centre (270, 480).
    Button* AddButton(const std::string& name, Vec2 pos = {0, 0}) {
        Image* img = Panel(name, pos, {200, 100});
        auto* b = img->gameObject->AddComponent<Button>();
        Listen(b, name);
        return b;
    }
    // The listeners outlive this call, so they copy the name; a captured reference could dangle.
    void Listen(Button* b, const std::string& name) {
        b->onEnter.AddListener([this, name] { log.push_back(name + ":enter"); });
        b->onExit.AddListener([this, name] { log.push_back(name + ":exit"); });
        b->onDown.AddListener([this, name] { log.push_back(name + ":down"); });
        b->onUp.AddListener([this, name] { log.push_back(name + ":up"); });
        b->onClick.AddListener([this, name] { log.push_back(name + ":click"); });
    }
    // Reading also clears, so an expectation covers just the events since the previous call.
    std::string Log() {
        std::string s;
        for (auto& l : log) s += (s.empty() ? "" : " ") + l;
        log.clear();
        return s;
    }
    const Vec2 inside{270, 480};
    const Vec2 outside{270, 700};
    std::vector<std::string> log;
};

TEST_F(ButtonTest, PressAndReleaseSequences) {
    AddButton("b");
    using P = PointerEvent::Phase;
    struct Step {
        P phase;
        bool in;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    // A click needs both the press and the release on the button: releasing outside gives up
    // without click, and a press that began outside gives enter but no down.
    const Case cases[] = {
        {"press and release inside", {{P::Down, true}, {P::Up, true}}, "b:enter b:down b:up b:click b:exit"},
        {"release outside", {{P::Down, true}, {P::Move, false}, {P::Up, false}}, "b:enter b:down b:exit b:up"},
        {"slide out and back in", {{P::Down, true}, {P::Move, false}, {P::Move, true}, {P::Up, true}},
         "b:enter b:down b:exit b:enter b:up b:click b:exit"},
        {"press outside, release inside", {{P::Down, false}, {P::Move, true}, {P::Up, true}}, "b:enter b:exit"},
    };
    // The cases share one button. Every step list ends with Up, which leaves the pointer released
    // before the next case begins.
    for (const Case& c : cases) {
        for (const Step& s : c.steps) Push(1, s.phase, s.in ? inside : outside);
        EXPECT_EQ(Log(), c.expected) << c.name;
    }
}

TEST_F(ButtonTest, OnlyTheTopmostTargetGetsEvents) {
    Button* below = AddButton("below");
    Button* above = AddButton("above");  // drawn later, so on top
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "above:enter above:down above:up above:click above:exit");

    // A label over a button passes its hits to the button; a picture that is a raycast target
    // blocks them unless it says otherwise.
    auto* label = MakeRect("label", {0, 0}, {200, 100}, above->gameObject)->gameObject->AddComponent<Text>();
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "above:enter above:down above:up above:click above:exit");
    label->gameObject->SetActive(false);
    // 400 units make 200 pixels around the centre, so the cover hides both buttons from the
    // pointer. It has no Button of its own, hence the empty log.
    Image* cover = Panel("cover", {0, 0}, {400, 400});
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "");
    cover->raycastTarget = false;
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "above:enter above:down above:up above:click above:exit");
    (void)below;
}

TEST_F(ButtonTest, InactiveAndNonInteractableButtons) {
    AddButton("below");
    Button* above = AddButton("above");
    above->gameObject->SetActive(false);
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "below:enter below:down below:up below:click below:exit");

    // Switched off in the middle of a press: nothing more reaches it.
    above->gameObject->SetActive(true);
    Down(inside);
    above->gameObject->SetActive(false);
    Up(inside);
    // Neither up nor exit is reported once the object is inactive, although the finger is lifted
    // over it.
    EXPECT_EQ(Log(), "above:enter above:down");

    above->gameObject->SetActive(true);
    above->SetInteractable(false);
    Down(inside);
    Up(inside);
    EXPECT_EQ(Log(), "") << "a button that is not interactable still covers the one below";
    EXPECT_EQ(above->GetComponent<Image>()->tint, above->disabledTint);
}

TEST_F(ButtonTest, EachFingerIsFollowedOnItsOwn) {
    AddButton("left", {-150, 0});  // pixels 145..245
    AddButton("right", {150, 0});  // pixels 295..395
    Down({195, 480}, 1);
    Down({345, 480}, 2);
    Up({345, 480}, 2);
    // Finger 2 completes its click while finger 1 still holds the left button, which must not log
    // an up yet.
    EXPECT_EQ(Log(), "left:enter left:down right:enter right:down right:up right:click right:exit");
    Move({200, 482}, 1);
    Up({200, 482}, 1);
    EXPECT_EQ(Log(), "left:up left:click left:exit");
}

TEST_F(ButtonTest, MouseHoversWithoutAPress) {
    Button* b = AddButton("b");
    Move(outside, 0);
    // Pointer 0 enters by moving alone. The log is read once at the end, so the later press must
    // not add a second enter.
    Move(inside, 0);
    EXPECT_TRUE(b->hovered());
    Down(inside, 0);
    Up(inside, 0);
    Move(outside, 0);
    EXPECT_EQ(Log(), "b:enter b:down b:up b:click b:exit");
    EXPECT_FALSE(b->hovered());
}

}  // namespace
