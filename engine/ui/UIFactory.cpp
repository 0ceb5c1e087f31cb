/*
 * Builds ready-made interface objects by stacking small steps: CreateRect makes the object and its
 * rect, CreateStretched and CreateImage build on it, and the larger controls combine these and
 * wire the parts together. Raycast targets are chosen so that a pointer lands on the object that
 * carries the control, not on its decoration.
 */
#include "engine/ui/UIFactory.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* UIFactory::CreateCanvas(Engine& e, std::string name, int sortOrder) {
    GameObject* go = e.CreateGameObject(std::move(name));
    go->AddComponent<RectTransform>()->Stretch();
    // Among root canvases a higher sortOrder is drawn later and hit first.
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    return go;
}

RectTransform* UIFactory::CreateRect(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                     Vec2 anchor) {
    GameObject* go = e.CreateGameObject(std::move(name), parent ? &parent->transform : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the rect's full size and the position is an
    // offset from that point. Anchor {0, 1} with position {20, -20} puts the top-left corner 20
    // units right of and 20 below the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* UIFactory::CreateStretched(Engine& e, std::string name, GameObject* parent, Vec2 marginMin,
                                          Vec2 marginMax) {
    RectTransform* rt = CreateRect(e, std::move(name), parent, {0, 0}, {0, 0});
    // Replaces the centred, zero-sized placement CreateRect has just set.
    rt->Stretch(marginMin, marginMax);
    return rt;
}

Image* UIFactory::CreateImage(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size, Color color,
                              std::string sprite, Vec2 anchor) {
    auto* img = CreateRect(e, std::move(name), parent, position, size, anchor)->gameObject->AddComponent<Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    return img;
}

Text* UIFactory::CreateText(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                            std::string text, int fontSize, TextAnchor alignment, Color color, Vec2 anchor) {
    auto* t = CreateRect(e, std::move(name), parent, position, size, anchor)->gameObject->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* UIFactory::CreateButton(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                Color color, std::string sprite, std::string label, int fontSize, Vec2 anchor) {
    Image* img = CreateImage(e, std::move(name), parent, position, size, color, std::move(sprite), anchor);
    auto* button = img->gameObject->AddComponent<Button>();
    button->targetGraphic = img;
    if (!label.empty()) {
        RectTransform* rt = CreateStretched(e, "Text", img->gameObject);
        auto* t = rt->gameObject->AddComponent<Text>();
        t->text = std::move(label);
        t->fontSize = fontSize;
        // The label is a child and so comes after the image in draw order; as a raycast target it
        // would be hit before the button.
        t->raycastTarget = false;
    }
    return button;
}

ScrollList* UIFactory::CreateScrollList(Engine& e, std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                        Vec2 anchor) {
    // Hit testing ignores colour, so a clear image still catches pointers across the whole
    // viewport.
    Image* viewport = CreateImage(e, std::move(name), parent, position, size, Color::Clear(), {}, anchor);
    auto* list = viewport->gameObject->AddComponent<ScrollList>();
    list->content = CreateRect(e, "Content", viewport->gameObject, {0, 0}, {0, 0});
    // Called once content is assigned, so the list already has its child to work with.
    list->Refresh();
    return list;
}

Joystick* UIFactory::CreateJoystick(Engine& e, std::string name, GameObject* parent, Joystick::Mode mode,
                                    Vec2 position, float ringSize, float handleSize, Vec2 zoneMin, Vec2 zoneMax) {
    Joystick* stick = nullptr;
    RectTransform* ring = nullptr;
    if (mode == Joystick::Mode::Fixed) {
        Image* img = CreateImage(e, std::move(name), parent, position, {ringSize, ringSize});
        stick = img->gameObject->AddComponent<Joystick>();
        ring = CreateStretched(e, "Background", img->gameObject);
        // The root image stays only as the touch zone; the ring that shows is the image added to
        // "Background" below.
        img->color = Color::Clear();
    } else {
        RectTransform* zone = CreateRect(e, std::move(name), parent, {0, 0}, {0, 0});
        zone->SetAnchors(zoneMin, zoneMax);
        zone->gameObject->AddComponent<Image>()->color = Color::Clear();
        stick = zone->gameObject->AddComponent<Joystick>();
        ring = CreateRect(e, "Background", zone->gameObject, position, {ringSize, ringSize}, {0, 0});
        // CreateRect put the pivot on the anchor corner. Moving it to the middle makes position
        // the ring's centre: {200, 200} with a ring of 300 spans 50 to 350 from the zone's
        // bottom-left.
        ring->pivot = {0.5f, 0.5f};
    }
    stick->mode = mode;
    // Ring and handle lie above the touch zone, so as raycast targets they would take the hit from
    // the object holding the Joystick.
    ring->gameObject->AddComponent<Image>()->raycastTarget = false;
    stick->background = ring;
    stick->handle = CreateRect(e, "Handle", ring->gameObject, {0, 0}, {handleSize, handleSize});
    stick->handle->gameObject->AddComponent<Image>()->raycastTarget = false;
    // Lets the handle travel until its edge meets the ring's: a ring of 300 and a handle of 120
    // give 90.
    stick->handleRange = (ringSize - handleSize) * 0.5f;
    return stick;
}

}  // namespace engine
