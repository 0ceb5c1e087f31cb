/*
 * Raycasts each pointer event, climbs from the hit graphic to a handler and sends that handler
 * enter, exit, press, drag and click calls. The press and drag handlers are chosen at Down and
 * kept in the pointer's entry until Up, so a drag stays with its handler even when something else
 * is under the pointer. Callbacks may disable handlers or change the layout, so stored handlers
 * are checked when an event needs them and the layout is marked dirty after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A handler stored by an earlier event may have been disabled since; it then counts as no handler
// at all.
PointerHandler* Live(const Ref<PointerHandler>& r) {
    PointerHandler* h = r.Get();
    return h && h->isActiveAndEnabled() ? h : nullptr;
}

// Climbs from the hit graphic's object towards the root and returns the first enabled handler that
// `accept` takes. The nearest object wins, so a label inside a button finds the button before a
// list around both.
template <class Accept>
PointerHandler* FindUp(const Graphic* hit, Accept&& accept) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->gameObject->transform; t; t = t->parent()) {
        for (const auto& c : t->gameObject->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled() && accept(*h)) return h;
    }
    return nullptr;
}

}  // namespace

PointerHandler* EventSystem::HandlerFor(const Graphic* hit) {
    return FindUp(hit, [](const PointerHandler&) { return true; });
}

PointerHandler* EventSystem::DragHandlerFor(const Graphic* hit) {
    return FindUp(hit, [](const PointerHandler& h) { return h.handlesDrag(); });
}

EventSystem::Pointer& EventSystem::PointerFor(int id, Vec2 position) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    // Starting at the event's own position makes the first delta zero instead of a jump from the
    // origin.
    p.lastPosition = position;
    pointers_.push_back(p);
    return pointers_.back();
}

PointerHandler* EventSystem::pressTarget(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id && p.down) return Live(p.press);
    return nullptr;
}

PointerHandler* EventSystem::hoverTarget(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return Live(p.hover);
    return nullptr;
}

void EventSystem::SetHover(UISystem& ui, Pointer& p, PointerHandler* h, const PointerEventData& data) {
    PointerHandler* old = p.hover.Get();
    if (old == h) return;
    // Stored before the callbacks, so hoverTarget already gives the new handler while they run. A
    // disabled old handler is replaced without getting an exit.
    p.hover.Reset(h);
    if (old && old->isActiveAndEnabled()) {
        old->OnPointerExit(data);
        ui.MarkLayoutDirty();
    }
    if (h) {
        h->OnPointerEnter(data);
        ui.MarkLayoutDirty();
    }
}

void EventSystem::Process(UISystem& ui, const std::vector<PointerEvent>& events) {
    for (const PointerEvent& ev : events) {
        // Callbacks of the previous event may have moved or hidden elements, and the raycast below
        // needs their current rects.
        ui.LayoutIfDirty();
        Pointer& p = PointerFor(ev.id, ev.position);
        PointerEventData data;
        data.pointerId = ev.id;
        data.position = ev.position;
        data.delta = ev.position - p.lastPosition;
        data.pressPosition = p.down ? p.pressPosition : ev.position;
        p.lastPosition = ev.position;

        const Graphic* hit = ui.Raycast(ev.position);
        PointerHandler* handler = HandlerFor(hit);

        switch (ev.phase) {
            case PointerEvent::Phase::Down: {
                SetHover(ui, p, handler, data);
                p.down = true;
                p.dragging = false;
                p.cancelled = false;
                p.pressPosition = ev.position;
                p.press.Reset(handler);
                // Looked up apart from the press handler: for a button in a scrolling list the
                // press goes to the button and the drag to the list.
                PointerHandler* drag = DragHandlerFor(hit);
                p.drag.Reset(drag);
                // The enter callback may have switched the target off.
                if (handler && handler->isActiveAndEnabled()) {
                    handler->OnPointerDown(data);
                    ui.MarkLayoutDirty();
                }
                if (PointerHandler* d = Live(p.drag)) {
                    d->OnInitializePotentialDrag(data);
                    ui.MarkLayoutDirty();
                }
                break;
            }
            case PointerEvent::Phase::Move: {
                SetHover(ui, p, handler, data);
                if (!p.down) break;
                PointerHandler* drag = Live(p.drag);
                if (drag && !p.dragging) {
                    PointerHandler* press = p.press.Get();
                    const bool takesOver = drag != press;
                    // A handler that owns both press and drag starts dragging on the first Move.
                    // Another handler must wait for the threshold: with 10, a press at (100, 100)
                    // moved to (106, 108) has travelled exactly 10 pixels and is taken over.
                    if (!takesOver || glm::length(ev.position - p.pressPosition) >= dragThreshold) {
                        if (takesOver && Live(p.press)) {
                            press->OnPointerCancel(data);
                            // Up checks this flag, so a press lost to a drag gets neither
                            // OnPointerUp nor OnPointerClick later.
                            p.cancelled = true;
                        }
                        p.dragging = true;
                        drag->OnBeginDrag(data);
                        ui.MarkLayoutDirty();
                    }
                }
                if (drag && p.dragging) {
                    drag->OnDrag(data);
                    ui.MarkLayoutDirty();
                }
                break;
            }
            case PointerEvent::Phase::Up: {
                if (p.down) {
                    if (PointerHandler* drag = Live(p.drag); drag && p.dragging) {
                        drag->OnEndDrag(data);
                        ui.MarkLayoutDirty();
                    }
                    if (PointerHandler* press = Live(p.press); press && !p.cancelled) {
                        press->OnPointerUp(data);
                        // OnPointerUp may have disabled the target, so it is checked again before
                        // the click.
                        if (handler == press && press->isActiveAndEnabled()) press->OnPointerClick(data);
                        ui.MarkLayoutDirty();
                    }
                }
                p.down = false;
                p.dragging = false;
                p.press.Reset();
                p.drag.Reset();
                // A lifted finger is nowhere; the mouse still points at something.
                if (ev.id != 0) {
                    SetHover(ui, p, nullptr, data);
                    int id = ev.id;
                    // `p` refers to an element of this vector and must not be used after the
                    // erase.
                    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
                } else {
                    // The release may have changed what is under the mouse.
                    ui.LayoutIfDirty();
                    Pointer& mouse = PointerFor(0, ev.position);
                    SetHover(ui, mouse, HandlerFor(ui.Raycast(ev.position)), data);
                }
                break;
            }
        }
    }
}

}  // namespace engine
