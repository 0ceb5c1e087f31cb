#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class Key { Up, Down, Left, Right, W, A, S, D, Space, Escape, Enter, F1, F9, Count };

// One touch or mouse-button contact. The mouse's left button is pointer 0; touches use their
// finger ids from 1 on.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    int id = 0;
    Phase phase = Phase::Down;
    Vec2 position{0, 0};  // screen pixels, origin top-left, y down
};

// This frame's input. The window (or a test, or the autopilot) pushes events before the frame
// runs; the interface reads them during the frame's input step; they are cleared at the end of
// the frame. Held keys and held pointers persist until released.
class Input : public EngineSystem {
public:
    explicit Input(Engine&) {}
    static Input& Get(Engine& e) { return e.System<Input>(); }

    void PushPointer(const PointerEvent& ev);
    void SetKey(Key key, bool down);
    // Forgets every held key and pointer (focus lost).
    void ReleaseAll();

    // Taps see every event the frame takes in, as it is taken (a recorder writes them down).
    std::function<void(const PointerEvent&)> pointerTap;
    std::function<void(Key, bool down)> keyTap;
    // Muted, the devices' events are dropped and only injected ones count (a replay feeds the
    // frame what was recorded, whatever the mouse does meanwhile).
    bool muted = false;
    void InjectPointer(const PointerEvent& ev);
    void InjectKey(Key key, bool down);

    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    // Pointers currently held down, with their last position.
    struct HeldPointer {
        int id;
        Vec2 position;
    };
    const std::vector<HeldPointer>& heldPointers() const { return holding_; }

    // End of frame: this frame's events and key edges are done.
    void Render(Engine&) override;

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    std::vector<PointerEvent> events_;
    std::vector<HeldPointer> holding_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
    std::array<bool, static_cast<size_t>(Key::Count)> released_{};
};

}  // namespace engine
