#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class UISystem;

// Turns the frame's pointer events into interface events. Each pointer id is followed on its
// own, so a finger on the joystick and another on a button do not disturb each other.
//   Down: the topmost target gets enter (if new) and down.
//   Move: hover enter/exit as the pointer crosses targets (the mouse hovers without a press too);
//         with a press, drags go to the drag handler.
//   Up:   the pressed target gets up, then click if the pointer is still over it. A touch then
//         leaves (exit); the mouse keeps hovering.
class EventSystem {
public:
    // Screen pixels a press inside a list must travel before the list takes it as a scroll.
    float dragThreshold = 10;

    void Process(UISystem& ui, const std::vector<PointerEvent>& events);
    // Forgets every pointer without sending anything.
    void Reset() { pointers_.clear(); }

    // Where a pointer is held now, for tests and tools.
    PointerHandler* pressTarget(int pointerId) const;
    PointerHandler* hoverTarget(int pointerId) const;

    // The handler that takes pointer events for a hit graphic, and the one that takes drags.
    static PointerHandler* HandlerFor(const Graphic* hit);
    static PointerHandler* DragHandlerFor(const Graphic* hit);

private:
    struct Pointer {
        int id = 0;
        Ref<PointerHandler> hover;
        Ref<PointerHandler> press;
        Ref<PointerHandler> drag;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        bool down = false;
        bool dragging = false;
        bool cancelled = false;
    };
    Pointer& PointerFor(int id, Vec2 position);
    void SetHover(UISystem& ui, Pointer& p, PointerHandler* h, const PointerEventData& data);

    std::vector<Pointer> pointers_;
};

}  // namespace engine
