/*
 * Supplies the steering value of each axis: rawReading chooses between the joystick and the stored
 * reading, then Horizontal and Vertical snap their own axis independently.
 */
#include "game/player/JoystickInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"

namespace game {

void JoystickInput::Awake() {
    if (!source) source = GetComponent<engine::Joystick>();
}

void JoystickInput::SetReading(float horizontal, float vertical) {
    input_ = {std::clamp(horizontal, -1.0f, 1.0f), std::clamp(vertical, -1.0f, 1.0f)};
}

engine::Vec2 JoystickInput::rawReading() const {
    if (source && source->isActiveAndEnabled()) {
        engine::Vec2 d = source->Direction();
        // A joystick at rest falls through, so a set reading steers until it is released.
        if (d.x != 0 || d.y != 0) return d;
    }
    return input_;
}

namespace {

// Degrees between the reading and straight up, 0 to 180.
float AngleFromUp(engine::Vec2 v) { return std::atan2(std::fabs(v.x), v.y) * engine::math::kRad2Deg; }

// Zero would give -1, so callers return early on a zero axis.
float Sign(float v) { return v > 0 ? 1.0f : -1.0f; }

}  // namespace

float JoystickInput::Horizontal() const {
    engine::Vec2 r = rawReading();
    if (!snapX || r.x == 0) return r.x;
    float angle = AngleFromUp(r);
    // With (0.3, 0.9) the angle is about 18 degrees, so this axis reads 0.
    return (angle < 22.5f || angle > 157.5f) ? 0.0f : Sign(r.x);
}

float JoystickInput::Vertical() const {
    engine::Vec2 r = rawReading();
    if (!snapY || r.y == 0) return r.y;
    float angle = AngleFromUp(r);
    // With (0.9, 0.3) the angle is about 72 degrees, so this axis reads 0.
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : Sign(r.y);
}

}  // namespace game
