#pragma once
#include "engine/core/Component.h"

namespace engine {
class Joystick;
}

namespace game {

// The fixed on-screen joystick's game rule: a press first ends any pause a panel left (the
// player's touch on the stick is what resumes a run), then the joystick takes it as a drag.
class FixedJoystick : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;  // the control on this object when not set

    void Awake() override;
    void OnDestroy() override;

    // What a press does before the drag.
    void OnPress();

private:
    int listener_ = 0;
};

}  // namespace game
