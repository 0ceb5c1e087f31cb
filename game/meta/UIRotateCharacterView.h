#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandler.h"

namespace game {

// The turning preview of the character model: while a finger (or the pressed mouse) rests on this
// interface area the model turns about its own up axis by 3 degrees a frame one way, and the other way while
// the pointer moves to the right ("Mouse X", the pointer's horizontal movement this frame, above 0).
class UIRotateCharacterView : public engine::PointerHandler {
public:
    static constexpr float kStep = 3;  // degrees a frame

    engine::Transform* Target = nullptr;
    engine::Vec3 startPosition{0, 0, 0};  // Target's local position when the preview started
    float val = 0;                        // this frame's turn, degrees
    bool pointerOver = false;

    void Start() override;
    void Update() override;

    // The horizontal movement of the pointers this frame, in screen pixels (right is positive).
    float MouseX();

    void OnPointerEnter(const engine::PointerEventData&) override { pointerOver = true; }
    void OnPointerDown(const engine::PointerEventData&) override { pointerOver = true; }
    void OnPointerExit(const engine::PointerEventData&) override { pointerOver = false; }
    // A lifted finger no longer rests; the mouse, whose moves arrive only while pressed, neither.
    void OnPointerUp(const engine::PointerEventData&) override { pointerOver = false; }

private:
    float lastX_ = 0;
    bool haveLast_ = false;
};

}  // namespace game
