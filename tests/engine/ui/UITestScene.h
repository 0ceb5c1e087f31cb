/*
 * Gives UI tests a small live scene: an engine, a canvas and helpers that add rects and play
 * pointer input. The constructor sets the screen size and canvas, tests add rects under it, and
 * the pointer helpers all go through Push, which queues one event and steps one frame. A test can
 * therefore check the effect as soon as a helper returns.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// An engine with one canvas on a 540 x 960 screen (half the reference size), and shortcuts to
// build rects and to press, drag and release pointers.
class UIScene : public ::testing::Test {
protected:
    UIScene() {
        ui().drawList().screenSize = {540, 960};
        canvasObject = e.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::RectTransform>();
    }

    engine::UISystem& ui() { return engine::UISystem::Get(e); }
    engine::Input& input() { return engine::Input::Get(e); }

    engine::RectTransform* MakeRect(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                engine::GameObject* parent = nullptr, engine::Vec2 anchor = {0.5f, 0.5f}) {
        // Without a parent the rect goes directly under the canvas.
        auto* go = e.CreateGameObject(name, &(parent ? parent : canvasObject)->transform);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With both anchors on one point, sizeDelta is the rect's full size in canvas units, not
        // pixels.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // A rect with a raycast-target image.
    engine::Image* Panel(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                         engine::GameObject* parent = nullptr) {
        return MakeRect(name, pos, size, parent)->gameObject->AddComponent<engine::Image>();
    }

    void Frame() { e.Step(1.0f / 60); }
    // The same id continues one finger's press; pass different ids to hold several pointers at
    // once.
    void Down(engine::Vec2 p, int id = 1) { Push(id, engine::PointerEvent::Phase::Down, p); }
    void Move(engine::Vec2 p, int id = 1) { Push(id, engine::PointerEvent::Phase::Move, p); }
    void Up(engine::Vec2 p, int id = 1) { Push(id, engine::PointerEvent::Phase::Up, p); }
    void Push(int id, engine::PointerEvent::Phase phase, engine::Vec2 p) {
        // Stepping after each event keeps a press and its release in separate frames.
        input().PushPointer({id, phase, p});
        Frame();
    }

    // Fresh for each test, as GoogleTest builds a new fixture object every time.
    engine::Engine e{3};
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
