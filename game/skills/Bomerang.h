#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "game/skills/SkillDamage.h"

namespace game {

// One boomerang. It moves along its throw direction in its own frame and turns a little every
// physics step, so it flies a circle of about three units and comes back. Past 6 units from the
// character it is on its way back; caught within 1.2 units, it switches off where it is and
// starts the next throw from there. Every enemy it passes through takes one hit.
class Bomerang : public SkillDamage {
public:
    static constexpr float kReturnDistance = 6;
    static constexpr float kCatchDistance = 1.2f;
    static constexpr float kSpinDegrees = 120;  // of the visual, every kSpinPeriod
    static constexpr float kSpinPeriod = 0.1f;

    float speed = 8;
    int32_t Index = 0;  // 1 right, 2 left, 3 back, anything else forward
    float angle = 3;    // degrees turned per physics step
    engine::Vec3 dirThrow{0, 0, 1};
    engine::Transform* bomerang = nullptr;  // the spinning visual
    bool IsBack = false;

    // The throw direction of its Index.
    static engine::Vec3 ThrowDirection(int32_t index);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& /*collision*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
};

}  // namespace game
