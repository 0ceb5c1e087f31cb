#pragma once
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIAction.h"

namespace engine {

class Input;
class RectTransform;

// The on-screen stick. Its own rect (with a raycast-target graphic, a clear Image for an
// invisible zone) is where a press takes it. `background` is the ring, `handle` the knob inside
// it (anchored at the ring's centre).
//   Fixed:    the ring stays put; a press anywhere in the zone reads from the ring's centre.
//   Floating: the ring jumps to where the finger lands (shown only while held when
//             `hideWhenIdle`) and reads from there.
// Readings run from -1 to 1 per axis: the finger's offset from the centre divided by
// `handleRange` (canvas units), clamped to length 1, zero inside `deadZone` (a fraction of the
// range). With snapping an axis reads -1, 0 or 1 (0 when the stick points within 22.5 degrees of
// the other axis). When no finger holds it the arrow keys and WASD steer it, each axis -1, 0 or 1
// as the keys say (diagonals are not normalised: the game does that).
class Joystick : public PointerHandler {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Fixed;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    float handleRange = 100;
    float deadZone = 0;
    bool snapX = false;
    bool snapY = false;
    bool keyboard = true;
    bool hideWhenIdle = true;
    // Fires first when a finger takes the stick, before that press is read as a drag.
    UIAction onPointerDown;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    // The finger's reading before snapping (zero when no finger holds it).
    Vec2 touchInput() const { return input_; }
    bool held() const { return pointerId_ >= 0; }
    int pointerId() const { return pointerId_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool handlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    RectTransform* Ring() const;
    void Read(Vec2 screen);
    void Release();
    Vec2 KeyboardInput() const;

    int pointerId_ = -1;
    Vec2 centre_{0, 0};  // screen pixels
    Vec2 input_{0, 0};
    mutable Input* input_system_ = nullptr;
};

}  // namespace engine
