#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A screen built the way the game builds its own: parts found by name, shown and hidden.
TEST(UIFactoryTest, BuiltScreensHaveNamedPartsThatRespond) {
    Engine e;
    UISystem::Get(e).drawingEnabled = false;  // as headless runs do: hits still work
    GameObject* canvas = UIFactory::CreateCanvas(e, "HudCanvas");
    GameObject* hud = UIFactory::CreateStretched(e, "UIInGame", canvas)->gameObject;
    Button* pause = UIFactory::CreateButton(e, "PauseBtn", hud, {-60, -60}, {120, 120}, Color::White(), {}, "II", 40,
                                            {1, 1});
    Joystick* stick = UIFactory::CreateJoystick(e, "Joystick", hud, Joystick::Mode::Floating, {300, 300});
    ScrollList* list = UIFactory::CreateScrollList(e, "List", hud, {0, 0}, {400, 400});
    int clicks = 0;
    pause->onClick.AddListener([&] { ++clicks; });
    e.Step(1.0f / 60);

    EXPECT_NE(hud->transform.Find("PauseBtn/Text")->gameObject->GetComponent<Text>(), nullptr);
    EXPECT_EQ(hud->transform.Find("Joystick/Background")->gameObject->GetComponent<RectTransform>(), stick->background);
    EXPECT_EQ(list->content, hud->transform.Find("List/Content")->gameObject->GetComponent<RectTransform>());

    // The pause button sits in the top-right corner: 60 pixels square at 540 x 960.
    Input& in = Input::Get(e);
    in.PushPointer({1, PointerEvent::Phase::Down, {510, 30}});
    in.PushPointer({1, PointerEvent::Phase::Up, {510, 30}});
    e.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);

    // The stick's zone is the lower half; its reading follows the finger, 90 units of travel.
    in.PushPointer({2, PointerEvent::Phase::Down, {200, 800}});
    in.PushPointer({2, PointerEvent::Phase::Move, {200 + 45, 800}});
    e.Step(1.0f / 60);
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);

    hud->SetActive(false);
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    in.PushPointer({1, PointerEvent::Phase::Down, {510, 30}});
    in.PushPointer({1, PointerEvent::Phase::Up, {510, 30}});
    e.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "hidden panels take no presses";
    EXPECT_TRUE(UISystem::Get(e).drawList().quads().empty());
}

}  // namespace
