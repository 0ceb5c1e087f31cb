#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {

// Shortcuts for building screens in code; this header brings every interface component. Positions and sizes are canvas units; `anchor` is
// both anchors and the pivot (so {0, 1} pins a corner to the parent's top-left). Parts get the
// names the game finds them by: a button's label is "Text", a stick's parts "Background" and
// "Handle", a list's "Content".
class UIFactory {
public:
    UIFactory() = delete;

    // A root canvas (with its own full-screen rect).
    static GameObject* CreateCanvas(Engine& e, std::string name, int sortOrder = 0);
    static RectTransform* CreateRect(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                     Vec2 anchor = {0.5f, 0.5f});
    // A rect filling its parent, less the margins.
    static RectTransform* CreateStretched(Engine& e, std::string name, GameObject* parent, Vec2 marginMin = {0, 0},
                                          Vec2 marginMax = {0, 0});
    static Image* CreateImage(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                              Color color = Color::White(), std::string sprite = {}, Vec2 anchor = {0.5f, 0.5f});
    // Labels do not catch pointers, so they never hide what is under them.
    static Text* CreateText(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                            std::string text, int fontSize = 40, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f});
    // An image that is a button, with a centred "Text" label when `label` is not empty.
    static Button* CreateButton(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                Color color = Color::White(), std::string sprite = {}, std::string label = {},
                                int fontSize = 40, Vec2 anchor = {0.5f, 0.5f});
    // A viewport with a clear raycast image, a ScrollList and its "Content" child.
    static ScrollList* CreateScrollList(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                        Vec2 anchor = {0.5f, 0.5f});
    // Fixed: a ring of `ringSize` at `position` (the ring is the touch zone). Floating: the touch
    // zone is a clear rect covering the parent from `zoneMin` to `zoneMax` (anchors), and the
    // ring shows where the finger lands.
    static Joystick* CreateJoystick(Engine& e, std::string name, GameObject* parent, Joystick::Mode mode,
                                    Vec2 position, float ringSize = 300, float handleSize = 120,
                                    Vec2 zoneMin = {0, 0}, Vec2 zoneMax = {1, 0.5f});
};

}  // namespace engine
