/*
 * Resumes the game through the HUD when the joystick is pressed, using a listener that lives from
 * Awake to OnDestroy.
 */
#include "game/player/FixedJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "game/ui/UIGamePlay.h"

namespace game {

void FixedJoystick::Awake() {
    if (!joystick) joystick = GetComponent<engine::Joystick>();
    if (joystick) listener_ = joystick->onPointerDown.AddListener([this] { OnPress(); });
}

void FixedJoystick::OnDestroy() {
    // The callback holds this component's pointer, so it must be removed before the component
    // goes.
    if (joystick && listener_) joystick->onPointerDown.RemoveListener(listener_);
    listener_ = 0;
}

void FixedJoystick::OnPress() {
    if (UIGamePlay* hud = UIGamePlay::Instance()) hud->ContinuesGame2();
}

}  // namespace game
