/*
 * Steers the character from the stick in the physics step: it reads both axes, sets the run
 * animation, turns the body and gives its rigidbody a velocity. Awake finds the parts on this
 * object and its children, and Start finds the joystick elsewhere in the scene.
 */
#include "game/player/PlayerController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/player/CharacterBase.h"
#include "game/player/JoystickInput.h"

namespace game {

void PlayerController::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
    characterBase = GetComponent<CharacterBase>();
    // The rigidbody is looked up on this child, so steering moves the child and not this object.
    Body = transform()->Find(kBodyName);
    Rb = Body ? Body->gameObject->GetComponent<engine::Rigidbody>() : nullptr;
}

void PlayerController::Start() {
    if (!joystick) joystick = engine().FindObjectOfType<JoystickInput>(true);
    if (animator) runParam_ = animator->ParameterId("Run");
}

engine::Vec3 PlayerController::Direction(float h, float v) {
    engine::Vec3 d(h, 0, v);
    float len = glm::length(d);
    // Only the heading is kept: (0.3, 0.4) becomes (0.6, 0.8), so a slight tilt runs at full
    // speed. A near-zero length gives zero instead of a division by it.
    return len > 1e-5f ? d / len : engine::Vec3(0);
}

void PlayerController::FixedUpdate() {
    // Once dead, the body's kinematic state and velocity are left alone here.
    if (IsDead) return;
    hoz = joystick ? joystick->Horizontal() : 0;
    ver = joystick ? joystick->Vertical() : 0;
    engine::Vec3 d = Direction(hoz, ver);
    bool moving = hoz != 0 || ver != 0;
    if (animator) {
        // A negative id means not found, so the lookup is tried again each step.
        if (runParam_ < 0) runParam_ = animator->ParameterId("Run");
        if (runParam_ >= 0) animator->SetBool(runParam_, moving);
    }
    if (moving) {
        if (Body) Body->LookAt(Body->position() + d * 10.0f);
        if (Rb) Rb->SetKinematic(false);
    } else if (Rb) {
        // A standing character cannot be pushed around by the crowd.
        Rb->SetKinematic(true);
    }
    // A speed of 5 gives 5 * 0.02 * 50 = 5; a step of 0.01 s would halve it.
    float speed = characterBase ? characterBase->currentMovementSpeed : 0;
    // Per step length times 50: with the standard 0.02 s step, the speed in units per second.
    if (Rb) Rb->SetVelocity(d * speed * engine().time.fixedDeltaTime * 50.0f);
}

}  // namespace game
