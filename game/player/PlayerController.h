#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CharacterBase;
class FixedJoystick;
class JoystickInput;

// Turns the stick into the body's velocity every physics step: the character runs at its
// current speed in the stick's direction, whatever the deflection, and faces where it runs.
class PlayerController : public engine::Component {
public:
    static constexpr const char* kBodyName = "Peasant_model";

    JoystickInput* joystick = nullptr;  // the first one in the scenes when not set
    FixedJoystick* FixJoystick = nullptr;
    CharacterBase* characterBase = nullptr;
    engine::Transform* Body = nullptr;
    engine::Rigidbody* Rb = nullptr;
    engine::Animator* animator = nullptr;
    bool IsDead = false;  // no steering while set
    float hoz = 0;
    float ver = 0;

    CharacterBase* GetCharacterBase() const { return characterBase; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The stick reading as a direction on the ground: (h, 0, v) normalised, zero when tiny.
    static engine::Vec3 Direction(float h, float v);

private:
    int runParam_ = -1;
};

}  // namespace game
