#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Joystick;
}

namespace game {

// The stick the character is steered with: a two-axis reading from -1 to 1 per axis. It reads
// the on-screen joystick (which the keyboard also drives) when it has one; tests and the
// autopilot set a reading directly, and that reading steers whenever the joystick reads nothing.
class JoystickInput : public engine::Component {
public:
    // The on-screen control; the one on this object when not set.
    engine::Joystick* source = nullptr;
    // Snapping an axis makes it read -1, 0 or 1: 0 while the stick points within 22.5 degrees of
    // the other axis, otherwise the sign of its own part (eight directions with both on).
    bool snapX = false;
    bool snapY = false;

    void Awake() override;

    // Each axis limited to -1..1.
    void SetReading(float horizontal, float vertical);
    void Release() { SetReading(0, 0); }

    float Horizontal() const;
    float Vertical() const;
    // The reading before snapping: the joystick's while it reads anything, else the one set.
    engine::Vec2 rawReading() const;

private:
    engine::Vec2 input_{0, 0};
};

}  // namespace game
