#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

class M_SnakeRelease;

// A stone snake. It crawls forward at 7 units a second and every second turns toward a new point
// near the player, so it roams the crowd around the character. Each enemy it runs into takes a
// hit and is knocked back; after its third it crumbles.
class SnakeRelease : public SkillDamage {
public:
    static constexpr const char* kBiteFx = "Snake";
    static constexpr float kSteerSeconds = 1;
    static constexpr int kSteerDistance = 3;
    static constexpr int kBitesToRetire = 3;
    static constexpr float kHeadSpin = 20;  // degrees per physics step
    static constexpr float kKnockBack = 5;
    static constexpr float kFxHeight = 0.5f;

    int32_t countCollide = 0;
    engine::Vec3 dir{0, 0, 0};
    float speed = 7;
    M_SnakeRelease* m_SnakeRelease = nullptr;
    engine::SequenceHandle corSteer;
    engine::Transform* headOb = nullptr;
    engine::Vec3 newRotate{1, 0, 0};

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void FixedUpdate() override;
    void ColliderEnemy(EnemyBodyCollider* enemy) override;

    // A fresh hunt: no bites yet, a new steering sequence.
    void StartSkill();
    engine::Sequence IESteer();

private:
    int steps_ = 0;
};

}  // namespace game
