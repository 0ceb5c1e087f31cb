/*
 * Turns pointer and key events into per-frame lists and edges, plus held state that lasts across
 * frames. Device events enter through PushPointer and SetKey, which muting blocks; both lead to
 * the inject methods, which call the taps and update the state. Render empties the per-frame part,
 * so it has to run after the frame's readers.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::PushPointer(const PointerEvent& ev) {
    if (!muted) InjectPointer(ev);
}

void Input::SetKey(Key key, bool down) {
    if (!muted) InjectKey(key, down);
}

void Input::InjectPointer(const PointerEvent& ev) {
    if (pointerTap) pointerTap(ev);
    events_.push_back(ev);
    auto it = std::find_if(holding_.begin(), holding_.end(), [&](const HeldPointer& h) { return h.id == ev.id; });
    switch (ev.phase) {
        case PointerEvent::Phase::Down:
            // A second Down for a held id only moves it, so an id appears once in the list.
            if (it == holding_.end())
                holding_.push_back({ev.id, ev.position});
            else
                it->position = ev.position;
            break;
        case PointerEvent::Phase::Move:
            if (it != holding_.end()) it->position = ev.position;
            break;
        case PointerEvent::Phase::Up:
            if (it != holding_.end()) holding_.erase(it);
            break;
    }
}

void Input::InjectKey(Key key, bool down) {
    size_t i = Index(key);
    // A repeat of the current state makes no edge and reaches no tap.
    if (held_[i] == down) return;
    if (keyTap) keyTap(key, down);
    held_[i] = down;
    if (down)
        pressed_[i] = true;
    else
        released_[i] = true;
}

void Input::ReleaseAll() {
    if (muted) return;
    // Each release goes through the taps like any other event.
    const std::vector<HeldPointer> held = holding_;
    // Walks a copy, because each Up erases its entry from holding_.
    for (auto& h : held) InjectPointer({h.id, PointerEvent::Phase::Up, h.position});
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) InjectKey(static_cast<Key>(i), false);
}

void Input::Render(Engine&) {
    events_.clear();
    pressed_.fill(false);
    released_.fill(false);
}

}  // namespace engine
