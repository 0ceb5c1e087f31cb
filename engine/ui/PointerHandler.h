#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One pointer's event as the interface delivers it, in screen pixels (top-left origin, y down).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};  // since this pointer's previous event
};

// A component that takes pointer events. A pointer's events go to the handler on the topmost
// raycast-target graphic under it, or on the nearest parent of that graphic. Drags go to the
// nearest one that handles drags (a list under a button in it takes over once the finger
// travels; the button then gets OnPointerCancel and no click).
class PointerHandler : public Component {
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    // Release of a pointer this handler took the press of, wherever it is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // After OnPointerUp, when released over this handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    // A drag handler above took the pointer; no up or click follows.
    virtual void OnPointerCancel(const PointerEventData&) {}

    virtual bool handlesDrag() const { return false; }
    // Pressed on this drag handler or on something inside it.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
